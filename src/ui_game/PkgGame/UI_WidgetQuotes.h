// The quotation board of a quotation challenge: the quotation in rows of word cells, the answer
// words as blanks with their letter counts, filled in orange as the words are found.
#pragma once

#include "bindings/PkgGame/PkgGameBindings.h"
#include "engine/Math.h"
#include "framework/UI/IUIElementEx.h"
#include "ui_game/PkgGame/LabStars.h"
#include "ui_game/PkgGame/ParrotFigure.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Assets
{
class PrefabInstantiator;
}

namespace Di
{
class SignalBus;
}

namespace Engine
{
class Scene;
}

namespace Framework::ABSystem
{
class AssetBundleSystem;
}

namespace Game::UI::ItemEx
{

// One token of the quotation on the board.
struct WordQuotesInfo
{
    std::string Word;
    PkgGame::UI_LabQuotes* LabQuotes = nullptr;
    bool IsLineState = false;
    bool IsFristWord = false;
};

// A child widget of the answer list for the game panel's life. Rows follow QuotesLayout; when the
// widest row is wider than the board, every row is scaled by s = board width / widest row, and the
// letter targets are the centres of each letter's equal share of its blank as drawn (row scale
// included), announced with the scale (blank height / 84) * s. A blank matches its answer exactly,
// letter case included (the shipped quotations write their blanks as their answers are written).
// An answer missing from the quotation gets no targets (logged). The star template is loaded once
// and given back with the board; the idle parrot is loaded at the first Show. Main thread only.
class UI_WidgetQuotes : public PkgGame::UI_WidgetQuotes, public Framework::UI::IUIElementEx
{
public:
    static constexpr float BaseHeight = 84.0f;
    static constexpr const char* BlankColor = "#FE943C";

    using WordPoints = std::map<std::string, std::vector<Engine::Vector3>>;

    void Inject(Di::Injector& in) override;
    void Initialize() override {}

    // Starts a challenge: `sentence` with the blanks of `words`; the targets go into `wordPoints`
    // (the answer list's map) and are announced with `wordLibPos` as the bonus target.
    void Show(const std::vector<std::string>& words, const std::string& sentence, WordPoints& wordPoints,
              Engine::Vector3 wordLibPos);
    // Fills the word's blank; a tap on it then calls `onClick`. Anything else is ignored.
    void OnCorrectWordQuotes(const std::string& word, std::function<void()> onClick);
    void FireCharsPos(float scale);
    bool CheckLoadParrotAnim();
    void PlayParrotAnim(EParrotAnim anim) { _figure.Play(anim); }
    void ParrotShow() { _figure.SetVisible(true); }
    void ParrotHide() { _figure.SetVisible(false); }
    void Hide() {}

    void Dispose() override;

    // The tokens in the quotation's order, with their keys.
    const std::vector<std::pair<std::string, WordQuotesInfo>>& Tokens() const { return _dicLabQuotes; }
    const WordQuotesInfo* Find(const std::string& key) const;
    // The scale last announced, and the row scale s.
    float AnnouncedScale() const { return _announced; }
    float RowScale() const { return _rowScale; }
    int RowCount() const;
    ParrotFigure& Figure() { return _figure; }
    const LabStars& Stars() const { return _stars; }

private:
    void ComposingWords_Quotes();
    void AddLabQuotes(const std::string& key, WordQuotesInfo info, const std::string& shown, int letters);
    float ShowQuotesLab();
    void ClearRows();
    Engine::Vector3 ScreenPoint(Gui::Vec2 rootPoint) const;

    Di::SignalBus* _signalBus = nullptr;
    Framework::ABSystem::AssetBundleSystem* _assetBundleSystem = nullptr;
    Assets::PrefabInstantiator* _instantiator = nullptr;
    Engine::Scene* _scene = nullptr;

    std::string _sentence;
    std::vector<std::string> _fullWords;
    std::vector<std::pair<std::string, WordQuotesInfo>> _dicLabQuotes;
    std::vector<int> _rows;
    WordPoints* _wordPoints = nullptr;
    Engine::Vector3 _wordLibPos;
    LabStars _stars;
    ParrotFigure _figure;
    float _announced = 1;
    float _rowScale = 1;
};

} // namespace Game::UI::ItemEx

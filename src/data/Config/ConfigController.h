// Lookups in the configuration sheets and word tables that several parts of the game share.
#pragma once

#include "data/Config/ConfigSheets.h"
#include "data/Config/IShownTheme.h"
#include "data/Config/WordRecords.h"
#include "di/Injector.h"
#include "di/LifeCycle.h"
#include "docdb/Collection.h"

#include <memory>
#include <string>

namespace Game::Config
{

class ConfigController : public Di::IInitializable
{
public:
    void Inject(Di::Injector& in);

    // Nothing to do: the sheets and collections arrive loaded.
    void Initialize() override {}

    // The first row of the theme sheet with that id; null when none has it.
    std::shared_ptr<ThemeConfigData> GetThemeConfigDataById(int themeId) const;

    // The row of the theme on show; remembered until the shown theme id changes.
    std::shared_ptr<ThemeConfigData> GetCurThemeConfigData();

    // The next description of `word`: `first` restarts at the first one, otherwise the one
    // after the last asked for (one index shared by all words, wrapping at each word's count).
    // A word without a document gives the empty text (nothing for the player to read) and logs a
    // warning with the fixed note; a document without descriptions gives the word itself.
    std::string GetWordDesc(const std::string& word, bool first);

    // True when the lexicon holds `word` exactly as given.
    bool IsWordExist(const std::string& word) const;

    static constexpr const char* MissingDescriptionNote = "->单词解释不存在，请补充单词表格!";

private:
    ThemeConfig* _themeConfig = nullptr;
    IShownTheme* _globalDataController = nullptr;
    DocDb::Collection<WordTable>* _wordCollection = nullptr;
    DocDb::Collection<Lexicon>* _lexiconCollection = nullptr;
    int _wordIndex = 0;
    std::shared_ptr<ThemeConfigData> _themeConfigDataCur;
};

} // namespace Game::Config

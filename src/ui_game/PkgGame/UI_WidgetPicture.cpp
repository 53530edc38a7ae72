// The picture board: the day's photo and its hidden answer labels.
#include "ui_game/PkgGame/UI_WidgetPicture.h"

#include "assets/PrefabInstantiator.h"
#include "data/Controllers/SpriteController.h"
#include "data/Entity/LevelDataController.h"
#include "data/Helpers/Ex.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "engine/Debug.h"
#include "engine/Scene.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "ui/Image.h"
#include "ui/Loader.h"
#include "ui/ProgressBar.h"
#include "ui/TextField.h"
#include "ui/Toolkit.h"
#include "ui_game/PkgGame/QuotesLayout.h"
#include "ui_shell/UIExtensions.h"

#include <algorithm>

namespace Game::UI::ItemEx
{

// Places a hidden label on the photo for each answer word that has a coordinate, tells listeners
// where the letters belong, and uncovers labels as words are found. Show finds the photo and hands
// over to ShowPhoto, which stores the challenge, resets the view and builds the labels; building
// ends by firing the letter targets in screen coordinates. OnCorrectWordPhoto later looks its
// label up in _dicPictureLabs, so it has an effect only after a Show. The target map belongs to
// the caller and is kept by pointer, so it must outlive its use here.
void UI_WidgetPicture::Inject(Di::Injector& in)
{
    in(_signalBus);
    in(_assetBundleSystem);
    in(_levelDataController, Di::Optional);
    in(_spriteController, Di::Optional);
    in(_instantiator);
    in(_scene);
}

void UI_WidgetPicture::Show(const std::vector<std::string>& words,
                            const std::map<std::string, std::string>& coords, WordPoints& wordPoints,
                            Engine::Vector3 wordLibPos)
{
    std::string url;
    // Both controllers are optional. Without either one the address stays empty and no error is
    // logged, but the labels are still placed.
    if (_levelDataController != nullptr && _spriteController != nullptr)
    {
        const std::string name = _levelDataController->PhotoName();
        url = _spriteController->GetDailyPhotoUrl(name);
        if (url.empty())
        {
            Engine::Debug::LogError("The picture " + name +
                                    " is not in the photo package; the board shows no photo.");
        }
    }
    ShowPhoto(url, words, coords, wordPoints, wordLibPos);
}

void UI_WidgetPicture::ShowPhoto(const std::string& photoUrl, const std::vector<std::string>& words,
                                 const std::map<std::string, std::string>& coords, WordPoints& wordPoints,
                                 Engine::Vector3 wordLibPos)
{
    _stars.Load(*_assetBundleSystem);
    _fullWords = words;
    _coords = coords;
    _wordPoints = &wordPoints;
    _wordLibPos = wordLibPos;
    // Needs the new _fullWords, whose size becomes the bar's maximum.
    InitView(photoUrl);
    ComposingWords_Photo();
}

void UI_WidgetPicture::InitView(const std::string& photoUrl)
{
    // A tween left from the last challenge would pull the bar away from 0 again.
    _sliderTween.Kill();
    m_Slider->SetMax(static_cast<double>(_fullWords.size()));
    m_Slider->SetValue(0);
    m_Icon_Picture->SetURL(photoUrl);
}

Engine::Vector3 UI_WidgetPicture::ReflectPictureScale(Gui::Vec2 curSize) const
{
    // A photo loader of 960 x 522 gives 1.5 for both axes.
    return {curSize.x / ConfigWidth, curSize.y / ConfigHeight, 0};
}

void UI_WidgetPicture::ClearLabels()
{
    // The stars live in the labels' holders: they go first.
    _stars.Clear();
    // The map holds plain pointers, so each label is disposed before its entry is dropped.
    for (auto& [word, lab] : _dicPictureLabs)
    {
        lab->Dispose();
    }
    _dicPictureLabs.clear();
}

PkgGame::UI_WidgetPictureLab* UI_WidgetPicture::CreateWidgetPictureLab(const std::string& word, bool visible)
{
    auto* lab = PkgGame::UI_WidgetPictureLab::CreateInstance(*GetToolkit());
    if (lab == nullptr)
    {
        return nullptr;
    }
    AddChild(lab);
    lab->SetTitle(word);
    const Engine::Vector3 k = ReflectPictureScale(m_Icon_Picture->Size());
    // The pictures keep room for a label of this size (reference pixels) at each position.
    const float letters = static_cast<float>(std::max(1, CharCount(word)));
    // A word of 5 letters needs 16 * 5 + 28 = 108 by 36 on the reference picture, which becomes
    // 162 by 54 at a scale of 1.5.
    lab->SetSize((LabelUnitWidth * letters + LabelPadding) * k.x, LabelHeight * k.y);
    // ComposingWords_Photo has already skipped words without a coordinate, so the result is used
    // without a test; another caller must check first too.
    const auto coord = _coords.find(word);
    const Engine::Vector2 c = Ex::ToVector2(coord->second, ',');
    const float left = m_Icon_Picture->X();
    const float top = m_Icon_Picture->Y();
    float x = left + k.x * c.x;
    float y = top + k.y * c.y;
    // Keep the whole label on the photo.
    const float maxX = left + std::max(0.0f, m_Icon_Picture->Width() - lab->Width());
    const float maxY = top + std::max(0.0f, m_Icon_Picture->Height() - lab->Height());
    // The upper bounds never fall below left and top, as std::clamp requires; a label larger than
    // the photo therefore starts at the photo's left or top edge. With a photo 640 wide at left 0,
    // a label 108 wide placed at 600 moves to 532.
    const float inX = std::clamp(x, left, maxX);
    const float inY = std::clamp(y, top, maxY);
    if (inX != x || inY != y)
    {
        Engine::Debug::LogWarning("The label of " + word + " at " + coord->second +
                                  " lies outside the picture; it is moved inside.");
        x = inX;
        y = inY;
    }
    lab->SetPosition(x, y);
    lab->SetVisible(visible);
    return lab;
}

Engine::Vector3 UI_WidgetPicture::ScreenPoint(Gui::Vec2 rootPoint) const
{
    const Gui::Root& root = GetToolkit()->GetRoot();
    const Gui::Vec2 global = root.RootToGlobal(rootPoint);
    // The toolkit counts y downwards from the top and the targets count it upwards from the
    // bottom: on a screen 1000 high, a y of 300 becomes 700.
    return {global.x, root.ScreenSize().y - global.y, 0};
}

void UI_WidgetPicture::ComposingWords_Photo()
{
    ClearLabels();
    hasCollectPictureNum = 0;
    for (const std::string& word : _fullWords)
    {
        if (_coords.find(word) == _coords.end())
        {
            Engine::Debug::LogError("The picture challenge gives " + word + " no place; it gets no label.");
            continue;
        }
        // A repeated word keeps its first label. A second one would replace the pointer in the
        // map, and ClearLabels could no longer reach the first.
        if (_dicPictureLabs.count(word) != 0)
        {
            continue;
        }
        PkgGame::UI_WidgetPictureLab* lab = CreateWidgetPictureLab(word, false);
        if (lab == nullptr)
        {
            continue;
        }
        _dicPictureLabs[word] = lab;
        const int count = std::max(1, CharCount(word));
        std::vector<Engine::Vector3> points;
        // A label 92 wide for 4 letters gives shares of 23, so the centres lie at 11.5, 34.5, 57.5
        // and 80.5 from its left edge.
        const float share = lab->Width() / static_cast<float>(count);
        for (int i = 0; i < count; ++i)
        {
            points.push_back(ScreenPoint(
                lab->LocalToRoot({(static_cast<float>(i) + 0.5f) * share, lab->Height() * 0.5f})));
        }
        (*_wordPoints)[word] = std::move(points);
    }
    // Fired once after the loop, so listeners receive the targets of all placed words together.
    FireCharsPos(TargetScale);
}

void UI_WidgetPicture::FireCharsPos(float scale)
{
    Engine::Vector3 bottom{};
    // The lower left corner of the photo's background goes along with the targets.
    bottom = ScreenPoint(m_photoBg->LocalToRoot({0, m_photoBg->Height()}));
    // Stands in for the caller's map when targets are announced before the first Show.
    static const WordPoints none;
    _signalBus->Fire(
        Signal::UITargetSignal(_wordPoints != nullptr ? *_wordPoints : none, scale, _wordLibPos, bottom));
}

PkgGame::UI_WidgetPictureLab* UI_WidgetPicture::Label(const std::string& word) const
{
    const auto found = _dicPictureLabs.find(word);
    return found != _dicPictureLabs.end() ? found->second : nullptr;
}

void UI_WidgetPicture::OnCorrectWordPhoto(const std::string& word, std::function<void()> onClick)
{
    PkgGame::UI_WidgetPictureLab* lab = Label(word);
    if (lab == nullptr)
    {
        return;
    }
    // Each call counts, a repeated one for the same word too, so call this once per found word.
    // The count is also the sorting order, which puts a newly found label above the earlier ones
    // where they overlap.
    ++hasCollectPictureNum;
    lab->SetVisible(true);
    lab->SetSortingOrder(hasCollectPictureNum);
    PlayLabAnim(*lab);
    UIExtensions::OnClickSet(*lab, std::move(onClick), false);
    _stars.Play(*lab->m_Par, *_instantiator, *_scene);
    // When two words are found in quick succession, the first tween is dropped and the bar runs on
    // to the newer count.
    _sliderTween.Kill();
    // The toolkit has no circular curve; the cubic ease-in is the nearest.
    _sliderTween = m_Slider->TweenValue(hasCollectPictureNum, 0.3f).SetEase(Gui::Ease::CubicIn);
}

// Runs the reveal on one timeline: the tick grows from 0 to 0.25 s, fades from 0.5 to 0.65 s and
// shrinks from 0.65 to 0.9 s, while the background and the word fade in over that last stretch.
// The steps are independent tweens, so a changed duration must be matched by hand in the delays of
// the steps after it.
void UI_WidgetPicture::PlayLabAnim(PkgGame::UI_WidgetPictureLab& lab)
{
    Gui::TweenManager& tweens = GetToolkit()->Tweens();
    // Each step has its own fixed start, so the delayed steps do not depend on when they begin.
    const auto step = [&tweens](Gui::Object& target, float from, float to, float duration, float delay,
                                bool scale, Gui::Ease ease)
    {
        Gui::Object* object = &target;
        return tweens.ToValue(from, to, duration)
            .SetTarget(object)
            .SetDelay(delay)
            .SetEase(ease)
            .OnUpdate(
                [object, scale, from, to](float progress)
                {
                    const float v = from + (to - from) * progress;
                    if (scale)
                    {
                        object->SetScale(v);
                    }
                    else
                    {
                        object->SetAlpha(v);
                    }
                });
    };
    Gui::TextField* title = UIExtensions::GetTitleObj(lab);
    // Steps of an earlier reveal are found by the target set on them and ended, or they would
    // write the same scale and alpha as the new ones.
    tweens.Kill(lab.m_Yes);
    lab.m_Yes->SetScale(0);
    lab.m_Yes->SetAlpha(1);
    step(*lab.m_Yes, 0, 1, 0.25f, 0, true, Gui::Ease::BackOut);
    step(*lab.m_Yes, 1, 0, 0.15f, 0.5f, false, Gui::Ease::QuadOut);
    step(*lab.m_Yes, 1, 0, 0.25f, 0.65f, true, Gui::Ease::QuadOut);
    tweens.Kill(lab.m_bg);
    // The fade-in waits 0.65 s, so the hidden start has to be set here; otherwise the background
    // would show behind the tick.
    lab.m_bg->SetAlpha(0);
    step(*lab.m_bg, 0, 1, 0.25f, 0.65f, false, Gui::Ease::QuadOut);
    // Without a title object the label's touch state is left as it is; with one, presses are taken
    // again after 0.9 s.
    if (title != nullptr)
    {
        tweens.Kill(title);
        title->SetAlpha(0);
        // The label takes presses again once its word shows.
        lab.SetTouchable(false);
        step(*title, 0, 1, 0.25f, 0.65f, false, Gui::Ease::QuadOut)
            .OnComplete([label = &lab] { label->SetTouchable(true); });
    }
}

void UI_WidgetPicture::Dispose()
{
    if (IsDisposed())
    {
        return;
    }
    _sliderTween.Kill();
    ClearLabels();
    // The template goes back after ClearLabels has removed the stars.
    _stars.Release();
    PkgGame::UI_WidgetPicture::Dispose();
}

} // namespace Game::UI::ItemEx

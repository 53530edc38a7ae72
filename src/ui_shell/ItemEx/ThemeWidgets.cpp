// The theme-aware widgets recoloured from the current theme row.
#include "ui_shell/ItemEx/ThemeWidgets.h"

#include "assets/AssetTypes.h"
#include "data/Config/ConfigController.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "engine/Texture.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "ui/EngineGraphics.h"
#include "ui/Loader.h"
#include "ui/Toolkit.h"
#include "ui_shell/ItemEx/ThemeRow.h"

namespace Game::UI::ItemEx
{

// Keeps UI widgets in the colours of the current theme row. ThemeWidget::Initialize subscribes to
// UIThemeSignal and applies the row at once; a later signal takes the same path through
// OnThemeChange to the widget's own Apply, which turns row numbers into picture names and URLs.
// UI_WidgetBg instead loads textures by asset key and cross-fades between two loaders, holding one
// key for each. Widgets unsubscribe in Dispose before their base class is disposed.
std::string ThemeItemName(const std::string& pattern, int colourSet)
{
    std::string name = pattern;
    const auto at = name.find("{0}");
    // Only the first {0} is replaced: "bg_{0}" with 3 gives "bg_3". A pattern without it comes
    // back unchanged.
    if (at != std::string::npos)
    {
        name.replace(at, 3, std::to_string(colourSet));
    }
    return name;
}

void ThemeWidget::Inject(Di::Injector& in)
{
    in(_signalBus);
    in(_configController);
}

void ThemeWidget::Initialize()
{
    // The flag keeps a second Initialize from subscribing twice.
    if (_signalBus != nullptr && !_subscribed)
    {
        _signalBus->Subscribe<Signal::UIThemeSignal>(this, &ThemeWidget::OnThemeChange);
        _subscribed = true;
    }
    OnThemeChange();
}

void ThemeWidget::OnThemeChange()
{
    if (const auto row = ShownThemeRow(_configController))
    {
        Apply(*row);
    }
}

void ThemeWidget::Unsubscribe()
{
    if (_subscribed && _signalBus != nullptr)
    {
        _signalBus->TryUnsubscribe<Signal::UIThemeSignal>(this, &ThemeWidget::OnThemeChange);
    }
    _subscribed = false;
}

std::string ThemeWidget::CommonUrl(const std::string& name)
{
    Gui::Toolkit* toolkit = Self().GetToolkit();
    return toolkit != nullptr ? toolkit->GetItemURL("PkgCommon", name) : std::string();
}

template <class Binding> void ThemeButtonBg<Binding>::Apply(const ThemeConfigData& row)
{
    _iconNormal = ThemeItemName(_preFix, row.btnnormalcolor);
    _iconClick = ThemeItemName(_preFix, row.btnpresscolor);
    this->m_iconbgNormal->SetURL(CommonUrl(_iconNormal));
    this->m_iconbgTouch->SetURL(CommonUrl(_iconClick));
}

// Apply is defined in this source file, so a further binding needs its own instantiation line here
// to link.
template class ThemeButtonBg<PkgCommon::UI_theme_Btn1Bg>;
template class ThemeButtonBg<PkgCommon::UI_theme_Btn2Bg>;
template class ThemeButtonBg<PkgCommon::UI_theme_Btn3Bg>;
template class ThemeButtonBg<PkgCommon::UI_theme_Btn4Bg>;
template class ThemeButtonBg<PkgCommon::UI_theme_Btn5Bg>;

void UI_theme_LabBlock::Dispose()
{
    Unsubscribe();
    PkgCommon::UI_theme_LabBlock::Dispose();
}

void UI_theme_LabBlock::Apply(const ThemeConfigData& row)
{
    m_GLBg->SetURL(CommonUrl(ThemeItemName(_preFix, row.blocknormalcolor)));
}

template <class Binding> void ThemeWindowBg<Binding>::Apply(const ThemeConfigData& row)
{
    this->m_ThemeBg->SetURL(CommonUrl(ThemeItemName(_preFix, row.btnnormalcolor)));
}

template class ThemeWindowBg<PkgCommon::UI_themeBgBig>;
template class ThemeWindowBg<PkgCommon::UI_themeBgMIddle>;

void UI_themeBgSmall::Dispose()
{
    Unsubscribe();
    PkgCommon::UI_themeBgSmall::Dispose();
}

void UI_themeBgSmall::ShowThemeBg(int themNormalBtnId)
{
    const std::string url = CommonUrl(_prefix + std::to_string(themNormalBtnId));
    // Without a URL the present picture stays.
    if (!url.empty())
    {
        m_Bg->SetURL(url);
    }
}

void UI_T_LabWord::Dispose()
{
    Unsubscribe();
    PkgGame::UI_T_LabWord::Dispose();
}

void UI_T_LabWord::Apply(const ThemeConfigData& row)
{
    SetIcon(CommonUrl(ThemeItemName(_preFix, row.btnnormalcolor)));
}

void UI_T_LabWord::ShowSelected()
{
    SetIcon(CommonUrl("lab_preview"));
    SetTitleColor(_selectedColor);
}

void UI_WidgetBg::Inject(Di::Injector& in)
{
    ThemeWidget::Inject(in);
    in(_abLoadSystem, Di::Optional);
}

std::string UI_WidgetBg::BgKey(const ThemeConfigData& row) const
{
    return "Assets/AssetBundle/Texture/BackGround" + std::to_string(row.bgid) + ".png";
}

void UI_WidgetBg::Load(Gui::Loader& loader, const ThemeConfigData& row)
{
    // Gives back the old key first, so a loader never holds two.
    Release(loader);
    if (_abLoadSystem == nullptr)
    {
        return;
    }
    const std::string key = BgKey(row);
    auto texture = _abLoadSystem->LoadRes<Engine::Texture>(key);
    if (texture == nullptr)
    {
        return;
    }
    // Slot 0 belongs to m_Lod_Bg, slot 1 to m_Lod_Bg2; Release picks the slot by the same test.
    _heldKey[&loader == m_Lod_Bg ? 0 : 1] = key;
    loader.SetTexture(std::make_shared<Gui::EngineTexture>(std::move(texture)));
}

void UI_WidgetBg::Release(Gui::Loader& loader)
{
    std::string& key = _heldKey[&loader == m_Lod_Bg ? 0 : 1];
    loader.SetTexture(nullptr);
    // An empty key means nothing is held, so a repeated Release does not unload twice.
    if (!key.empty() && _abLoadSystem != nullptr)
    {
        _abLoadSystem->UnLoadByPath(key);
    }
    key.clear();
}

void UI_WidgetBg::Initialize()
{
    ThemeWidget::Initialize();
}

void UI_WidgetBg::Apply(const ThemeConfigData& row)
{
    // The first row is shown directly, as there is no earlier picture to fade from.
    if (!_initialised)
    {
        _initialised = true;
        Load(*m_Lod_Bg, row);
        m_Mask->SetVisible(false);
        return;
    }
    Gui::Toolkit* toolkit = GetToolkit();
    if (toolkit == nullptr)
    {
        return;
    }
    // A change during a running cross-fade first ends that one where it is.
    if (_fading)
    {
        // Killing with false does not complete the tweens, so EndFade has to be called by hand.
        toolkit->Tweens().Kill(m_Lod_Bg, false);
        toolkit->Tweens().Kill(m_Lod_Bg2, false);
        EndFade();
    }
    toolkit->GetRoot().SetTouchable(false);
    m_Mask->SetVisible(true);
    // The loader that holds a texture fades out and the other fades in. With successful loads, the
    // first theme sits in m_Lod_Bg, the second in m_Lod_Bg2 and the third in m_Lod_Bg again.
    const bool intoSecond = m_Lod_Bg->Texture() != nullptr;
    Gui::Loader& in = intoSecond ? *m_Lod_Bg2 : *m_Lod_Bg;
    Gui::Loader& out = intoSecond ? *m_Lod_Bg : *m_Lod_Bg2;
    Load(in, row);
    in.SetAlpha(0.0f);
    _fading = true;
    _fadingOut = &out;
    toolkit->Tweens().Fade(in, 1.0f, interval).SetEase(Gui::Ease::Linear);
    // Both fades last equally long, so one completion handler ends the pair.
    toolkit->Tweens().Fade(out, 0.0f, interval).SetEase(Gui::Ease::Linear).OnComplete([this] { EndFade(); });
}

// Takes the same path as a signal, so it cross-fades again even when the row has not changed.
void UI_WidgetBg::RefreshTheme()
{
    OnThemeChange();
}

void UI_WidgetBg::EndFade()
{
    if (!_fading)
    {
        return;
    }
    _fading = false;
    if (_fadingOut != nullptr)
    {
        // The texture goes before alpha returns to 1, so the old picture does not flash up.
        Release(*_fadingOut);
        _fadingOut->SetAlpha(1.0f);
        _fadingOut = nullptr;
    }
    // The faded-in loader shows fully; its partner is empty until the next change.
    for (Gui::Loader* loader : {m_Lod_Bg, m_Lod_Bg2})
    {
        if (loader != nullptr && loader->Texture() != nullptr)
        {
            loader->SetAlpha(1.0f);
        }
    }
    if (Gui::Toolkit* toolkit = GetToolkit())
    {
        toolkit->GetRoot().SetTouchable(true);
    }
    m_Mask->SetVisible(false);
}

void UI_WidgetBg::Dispose()
{
    Unsubscribe();
    if (_fading)
    {
        if (Gui::Toolkit* toolkit = GetToolkit())
        {
            // The fade turned touch off for the whole root; left so, the UI would stay dead after
            // this widget closes.
            toolkit->GetRoot().SetTouchable(true);
        }
        _fading = false;
    }
    for (Gui::Loader* loader : {m_Lod_Bg, m_Lod_Bg2})
    {
        if (loader != nullptr)
        {
            Release(*loader);
        }
    }
    PkgCommon::UI_WidgetBg::Dispose();
}

} // namespace Game::UI::ItemEx

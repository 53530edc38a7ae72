// The theme-aware widgets of the common package: button backgrounds, window backgrounds and the
// letter-block label, which show the picture of the shown theme's colour set and follow every theme
// change, and the themed full-screen background that cross-fades between themes.
#pragma once

#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "bindings/PkgGame/PkgGameBindings.h"
#include "data/Config/ConfigSheets.h"
#include "framework/UI/IUIElementEx.h"

#include <memory>
#include <string>

struct ThemeConfigData;

namespace Di
{
class SignalBus;
}

namespace Framework::ABSystem
{
class AssetBundleSystem;
}

namespace Game::Config
{
class ConfigController;
}

namespace Game::UI::ItemEx
{

// The picture names of a theme element: the pattern with "{0}" replaced by the colour-set number.
std::string ThemeItemName(const std::string& pattern, int colourSet);

// What every theme-aware widget shares: its collaborators, the UIThemeSignal subscription from
// Initialize to Dispose, and the re-application of its pictures (Apply) at Initialize and at every theme
// change. The signal's fields are not read: the shown theme's row is. A widget that is disposed without
// having been initialised unsubscribes nothing.
class ThemeWidget : public Framework::UI::IUIElementEx
{
public:
    void Inject(Di::Injector& in) override;
    void Initialize() override;

protected:
    // Applies the pictures of `row` (never null).
    virtual void Apply(const ThemeConfigData& row) = 0;
    // The widget as a UI object (for item URLs through its toolkit).
    virtual Gui::Object& Self() = 0;
    void OnThemeChange();
    void Unsubscribe();
    // The item URL of `name` in PkgCommon; empty when there is no such item.
    std::string CommonUrl(const std::string& name);

    Di::SignalBus* _signalBus = nullptr;
    Config::ConfigController* _configController = nullptr;

private:
    bool _subscribed = false;
};

// A themed button background: `iconbgNormal` shows the pattern with btnnormalcolor, `iconbgTouch`
// (shown while pressed) the pattern with btnpresscolor; an item that does not exist empties the loader.
template <class Binding> class ThemeButtonBg : public Binding, public ThemeWidget
{
public:
    explicit ThemeButtonBg(std::string preFix) : _preFix(std::move(preFix)) {}
    void Dispose() override
    {
        Unsubscribe();
        Binding::Dispose();
    }
    // The item names of the normal and pressed pictures applied last.
    const std::string& IconNormal() const { return _iconNormal; }
    const std::string& IconClick() const { return _iconClick; }

protected:
    Gui::Object& Self() override { return *this; }
    void Apply(const ThemeConfigData& row) override;

private:
    std::string _preFix;
    std::string _iconNormal;
    std::string _iconClick;
};

class UI_theme_Btn1Bg : public ThemeButtonBg<PkgCommon::UI_theme_Btn1Bg>
{
public:
    static constexpr const char* _preFix = "t{0}_img_btn1";
    UI_theme_Btn1Bg() : ThemeButtonBg(_preFix) {}
};
class UI_theme_Btn2Bg : public ThemeButtonBg<PkgCommon::UI_theme_Btn2Bg>
{
public:
    UI_theme_Btn2Bg() : ThemeButtonBg("t{0}_img_btn2") {}
};
// The same pictures as the second background.
class UI_theme_Btn3Bg : public ThemeButtonBg<PkgCommon::UI_theme_Btn3Bg>
{
public:
    UI_theme_Btn3Bg() : ThemeButtonBg("t{0}_img_btn2") {}
};
class UI_theme_Btn4Bg : public ThemeButtonBg<PkgCommon::UI_theme_Btn4Bg>
{
public:
    static constexpr const char* _preFix = "t{0}_img_btn4";
    UI_theme_Btn4Bg() : ThemeButtonBg(_preFix) {}
};
class UI_theme_Btn5Bg : public ThemeButtonBg<PkgCommon::UI_theme_Btn5Bg>
{
public:
    static constexpr const char* _preFix = "t{0}_img_btn5";
    UI_theme_Btn5Bg() : ThemeButtonBg(_preFix) {}
};

// The letter-block label: `GLBg` shows "t{0}_block" with blocknormalcolor.
class UI_theme_LabBlock : public PkgCommon::UI_theme_LabBlock, public ThemeWidget
{
public:
    static constexpr const char* _preFix = "t{0}_block";
    void Dispose() override;

protected:
    Gui::Object& Self() override { return *this; }
    void Apply(const ThemeConfigData& row) override;
};

// A window background: `ThemeBg` shows the pattern with btnnormalcolor.
template <class Binding> class ThemeWindowBg : public Binding, public ThemeWidget
{
public:
    explicit ThemeWindowBg(const char* preFix) : _preFix(preFix) {}
    void Dispose() override
    {
        Unsubscribe();
        Binding::Dispose();
    }

protected:
    Gui::Object& Self() override { return *this; }
    void Apply(const ThemeConfigData& row) override;

private:
    const char* _preFix;
};

class UI_themeBgBig : public ThemeWindowBg<PkgCommon::UI_themeBgBig>
{
public:
    static constexpr const char* _preFix = "t{0}_img_bgBig_win";
    UI_themeBgBig() : ThemeWindowBg(_preFix) {}
};
class UI_themeBgMIddle : public ThemeWindowBg<PkgCommon::UI_themeBgMIddle>
{
public:
    static constexpr const char* _preFix = "t{0}_img_bgMiddle_win";
    UI_themeBgMIddle() : ThemeWindowBg(_preFix) {}
};

// The small background: `Bg` shows "theme_bg_{0}"; a number without a picture keeps the old one.
class UI_themeBgSmall : public PkgCommon::UI_themeBgSmall, public ThemeWidget
{
public:
    UI_themeBgSmall() : _prefix("theme_bg_") {}
    void Dispose() override;
    // Shows the small background of colour set `themNormalBtnId`.
    void ShowThemeBg(int themNormalBtnId);

protected:
    Gui::Object& Self() override { return *this; }
    void Apply(const ThemeConfigData& row) override { ShowThemeBg(row.btnnormalcolor); }

private:
    std::string _prefix;
};

// The word-preview label of the game package: its icon is "t{0}_img_btn3" with btnnormalcolor, until
// ShowSelected gives it "lab_preview" and the brown title colour (kept through later theme changes).
class UI_T_LabWord : public PkgGame::UI_T_LabWord, public ThemeWidget
{
public:
    static constexpr const char* _preFix = "t{0}_img_btn3";
    void Dispose() override;
    void ShowSelected();
    Gui::Color SelectedColor() const { return _selectedColor; }

protected:
    Gui::Object& Self() override { return *this; }
    void Apply(const ThemeConfigData& row) override;

private:
    Gui::Color _selectedColor{83, 50, 26, 255};
};

// The themed full-screen background: the texture "Texture/BackGround{bgid}.png" of the asset bundles,
// cross-fading from one loader to the other over `interval` at every theme change while the whole UI
// root takes no touches. Every texture it loaded is given back when it leaves the screen or the widget
// is disposed, and touch comes back on every path (the fade's end, a new change, the disposal).
class UI_WidgetBg : public PkgCommon::UI_WidgetBg, public ThemeWidget
{
public:
    float interval = 0.5f;

    void Inject(Di::Injector& in) override;
    void Initialize() override;
    void Dispose() override;
    void RefreshTheme();

protected:
    Gui::Object& Self() override { return *this; }
    void Apply(const ThemeConfigData& row) override;

private:
    std::string BgKey(const ThemeConfigData& row) const;
    // Loads the background of `row` into `loader`, remembering the reference it holds.
    void Load(Gui::Loader& loader, const ThemeConfigData& row);
    void Release(Gui::Loader& loader);
    void EndFade();

    Framework::ABSystem::AssetBundleSystem* _abLoadSystem = nullptr;
    // The asset key each loader holds a reference to; empty for none.
    std::string _heldKey[2];
    bool _initialised = false;
    bool _fading = false;
    // The loader that fades out in the running cross-fade.
    Gui::Loader* _fadingOut = nullptr;
};

} // namespace Game::UI::ItemEx

// The top overlay's reward-video offer popup and the gift box that brings it in.
#pragma once

#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "di/Injector.h"
#include "ui_shell/ItemEx/HostedEffect.h"

#include <memory>

namespace Assets
{
class PrefabInstantiator;
}

namespace Engine
{
class Scene;
}

namespace Framework::ABSystem
{
class AssetBundleSystem;
}

namespace Game::Signal
{
struct UIInduceAdPanelSignal;
}

namespace Game::UI::ItemEx
{
class UI_WidgetInduceAd;
}

namespace Game::UI::Panel
{

class OverlayMask;

// One offer popup at a time, holding the mask while it shows: a request arriving while an offer (with
// or without its gift box) is on screen is refused (logged). The box drops in, opens with its
// confetti, and follows the popup once it has opened; the box, its confetti and the confetti's
// template reference go when the popup has closed (or at Close). The effect assets are optional (no
// confetti without them). Main thread only.
class TopOffers
{
public:
    static constexpr const char* ConfettiKey = "Assets/AssetBundle/Eff/EFF/ConfettiExplosionRomantic.prefab";

    void Inject(Di::Injector& in);
    // Works on `view`'s offer popup with `mask` until Close; both outlive that use.
    void Attach(PkgCommon::UI_TopPanel& view, OverlayMask& mask)
    {
        _view = &view;
        _mask = &mask;
    }
    void Close() { CloseBox(); }

    // UIInduceAdPanelSignal: the offer popup, with its gift box when the signal asks for one.
    void OnInduceAdPanelHandler(const Signal::UIInduceAdPanelSignal& signal);

    bool OfferShowing() const { return _offerShowing; }
    PkgCommon::UI_PopInduceGiftBox* GiftBox() const { return _giftBox; }
    const ItemEx::HostedEffect* Confetti() const { return _confetti.get(); }
    ItemEx::UI_WidgetInduceAd* InduceAd() const;

private:
    void ShowBox(const Signal::UIInduceAdPanelSignal& signal);
    void CloseBox();

    Framework::ABSystem::AssetBundleSystem* _assetBundleSystem = nullptr;
    Assets::PrefabInstantiator* _instantiator = nullptr;
    Engine::Scene* _scene = nullptr;
    PkgCommon::UI_TopPanel* _view = nullptr;
    OverlayMask* _mask = nullptr;
    bool _offerShowing = false;
    PkgCommon::UI_PopInduceGiftBox* _giftBox = nullptr;
    std::unique_ptr<ItemEx::HostedEffect> _confetti;
};

} // namespace Game::UI::Panel

// The owners of the top overlay's mask and its visibility.
#include "ui_shell/Panel/OverlayMask.h"

#include "bindings/PkgCommon/PkgCommonBindings.h"

namespace Game::UI::Panel
{

void OverlayMask::Show(const void* owner)
{
    _owners.insert(owner);
    Apply();
}

void OverlayMask::Hide(const void* owner)
{
    _owners.erase(owner);
    Apply();
}

void OverlayMask::Clear()
{
    _owners.clear();
    Apply();
}

void OverlayMask::Apply()
{
    if (_mask == nullptr)
    {
        return;
    }
    _mask->SetVisible(Shown());
    _mask->SetTouchable(Shown());
}

} // namespace Game::UI::Panel

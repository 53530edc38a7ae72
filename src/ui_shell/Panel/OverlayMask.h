// The full-screen mask of the top overlay, held by owners.
#pragma once

#include <set>

namespace Game::UI::PkgCommon
{
class UI_MaskComp;
}

namespace Game::UI::Panel
{

// Shows the mask (and makes it swallow touches) while any owner holds it; an owner is any address
// (a tutorial, an offer popup) and holding twice is holding once. Works on the mask given to Attach
// (none: only the owners are kept). Main thread only.
class OverlayMask
{
public:
    void Attach(PkgCommon::UI_MaskComp* mask) { _mask = mask; }
    void Show(const void* owner);
    void Hide(const void* owner);
    // Every owner lets go.
    void Clear();
    bool Shown() const { return !_owners.empty(); }

private:
    void Apply();

    PkgCommon::UI_MaskComp* _mask = nullptr;
    std::set<const void*> _owners;
};

} // namespace Game::UI::Panel

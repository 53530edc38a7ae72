// The small round icon button of the top bar and the return widget, and how it disappears.
#pragma once

#include "bindings/PkgCommon/PkgCommonBindings.h"

namespace Game::UI::ItemEx
{

// Right after a tap (IsClickBtn) the button leaves with its effect EffToFalse, drawn above everything;
// otherwise it vanishes at once. A hidden button takes no touches and keeps its own sorting order:
// when the effect ends it is invisible, at scale 1 and alpha 1, back at the order it had. Main thread only.
class UI_BtnIcon_small : public PkgCommon::UI_BtnIcon_small
{
public:
    // The order the button is lifted to while its effect plays (the loading panel's).
    static constexpr int EffectOrder = 2147483647;

    // True when the next hide plays the effect; true after construction, cleared by every hide.
    bool IsClickBtn = true;

    void SetVisable(bool isShow);
    // Shows at once: a playing effect stops where it is; visible, scale 1, alpha 1, touchable.
    void BtnVisableToTrue();
    // Hides: with IsClickBtn through the effect, otherwise at once.
    void BtnVisableToFalse();

private:
    void RestoreOrder();

    bool _lifted = false;
    int _ownOrder = 0;
};

// The object `button` as the small icon button class; null for any other class.
UI_BtnIcon_small* AsBtnIconSmall(Gui::Object* button);

} // namespace Game::UI::ItemEx

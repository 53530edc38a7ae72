// The small round icon button and its disappearing.
#include "ui_shell/ItemEx/UI_BtnIcon_small.h"

namespace Game::UI::ItemEx
{

// Shows and hides the button through one pair of methods that share the saved sorting order. A
// hide with the effect saves the order and raises the button, and whichever comes first, the
// effect's end or the next show, puts it back through RestoreOrder.
UI_BtnIcon_small* AsBtnIconSmall(Gui::Object* button)
{
    return dynamic_cast<UI_BtnIcon_small*>(button);
}

void UI_BtnIcon_small::SetVisable(bool isShow)
{
    if (isShow)
    {
        BtnVisableToTrue();
    }
    else
    {
        BtnVisableToFalse();
    }
}

void UI_BtnIcon_small::RestoreOrder()
{
    if (_lifted)
    {
        _lifted = false;
        SetSortingOrder(_ownOrder);
    }
}

void UI_BtnIcon_small::BtnVisableToTrue()
{
    if (m_EffToFalse->Playing())
    {
        m_EffToFalse->Stop(false, false);
    }
    RestoreOrder();
    SetVisible(true);
    SetScale(1.0f, 1.0f);
    SetAlpha(1.0f);
    SetTouchable(true);
}

void UI_BtnIcon_small::BtnVisableToFalse()
{
    SetTouchable(false);
    if (IsClickBtn)
    {
        // A new effect hide can begin while the button is still lifted. Saving again would record
        // EffectOrder as its own order, and RestoreOrder could then never bring it back down.
        if (!_lifted)
        {
            _ownOrder = SortingOrder();
            _lifted = true;
        }
        SetSortingOrder(EffectOrder);
        m_EffToFalse->Play(
            [this]
            {
                SetVisible(false);
                SetScale(1.0f, 1.0f);
                SetAlpha(1.0f);
                RestoreOrder();
                SetTouchable(true);
            });
    }
    else
    {
        SetVisible(false);
        SetScale(1.0f, 1.0f);
        SetAlpha(1.0f);
        SetTouchable(true);
    }
    IsClickBtn = false;
}

} // namespace Game::UI::ItemEx

// The data of the level-end notice panel "InstTipPanel": which offer it makes.
#pragma once

#include "framework/UI/IUIData.h"

namespace Game::Controllers
{

struct UIInstTipData : Framework::UI::IUIData
{
    // 0: ad-free time for a video; 1: ad-free time for coins or by buying the ad removal.
    int State = 0;

    explicit UIInstTipData(int state) : State(state) {}
};

} // namespace Game::Controllers

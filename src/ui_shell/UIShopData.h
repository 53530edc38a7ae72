// The open data of the shop panel.
#pragma once

#include "framework/UI/IUIData.h"

#include <string>
#include <utility>

namespace Game::UI
{

// `PreUI`: the panel shown again when the shop is left (empty: back to the view beneath).
// `TargetOrder`: -1 keeps the shop's own sorting order; any other value becomes its order and lifts
// the top bar above it.
struct UIShopData : public Framework::UI::IUIData
{
    std::string PreUI;
    int TargetOrder = -1;

    UIShopData() = default;
    explicit UIShopData(std::string preUI, int targetOrder = -1)
        : PreUI(std::move(preUI)), TargetOrder(targetOrder)
    {
    }
};

} // namespace Game::UI

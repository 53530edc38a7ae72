// The marker of the data that travels with a panel request.
#pragma once

namespace Framework::UI
{

// The data types of panel requests derive from it (UIGameData, UIMainData, ...). A request may carry none.
class IUIData
{
public:
    virtual ~IUIData() = default;
};

} // namespace Framework::UI

// The layouts of the top bar.
#pragma once

namespace Game::UI
{

// Which buttons the top bar shows; every panel that shows the bar picks one.
enum class EWidgetTopType
{
    EMain = 0,
    EGame = 1,
    EShopAndReturn = 2,
    EReturn = 3,
    EShop = 4,
    ENone = 5,
};

} // namespace Game::UI

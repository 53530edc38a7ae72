// Loading the overlay style.
#include "services/Installers/StandInStyle.h"

#include "GenAssetNames.h"
#include "assets/AssetTypes.h"
#include "engine/Texture.h"
#include "framework/ABSystem/AssetBundleSystem.h"

#include <algorithm>

namespace Game::Services
{

// Each asset is loaded on its own, so one failed load leaves just its own entry empty and the rest
// of the style is still filled in.
Sdk::OverlayStyle LoadStandInStyle(Framework::ABSystem::AssetBundleSystem& assets, Engine::Vector2Int screen)
{
    using Names = GenClass::GenAssetNames;
    // Text scales with the width alone, and never below half size. A width of 1080 gives 2.0, so a
    // title of 60 and a body of 44; a width of 200 would give 0.37 and is raised to 0.5, so 15 and
    // 11.
    const float scale = std::max(0.5f, static_cast<float>(screen.x) / 540.0f);
    Sdk::OverlayStyle style;
    if (auto bold = assets.LoadRes<Assets::FontAsset>(Names::Assets_Resources_Lato_Bold_ttf))
    {
        style.titleFont = bold->Font(static_cast<int>(30 * scale));
    }
    if (auto regular = assets.LoadRes<Assets::FontAsset>(Names::Assets_Resources_Lato_ttf))
    {
        style.bodyFont = regular->Font(static_cast<int>(22 * scale));
    }
    style.backdrop = assets.LoadRes<Engine::Texture>(Names::Assets_AssetBundle_UIPackages_PkgLoading_bg_png);
    // Kept in the style because the panel frame on the next line uses the same texture.
    style.tile = assets.LoadRes<Engine::Texture>(Names::Assets_AssetBundle_UIPackages_PkgLoading_block_png);
    style.panel = {style.tile, 34, 34, 34, 40};
    style.button = {
        assets.LoadRes<Engine::Texture>(Names::Assets_AssetBundle_UIPackages_PkgCommon_t1_img_btn2_png), 40,
        40, 40, 44};
    style.barBack = {
        assets.LoadRes<Engine::Texture>(Names::Assets_AssetBundle_UIPackages_PkgLoading_bar_bg_png), 30, 0,
        30, 0};
    style.barFill = {
        assets.LoadRes<Engine::Texture>(Names::Assets_AssetBundle_UIPackages_PkgLoading_bar_fill_png), 30, 0,
        30, 0};
    return style;
}

} // namespace Game::Services

// Every key of the generated catalogue resolves, in the shipped bundles, to an asset of the
// type its file kind is loaded as; the keys the game builds from patterns exist too.
#include "GenAssetNames.h"
#include "assets/AssetTypes.h"
#include "assets/AudioClip.h"
#include "assets/PrefabTemplate.h"
#include "engine/Texture.h"
#include "framework/ABSystem/AssetBundleSystem.h"

#include <gtest/gtest.h>

using Framework::ABSystem::AssetBundleSystem;
using Game::GenClass::GenAssetNames;

namespace
{
// The lengths are compared first because size() is unsigned: for "a.b" and ".prefab" 3 - 7 would
// wrap to a huge position, and compare throws out_of_range for a position past the end.
bool EndsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The type the game loads a key as, by its file kind.
std::type_index ExpectedType(const std::string& key)
{
    if (EndsWith(key, ".png"))
        return typeid(Engine::Texture);
    if (EndsWith(key, ".ogg"))
        return typeid(Assets::AudioClip);
    if (EndsWith(key, ".prefab"))
        return typeid(Assets::PrefabTemplate);
    if (EndsWith(key, ".ttf"))
        return typeid(Assets::FontAsset);
    if (EndsWith(key, ".json") || EndsWith(key, ".txt") || EndsWith(key, ".xml"))
        return typeid(Assets::TextAsset);
    // An ending not listed above falls through to RawAsset, and the comparison is case-sensitive,
    // so "x.PNG" would end here too. A file kind that gets its own type needs a line above this
    // one.
    return typeid(Assets::RawAsset);
}

// GoogleTest makes a new fixture object for each test, so the asset system starts afresh and no
// reference from one test is left for the next. A test that checks for leftover assets sees its
// own alone.
class ShippedAssets : public ::testing::Test
{
protected:
    void SetUp() override { _system.Initialize(); }

    AssetBundleSystem _system{PLINDOR_DATA_DIR};
};
} // namespace

TEST_F(ShippedAssets, EveryCatalogueKeyLoadsAsItsType)
{
    // Without this floor an empty or cut-short catalogue would let the loop pass with little or
    // nothing checked. It is a lower bound, not the expected size.
    ASSERT_GT(GenAssetNames::All.size(), 100u);
    for (const char* key : GenAssetNames::All)
    {
        const std::type_index type = ExpectedType(key);
        const auto handle = _system.Load(key, type);
        // ASSERT ends the test at the first key that gives no handle, since the next lines read
        // through it; the EXPECT checks go on and report each bad key.
        ASSERT_NE(handle, nullptr) << key;
        EXPECT_TRUE(handle->Object()) << key;
        EXPECT_EQ(handle->Object().type, type) << key;
        // One UnLoadByPath for one Load keeps the counts even. The Tick after the loop clears out
        // what is no longer referenced, so anything left in Assets() then points to a reference
        // not given back.
        _system.UnLoadByPath(key);
    }
    _system.Tick();
    EXPECT_TRUE(_system.Assets().empty());
}

TEST_F(ShippedAssets, KeysTheGameBuildsFromPatternsExist)
{
    // These names are put together from numbers, so no generated constant and no compile error
    // stands guard over them; the ranges here have to be kept in step with the game by hand.
    std::vector<std::string> keys;
    for (int i = 1; i <= 10; ++i)
        keys.push_back("Assets/AssetBundle/Audio/node" + std::to_string(i) + ".ogg");
    for (int i = 1; i <= 11; ++i)
        keys.push_back("Assets/AssetBundle/Texture/t" + std::to_string(i) + "_block.png");
    // The ids have gaps, with no 3 or 10 and a jump from 11 to 28, so they are listed one by one;
    // a plain loop from 1 to 11 would also ask for BackGround3.png, which is not expected here.
    for (int id : {1, 2, 4, 5, 6, 7, 8, 9, 11, 28, 1001, 1002, 1003})
        keys.push_back("Assets/AssetBundle/Texture/BackGround" + std::to_string(id) + ".png");
    for (int id = 1; id <= 5; ++id)
        keys.push_back("Assets/AssetBundle/Audio/bg_game" + std::to_string(id) + ".ogg");
    for (const std::string& key : keys)
    {
        EXPECT_TRUE(_system.GetManifest().ContainsAsset(key)) << key;
    }
}

TEST_F(ShippedAssets, KeysTheGameLoadsDirectlyAreInTheCatalogue)
{
    // Naming the constants is the check: a key missing from the bundles does not compile.
    const char* keys[] = {
        GenAssetNames::Assets_AssetBundle_Audio_BtnClick_ogg,
        GenAssetNames::Assets_AssetBundle_Audio_ShopSuc_ogg,
        GenAssetNames::Assets_AssetBundle_Audio__search_20sec_tip_ogg,
        GenAssetNames::Assets_AssetBundle_Audio_add_gold_ogg,
        GenAssetNames::Assets_AssetBundle_Audio_bg_game_suc_ogg,
        GenAssetNames::Assets_AssetBundle_Audio_bg_main_ogg,
        GenAssetNames::Assets_AssetBundle_Audio_bounds_reach_target_ogg,
        GenAssetNames::Assets_AssetBundle_Audio_bounds_reward_ogg,
        GenAssetNames::Assets_AssetBundle_Audio_correct_wordlab_show_ogg,
        GenAssetNames::Assets_AssetBundle_Audio_game_fail_ogg,
        GenAssetNames::Assets_AssetBundle_Audio_game_start_ogg,
        GenAssetNames::Assets_AssetBundle_Audio_game_suc_congrat_anim_ogg,
        GenAssetNames::Assets_AssetBundle_Audio_game_suc_yanhua_ogg,
        GenAssetNames::Assets_AssetBundle_Audio_panel_enter_ogg,
        GenAssetNames::Assets_AssetBundle_Audio_panel_exit_ogg,
        GenAssetNames::Assets_AssetBundle_Audio_prop_reorder_ogg,
        GenAssetNames::Assets_AssetBundle_Audio_prop_search_ogg,
        GenAssetNames::Assets_AssetBundle_Audio_reward_btnLevel_show_ogg,
        GenAssetNames::Assets_AssetBundle_Audio_reward_collect_panel_show_ogg,
        GenAssetNames::Assets_AssetBundle_Audio_reward_collection_ogg,
        GenAssetNames::Assets_AssetBundle_Audio_reward_slider_full_ogg,
        GenAssetNames::Assets_AssetBundle_Audio_reward_slider_full_particles_ogg,
        GenAssetNames::Assets_AssetBundle_Audio_reward_slider_up_ogg,
        GenAssetNames::Assets_AssetBundle_Audio_selectBonus_ogg,
        GenAssetNames::Assets_AssetBundle_Audio_selectNewBounds_ogg,
        GenAssetNames::Assets_AssetBundle_Audio_selectfasle_ogg,
        GenAssetNames::Assets_AssetBundle_Audio_selecttrue_ogg,
        GenAssetNames::Assets_AssetBundle_Audio_stageflush_ogg,
        GenAssetNames::Assets_AssetBundle_Audio_stick_drop_1_ogg,
        GenAssetNames::Assets_AssetBundle_Eff_EFF_CoinPrefab_prefab,
        GenAssetNames::Assets_AssetBundle_Eff_EFF_ConfettiExplosionRomantic_prefab,
        GenAssetNames::Assets_AssetBundle_Eff_EFF_EFFPar_CubeBomb_prefab,
        GenAssetNames::Assets_AssetBundle_Eff_EFF_EFF_BtnStar_prefab,
        GenAssetNames::Assets_AssetBundle_Eff_EFF_EFF_DailyLabStar_prefab,
        GenAssetNames::Assets_AssetBundle_Eff_EFF_EFF_DailyStar_prefab,
        GenAssetNames::Assets_AssetBundle_Eff_EFF_EFF_SahuaBoom_prefab,
        GenAssetNames::Assets_AssetBundle_Eff_EFF_EFF_SahuaLoop_prefab,
        GenAssetNames::Assets_AssetBundle_Eff_EFF_EFF_TipStar_prefab,
        GenAssetNames::Assets_AssetBundle_Eff_EFF_EFF_UI_Bouns_prefab,
        GenAssetNames::Assets_AssetBundle_Eff_EFF_EFF_WordTrail_prefab,
        GenAssetNames::Assets_AssetBundle_Eff_EFF_Eff_Yumao_prefab,
        GenAssetNames::Assets_AssetBundle_Prefab_Background_BackGround_prefab,
        GenAssetNames::Assets_AssetBundle_Prefab_CharacterNode_prefab,
        GenAssetNames::Assets_AssetBundle_Prefab_Parrot_prefab,
        GenAssetNames::Assets_AssetBundle_Prefab_ShadowNode_prefab,
        GenAssetNames::Assets_AssetBundle_Texture_BottomA_png,
        GenAssetNames::Assets_AssetBundle_Texture_BottomB_png,
        GenAssetNames::Assets_AssetBundle_Texture_Shadow_png,
        GenAssetNames::Assets_Resources_Lato_ttf,
    };
    // The compile check covers the generated header alone; this loop asks the shipped map, so a
    // header and bundles that do not belong together show up here.
    for (const char* key : keys)
    {
        EXPECT_TRUE(_system.GetManifest().ContainsAsset(key)) << key;
    }
}

TEST_F(ShippedAssets, TemplatesNameOnlyShippedAssets)
{
    for (const char* key : GenAssetNames::All)
    {
        if (!EndsWith(key, ".prefab"))
            continue;
        // LoadRes returns the asset itself rather than a handle to give back, so this test, unlike
        // the catalogue one, does not check that Assets() ends empty.
        const auto prefab = _system.LoadRes<Assets::PrefabTemplate>(key);
        ASSERT_NE(prefab, nullptr) << key;
        // Each key a prefab refers to is looked up in the map, not loaded. The message names both
        // the prefab and the key, since the key by itself would not tell which prefab uses it.
        for (const std::string& used : prefab->AssetKeys())
        {
            EXPECT_TRUE(_system.GetManifest().ContainsAsset(used)) << key << " uses " << used;
        }
    }
}

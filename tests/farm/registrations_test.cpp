// This test program links every layer whole, as the game does: what the layers register from
// static objects (factories, configuration values, action names) is all there before main.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

#include "kestrel/config/config.h"
#include "kestrel/config/config_value.h"
#include "kestrel/logic/action_id.h"
#include "quill/abstract_factory.h"

namespace {

std::set<std::string> keys(const quill::kestrel::Config& store) {
    std::set<std::string> out;
    for (const quill::kestrel::BasicConfigValue* value : store.values()) out.insert(value->key());
    return out;
}

}  // namespace

TEST(Registrations, ConfigurationValuesOfTheEngineAreRegistered) {
    const std::set<std::string> app = keys(quill::kestrel::app_config());
    for (const char* key : {"survey_mode/@survey_mode_enabled", "debug/@design_mode", "debug/@cheats_enabled",
                            "debug/@create_path_in_language_xml", "app/@save_window_pos"}) {
        EXPECT_EQ(app.count(key), 1u) << key;
    }
}

TEST(Registrations, ConfigurationValuesOfTheAdventureAreRegistered) {
    const std::set<std::string> app = keys(quill::kestrel::app_config());
    for (const char* key : {"debug/@cheat_enabled", "debug/@pause_on_lost_focus", "debug/@collect_whole_group",
                            "debug/@unlimit_hint", "debug/@min_free_memory_size", "debug/@saved_game_mailer"}) {
        EXPECT_EQ(app.count(key), 1u) << key;
    }
}

TEST(Registrations, ConfigurationValuesOfTheFarmGameAreRegistered) {
    const std::set<std::string> app = keys(quill::kestrel::app_config());
    for (const char* key : {"debug/@show_load_progress", "app/@resources_on_need", "game/@use_patches",
                            "debug/@debug_draw_cursors_points"}) {
        EXPECT_EQ(app.count(key), 1u) << key;
    }
    const std::set<std::string> user = keys(quill::kestrel::user_config());
    for (const char* key : {"options/@music_volume", "options/@sound_volume", "options/@full_screen",
                            "options/@acceleration", "options/@custom_cursor", "options/@game_warnings"}) {
        EXPECT_EQ(user.count(key), 1u) << key;
    }
}

TEST(Registrations, ConfigurationValuesOfThePropertyQuestsAreRegistered) {
    const std::set<std::string> app = keys(quill::kestrel::app_config());
    for (const char* key : {"properties_quests_debug/@debug_quests", "properties_quests_debug/@debug_dont_skip_dialog"})
        EXPECT_EQ(app.count(key), 1u) << key;
}

TEST(Registrations, SavedGamesFindTheFactoriesOfTheirObjects) {
    for (const char* name : {"class quill::sun_vale::GameHolder", "class quill::sun_vale::Aura"})
        EXPECT_TRUE(quill::find_factory(name)) << name;
}

TEST(Registrations, SavedPlantsFindTheFactoriesOfTheirSpecialFunctionsAndLooks) {
    for (const char* name :
         {"CoverVegetationFunction", "EnticingVegetationFunction", "ShieldVegetationFunction",
          "ProducingNearBugVegetationFucntion", "FlyCatcherVegetationFunction", "HydroVegetationFunction",
          "VegetationFunctionScript", "ByNameVegetationStateRenderable", "CatchedBugStateRenderable",
          "ChangeCapacityStateRenderable", "FlyCatcherVegetationStateRenderable"})
        EXPECT_TRUE(quill::find_factory(std::string("class quill::sun_vale::") + name)) << name;
}

TEST(Registrations, ProfilesFindTheirObjectFactories) {
    EXPECT_TRUE(quill::find_factory("class quill::sun_vale::HiddenMiniGameTutorialHintObject"));
}

TEST(Registrations, ActionNamesAreInterned) {
    const auto& names = quill::kestrel_game::logic::ActionIdRegistry::instance().by_name();
    for (const char* name : {"dialog_page_complete_action", "custom_action", "want_hint", "attach_scene", "take_object",
                             "take_inventory_item", "take_item_from_inventory", "take_inventory_item_from_dialog"}) {
        EXPECT_EQ(names.count(name), 1u) << name;
    }
}

TEST(Registrations, EveryRegisteredFactoryIsFoundByItsName) {
    // The game's classes add their factories as their layers are built; each must be reachable
    // by the name saved games carry.
    for (const std::string& name : quill::registered_factory_names()) {
        const quill::AbstractFactory* factory = quill::find_factory(name);
        ASSERT_TRUE(factory) << name;
        EXPECT_EQ(factory->name(), name);
    }
}

TEST(Registrations, SavedGamesFindTheFactoriesOfTheItems) {
    for (const char* name :
         {"class quill::sun_vale::Water", "class quill::sun_vale::Weapon", "class quill::sun_vale::UpgradeFarmItem",
          "class quill::sun_vale::DroppedBugItem", "class quill::sun_vale::DroppedItem",
          "class quill::sun_vale::QuestItem", "class quill::sun_vale::BugItem", "class quill::sun_vale::Product",
          "class quill::sun_vale::WaterStorageObjItem", "class quill::sun_vale::ProductStorageObjItem",
          "class quill::sun_vale::WellObjItem", "class quill::sun_vale::DropProductController"}) {
        EXPECT_TRUE(quill::find_factory(name)) << name;
    }
}

TEST(Registrations, SavedFarmsFindTheFactoriesOfThePestsAndTheirBehaviours) {
    for (const char* name : {"class quill::sun_vale::Bug", "class quill::sun_vale::BugBehaviour",
                             "class quill::sun_vale::ChangeAnimationByLifeBehaviour",
                             "class quill::sun_vale::PourOnDieBehaviour", "class quill::sun_vale::Aura"}) {
        EXPECT_TRUE(quill::find_factory(name)) << name;
    }
}

namespace {

// How many of them the layers register today; raised as the classes arrive.
constexpr int kSavedClassesRegisteredSoFar = 99;

// The classes whose objects saved games and profiles carry, by the exact names the streams hold
// (spellings such as Differencies, Catched and Fucntion are part of the formats).
const char* const kSavedClassNames[] = {
    // quill::wander_trail
    "class quill::wander_trail::WTGameDifficultRules",
    "class quill::wander_trail::WanderTrailGame",
    "class quill::wander_trail::TutorialProfileObject",
    "class quill::wander_trail::WanderTrailScene",
    "class quill::wander_trail::TasksGameObject",
    "class quill::wander_trail::InventoryGameObject",
    "class quill::wander_trail::InventoryItemGameObject",
    "class quill::wander_trail::GlobalInventoryItemGameObject",
    "class quill::wander_trail::InventoryItemsByTypeGameObject",
    "class quill::wander_trail::HintGameObject",
    "class quill::wander_trail::InfoGameObject",
    "class quill::wander_trail::DiaryGameObject",
    "class quill::wander_trail::InventoryItemTaskGameObject",
    "class quill::wander_trail::ZoomedContentFactory",
    "class quill::wander_trail::ScriptSceneObject",
    "class quill::wander_trail::LuaScriptSceneObject",
    "class quill::wander_trail::WTSceneObject",
    "class quill::wander_trail::RenderableSceneObject",
    "class quill::wander_trail::PhantomOwnerSceneObject",
    "class quill::wander_trail::MaterialSceneObject",
    "class quill::wander_trail::TextSceneObject",
    "class quill::wander_trail::CirclesSceneObject",
    "class quill::wander_trail::ObjectInHandSceneObject",
    "class quill::wander_trail::ButtonSceneObject",
    "class quill::wander_trail::ContainerSceneObject",
    "class quill::wander_trail::ClickNotifyMaterialSceneObject",
    "class quill::wander_trail::ContainerFaderSceneObject",
    "class quill::wander_trail::ContainerFrameSceneObject",
    "class quill::wander_trail::TakeableSceneObject",
    "class quill::wander_trail::ItemByNameSceneObject",
    "class quill::wander_trail::ItemByTypeSceneObject",
    "class quill::wander_trail::ItemByContourSceneObject",
    "class quill::wander_trail::MultiItemByNameSceneObject",
    "class quill::wander_trail::InventoryItemSceneObject",
    "class quill::wander_trail::GlobalInventoryItemSceneObject",
    "class quill::wander_trail::UltraVioletSceneObject",
    "class quill::wander_trail::DarknessSceneObject",
    "class quill::wander_trail::LanternSceneObject",
    "class quill::wander_trail::UltraVioletLanternSceneObject",
    "class quill::wander_trail::DynamicSceneObject",
    "class quill::wander_trail::TriggerSceneObject",
    "class quill::wander_trail::BlinksSceneObject",
    "class quill::wander_trail::ItemsByNameGroupManagerSceneObject",
    "class quill::wander_trail::CameraSceneObject",
    "class quill::wander_trail::CatSceneObject",
    "class quill::wander_trail::GrassCutterSceneObject",
    "class quill::wander_trail::KeyHolderSceneObject",
    "class quill::wander_trail::SoundsSceneObject",
    "class quill::wander_trail::ClickPenaltySceneObject",
    "class quill::wander_trail::NecessaryObjectsByNameSceneObject",
    "class quill::wander_trail::NecessaryObjectsByTypeSceneObject",
    "class quill::wander_trail::NecessaryObjectsByContourSceneObject",
    "class quill::wander_trail::CompleteConditionSceneObject",
    "class quill::wander_trail::WanderTrailSceneInputHandler",
    "class quill::wander_trail::CameraInputHandler",
    "class quill::wander_trail::ItemsByType",
    "class quill::wander_trail::SceneResourcesObject",
    "class quill::wander_trail::DialogPageSceneActionDispatcher",
    "class quill::wander_trail::DialogPageInventoryItemActionDispatcher",
    "class quill::wander_trail::DialogResources",
    "class quill::wander_trail::BaseMiniGameSceneObject",
    "class quill::wander_trail::FindDifferenciesMiniGameSceneObject",
    "class quill::wander_trail::PipesMiniGameSceneObject",
    "class quill::wander_trail::FindDifferenciesSpotSceneObject",
    "class quill::wander_trail::FindDifferenciesSceneObject",
    "class quill::wander_trail::StarSkyMiniGameSceneObject",
    "class quill::wander_trail::ShootBatsMiniGameSceneObject",
    "class quill::wander_trail::ShyupMiniGameSceneObject",
    "class quill::wander_trail::BeeRondoMiniGameSceneObject",
    "class quill::wander_trail::SwapBlocksMiniGameSceneObject",
    "class quill::wander_trail::MoveBlocksMiniGameSceneObject",
    "class quill::wander_trail::InventoryItemLockMiniGameSceneObject",
    "class quill::wander_trail::DefaultMiniGameSceneObject",
    "class quill::wander_trail::PasswordHolderSceneObject",
    "class quill::wander_trail::NotePadPrintPasswordHolderSceneObject",
    "class quill::wander_trail::MonolithMiniGameSceneObject",
    // quill::kestrel_game::mosaic_hunt_3
    "class quill::kestrel_game::mosaic_hunt_3::MosaicHunt3Game",
    "class quill::kestrel_game::mosaic_hunt_3::MosaicHunt3InventoryGameObject",
    "class quill::kestrel_game::mosaic_hunt_3::MosaicHunt3HintGameObject",
    "class quill::kestrel_game::mosaic_hunt_3::MosaicHunt3Scene",
    "class quill::kestrel_game::mosaic_hunt_3::MosaicHunt3InputHandler",
    "class quill::kestrel_game::mosaic_hunt_3::MosaicHunt3NecessaryObjectsByNameSceneObject",
    // quill::sun_vale
    "class quill::sun_vale::Vegetation",
    "class quill::sun_vale::Product",
    "class quill::sun_vale::Weapon",
    "class quill::sun_vale::Water",
    "class quill::sun_vale::UpgradeFarmItem",
    "class quill::sun_vale::QuestItem",
    "class quill::sun_vale::BugItem",
    "class quill::sun_vale::DroppedItem",
    "class quill::sun_vale::WaterStorageObjItem",
    "class quill::sun_vale::ProductStorageObjItem",
    "class quill::sun_vale::WellObjItem",
    "class quill::sun_vale::DropProductController",
    "class quill::sun_vale::DropBugItemController",
    "class quill::sun_vale::DropBugPrizeController",
    "class quill::sun_vale::ProductBouquetItem",
    "class quill::sun_vale::GameHolder",
    "class quill::sun_vale::VegetationStateRenderable",
    "class quill::sun_vale::NormalVegetationStateRenderable",
    "class quill::sun_vale::CatchedBugStateRenderable",
    "class quill::sun_vale::ByNameVegetationStateRenderable",
    "class quill::sun_vale::FlyCatcherVegetationStateRenderable",
    "class quill::sun_vale::ChangeCapacityStateRenderable",
    "class quill::sun_vale::VegetationFunction",
    "class quill::sun_vale::NormalVegetationFunction",
    "class quill::sun_vale::FlyCatcherVegetationFunction",
    "class quill::sun_vale::EnticingVegetationFunction",
    "class quill::sun_vale::ProducingVegetationFunction",
    "class quill::sun_vale::ProducingNearBugVegetationFucntion",
    "class quill::sun_vale::CoverVegetationFunction",
    "class quill::sun_vale::ShieldVegetationFunction",
    "class quill::sun_vale::HydroVegetationFunction",
    "class quill::sun_vale::VegetationFunctionScript",
    "class quill::sun_vale::Bug",
    "class quill::sun_vale::BossBug",
    "class quill::sun_vale::BugBehaviour",
    "class quill::sun_vale::PourOnDieBehaviour",
    "class quill::sun_vale::ChangeAnimationByLifeBehaviour",
    "class quill::sun_vale::DroppedBugItem",
    "class quill::sun_vale::DroppedBugBouquetItem",
    "class quill::sun_vale::Aura",
    "class quill::sun_vale::Decoration",
    "class quill::sun_vale::Perk",
    "class quill::sun_vale::VegetationEffectsDrawer",
    "class quill::sun_vale::GatherProductEffectController",
    "class quill::sun_vale::GatherDroppedBugItemEffectController",
    "class quill::sun_vale::GatherBugItemEffectController",
    "class quill::sun_vale::HelperFireController",
    "class quill::sun_vale::GlobalShopItemsManager",
    "class quill::sun_vale::GlobalShopItem",
    "class quill::sun_vale::HiddenItem",
    "class quill::sun_vale::TrophyManager",
    "class quill::sun_vale::Trophy",
    "class quill::sun_vale::SVDialogPageActionDispatcher",
    "class quill::sun_vale::SVDialogResources",
    "class quill::sun_vale::Obstacle",
    "class quill::sun_vale::HiddenMiniGameGame",
    "class quill::sun_vale::HiddenMiniGameHintGameObject",
    "class quill::sun_vale::HiddenMiniGameInventoryGameObject",
    "class quill::sun_vale::HiddenMiniGameScene",
    "class quill::sun_vale::HiddenMiniGameNecessaryObjectsByContourSceneObject",
    "class quill::sun_vale::HiddenMiniGameTutorialHintObject",
    "class quill::sun_vale::HiddenMiniGameTaskGameObject",
    "class quill::sun_vale::HiddenMiniGameInputHandler",
};

bool registrations_test_in_saved_namespaces(const std::string& name) {
    for (const char* prefix :
         {"class quill::wander_trail::", "class quill::kestrel_game::mosaic_hunt_3::", "class quill::sun_vale::"}) {
        if (name.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

}  // namespace

TEST(Registrations, TheGamesFactoriesRegisterUnderTheNamesSavedGamesCarry) {
    const std::set<std::string> saved(std::begin(kSavedClassNames), std::end(kSavedClassNames));
    ASSERT_EQ(saved.size(), 145u);
    int registered = 0;
    for (const std::string& name : quill::registered_factory_names()) {
        if (!registrations_test_in_saved_namespaces(name)) continue;
        EXPECT_EQ(saved.count(name), 1u) << name << " is not a name saved games carry";
        ++registered;
    }
    // The classes built so far; a factory lost from the link shows as a smaller count.
    EXPECT_GE(registered, kSavedClassesRegisteredSoFar) << registered << " registered";
}

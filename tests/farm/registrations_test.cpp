// This test program links every layer whole, as the game does: what the layers register from
// static objects (factories, configuration values, action names) is all there before main.
#include <gtest/gtest.h>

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

// This test program links every layer whole, as the game does: what the layers register from
// static objects (factories, configuration values, action names) is all there before main.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

#include <initializer_list>
#include <typeinfo>
#include "adventure/objects/game_difficult_rules.h"
#include "farm/base/visuals/aura.h"
#include "game_base/factories/creatable_catalogue.h"
#include "kestrel/a3d/camera.h"
#include "kestrel/a3d/visibility_controller.h"
#include "kestrel/config/config.h"
#include "kestrel/config/config_value.h"
#include "kestrel/logic/action_id.h"
#include "quill/abstract_factory.h"
#include "quill/io/pointer_io.h"

namespace {

// Collects the keys of one store into a set of its own copies. Repeated keys collapse, so
// count(key) in the tests below is 0 or 1: they prove that a value is present, not that it was
// registered a single time.
std::set<std::string> keys(const quill::kestrel::Config& store) {
    std::set<std::string> out;
    for (const quill::kestrel::BasicConfigValue* value : store.values()) out.insert(value->key());
    return out;
}

}  // namespace

TEST(Registrations, ConfigurationValuesOfTheEngineAreRegistered) {
    const std::set<std::string> app = keys(quill::kestrel::app_config());
    // A key is compared as whole text, so the part before the slash and the @ must match as well
    // as the name. A value moved to another section fails here even if its own name is unchanged.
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
    // The player's options are looked up in the user store, while the values above are looked up
    // in the application store. A value registered in the wrong one of the two is reported as
    // absent.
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
    // The word "class" and the full namespace belong to the looked-up text, so renaming a class or
    // moving it to another namespace must leave this registered name as it is.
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
    // The registry is only queried with count, which inserts nothing, so a name found here was
    // interned before the test asked for it.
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
        // A missing factory ends the test at once, because the next line dereferences the pointer.
        ASSERT_TRUE(factory) << name;
        // Comparing the names catches a lookup that succeeds by reaching a factory registered
        // under some other name.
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

using quill::kestrel_game::factories::CatalogueKind;
using quill::kestrel_game::factories::CatalogueRow;
using quill::kestrel_game::factories::kCatalogue;
using quill::kestrel_game::factories::kCatalogueSize;

// The namespaces whose names saved games, profiles and animation files carry; test programs
// register their own fixtures beside them.
bool in_catalogued_namespace(const std::string& name) {
    // With a start position of 0, rfind can match only at index 0, so this is a "starts with"
    // test: "class quill::sun_vale::Aura" passes, while a name holding that text further along
    // does not.
    for (const char* prefix : {"class quill::wander_trail::", "class quill::kestrel_game::", "class quill::sun_vale::",
                               "class quill::kestrel::a3d::", "class quill::g::"}) {
        if (name.rfind(prefix, 0) == 0) return true;
    }
    // A game class registered without its stored name shows its C++ namespace instead.
    for (const char* game_namespace : {"sun_vale::", "wander_trail::", "mosaic_hunt_3::"})
        if (name.find(game_namespace) != std::string::npos) return true;
    // Names outside these namespaces, such as the fixtures of a test program, are left out of the
    // catalogue check by the caller.
    return false;
}

// Scans the table for an exact match and returns a pointer into it, which the caller must not
// free. The result is null when no row has the name, so callers check it before use.
const CatalogueRow* catalogue_row(const std::string& name) {
    for (std::size_t i = 0; i < kCatalogueSize; ++i)
        if (name == kCatalogue[i].name) return &kCatalogue[i];
    return nullptr;
}

}  // namespace

TEST(Registrations, TheCatalogueListsEveryCreatableNameOnce) {
    std::set<std::string> names;
    int type_names = 0, aliases = 0, counted = 0;
    for (std::size_t i = 0; i < kCatalogueSize; ++i) {
        const CatalogueRow& row = kCatalogue[i];
        // insert reports false in second when the name is already in the set, so a duplicate row
        // is named in the failure and also makes the final size too small.
        EXPECT_TRUE(names.insert(row.name).second) << row.name << " stands twice";
        // Each comparison adds 0 or 1. The counted flag is tallied apart from the kind, so one row
        // can add to two of these totals.
        type_names += row.kind == CatalogueKind::type_name;
        aliases += row.kind == CatalogueKind::alias;
        counted += row.counted;
        // An alias row must name the class it creates, and a row of another kind must leave that
        // field null. The alias test below relies on this when it looks up row.creates.
        EXPECT_EQ(row.kind == CatalogueKind::alias, row.creates != nullptr) << row.name;
    }
    // These totals change together with the table. 172 type names and 11 aliases make 183, while
    // the set must hold 186 + 11 = 197 names, which leaves 14 rows of neither kind. With 67
    // counted rows, at least 53 of them are therefore type names or aliases.
    EXPECT_EQ(type_names, 172);
    EXPECT_EQ(aliases, 11);
    EXPECT_EQ(type_names + aliases, 183);
    EXPECT_EQ(counted, 67);
    EXPECT_EQ(names.size(), 186u + aliases);
}

TEST(Registrations, EveryRegisteredGameNameStandsInTheCatalogue) {
    for (const std::string& name : quill::registered_factory_names()) {
        // Only names that belong to the game's namespaces are held against the catalogue; other
        // registered names may exist without a row.
        if (!in_catalogued_namespace(name)) continue;
        const CatalogueRow* row = catalogue_row(name);
        if (!row) {
            // The failure is recorded without ending the test, so one run lists all the
            // uncatalogued names. The continue is needed because row is null here.
            ADD_FAILURE() << name << " is not a name saved data carries";
            continue;
        }
        // A class held only through counted references may have a row, but must not have a factory
        // under its plain name.
        EXPECT_NE(row->kind, CatalogueKind::counted_only) << name << " is held only through counted references";
    }
}

// Every name of the catalogue is found: saved data naming any of them can be read.
TEST(Registrations, EveryRowOfTheCatalogueIsRegisteredUnderItsOwnName) {
    // This goes the opposite way from the test above: from the table to the registry. Together
    // they catch both a factory without a row and a row without a factory.
    for (std::size_t i = 0; i < kCatalogueSize; ++i) {
        const CatalogueRow& row = kCatalogue[i];
        const quill::AbstractFactory* factory = quill::find_factory(row.name);
        // For these rows the lookup must fail, so finding a factory is the error.
        if (row.kind == CatalogueKind::counted_only) {
            EXPECT_FALSE(factory) << row.name;
            continue;
        }
        if (!factory) {
            ADD_FAILURE() << row.name << " is not registered";
            continue;
        }
        // Found directly, not through the namespace retry, and replacing nothing.
        EXPECT_EQ(factory->name(), row.name);
        // A factory that took over a name already in use would have a previous one, so null here
        // means a single registration.
        EXPECT_FALSE(factory->previous()) << row.name << " is registered twice";
    }
}

TEST(Registrations, AnAliasCreatesTheClassOfItsTypeName) {
    for (std::size_t i = 0; i < kCatalogueSize; ++i) {
        const CatalogueRow& row = kCatalogue[i];
        if (row.kind != CatalogueKind::alias) continue;
        const quill::AbstractFactory* alias = quill::find_factory(row.name);
        const quill::AbstractFactory* primary = quill::find_factory(row.creates);
        // Both pointers are dereferenced below, so a missing one has to end the test.
        ASSERT_TRUE(alias && primary) << row.name;
        // Both are factories of one class template instance, so they make the same class.
        EXPECT_EQ(typeid(*alias), typeid(*primary)) << row.name;
        EXPECT_EQ(alias->value_size(), primary->value_size()) << row.name;
    }
    // The alias is also tried in practice: the old name must build an object of the present class,
    // not merely have a factory of the matching type.
    quill::AbstractFactory* old_name = quill::find_factory("class quill::g::VisibilityController");
    ASSERT_TRUE(old_name);
    void* made = old_name->create_obj();
    // The cast from void* is unchecked and relies on the factory having made this very class;
    // typeid on the dereferenced pointer then compares the object's actual type.
    auto* controller = static_cast<quill::kestrel::a3d::VisibilityController*>(made);
    EXPECT_EQ(typeid(*controller), typeid(quill::kestrel::a3d::VisibilityController));
    // The object goes back to the factory that made it, since a void* cannot be deleted with its
    // type. The check above does not end the test on failure, so this line is still reached.
    old_name->destroy(made);
}

TEST(Registrations, CountedBlockFactoriesRefuseToCopy) {
    // One instance per layer: the refusal is the template's, whatever the class.
    quill::io::RefsIoFactory<sun_vale::Aura> farm(nullptr);
    quill::io::RefsIoFactory<quill::wander_trail::GameDifficultRules> adventure(nullptr);
    quill::io::RefsIoFactory<quill::kestrel::a3d::Camera> animation(nullptr);
    for (quill::AbstractFactory* factory :
         std::initializer_list<quill::AbstractFactory*>{&farm, &adventure, &animation}) {
        // The buffer only supplies an address for both source and target. It holds no object, so
        // the factory has to throw before it reads or builds anything there.
        char storage[16] = {};
        EXPECT_THROW(factory->uninitialized_copy(storage, storage), quill::FactoryExc);
    }
}

TEST(Registrations, ThePlantAndPestDebugSwitchesAreDeclared) {
    // These switches are expected in the application store, like the other debug values, and not
    // among the player's options.
    const std::set<std::string> app = keys(quill::kestrel::app_config());
    for (const char* key : {"vegetation/@debug_draw_vegetation", "vegetation/@export_vegetation_zoom",
                            "debug/@debug_draw_prior", "debug/@debug_draw_bugs"})
        EXPECT_EQ(app.count(key), 1u) << key;
}

// The sample content's condition blocks (the first location's quest and task, the first pest's
// tutorial) against a career game over the sample documents and scripts, and its quest texts
// cleared down to those the quests refer to; the global map's sample action button.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/app/farm_fixtures.h"
#include "farm/app/installed_thread_resources.h"
#include "farm/base/game_paths.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/rules/actions/action_list_reader.h"
#include "farm/rules/actions/quest_texts.h"
#include "farm/rules/conditions/condition_evaluator.h"
#include "farm/rules/game.h"
#include "farm/rules/user.h"
#include "farm/towns/town.h"
#include "game_base/quests/properties_quest_manager.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/script/script_host.h"

namespace {

using quill::kestrel_game::logic::Action;

constexpr char kSampleQuest[] = "root/quests/location_1/quests/main";

// Runs the sample data in place, without a scratch copy. SetUp builds from the bottom up: folder,
// paths, property documents, skin, thread resources, scripts. TearDown takes the global parts down
// again before the members they refer to are destroyed.
class SampleRules : public ::testing::Test {
protected:
    void SetUp() override {
        // The documents below are named by relative paths such as xml/global_map.xml, so the
        // current folder has to be the data folder before any of them is loaded.
        here_.emplace(std::string(SUNVALE_TEST_DATA) + "/../../data");
        sun_vale::reset_game_paths();
        managers_.disable_saving();  // the sample documents are never written
        // The global pointer refers to a member of this fixture. It must be installed before the
        // documents are loaded and set back to null in TearDown, or it would dangle once the
        // fixture is gone.
        quill::kestrel::set_property_managers(&managers_);
        sun_vale::load_property_documents(managers_);
        managers_.create_manager("quests_location_1", sun_vale::quests_document_path("location_1"));
        managers_.create_manager("tutorial", "xml/locations/tutorial.xml");
        managers_.create_manager("global_map", "xml/global_map.xml");
        quill::kestrel::set_skin_file("");
        quill::kestrel::set_skin_strings_file("xml/en/en.xml");
        // The skin is created after its strings file has been named, since the quest texts the
        // first test reads come from that file.
        quill::kestrel::create_skin(nullptr);
        resources_.emplace();
        quill::sun_vale::script_init();
    }
    void TearDown() override {
        // Scripts go first and the property managers near the end, so that whatever is still
        // shutting down finds the parts it was built on.
        quill::sun_vale::script_close();
        sun_vale::SVResourceManager::release_instance();
        quill::kestrel::destroy_skin();
        quill::kestrel::set_skin_strings_file("");
        quill::kestrel::set_property_managers(nullptr);
        sun_vale::reset_game_paths();
    }

    // Declared first and therefore destroyed last: the folder change outlasts the managers and the
    // resources. It is optional because the change is made in SetUp and not at construction.
    std::optional<farm_test::CurrentFolder> here_;
    quill::kestrel::PropertyManagers managers_;
    std::optional<farm_test::InstalledThreadResources> resources_;
};

// One game passes through three stages that build on each other: the gather task before, during
// and after a harvest, the tutorial with and without its mark, and the quest texts before and
// after clearing.
TEST_F(SampleRules, TheQuestTaskAndTutorialBlocksHoldAndTheOldQuestTextGoes) {
    auto game = std::make_unique<sun_vale::Game>("adventure");
    game->set_user(boost::make_shared<sun_vale::User>(u"Sample", "1"));
    game->current_farm();
    const boost::shared_ptr<sun_vale::Town> town = game->current_town();
    ASSERT_TRUE(town->quest_manager() && town->quest_manager()->quest_by_path("main"));

    // The action is put together by hand. Its conditions parameter lists the kinds,
    // conditions_prop_base says where their settings lie, and property_manager_id names the
    // document, which is the one SetUp registered as quests_location_1.
    Action gather("gate");
    gather.set_param("conditions", "script_function; have_marks");
    gather.set_param("conditions_prop_base", std::string(kSampleQuest) + "/tasks/gather/conditions");
    gather.set_param("property_manager_id", "quests_location_1");
    EXPECT_FALSE(sun_vale::utils::try_condition(gather, *game)) << "the starting purse is no harvest";
    const boost::shared_ptr<sun_vale::InventoryItem> pear = game->item_creator().create_item("pear");
    ASSERT_TRUE(pear);
    game->add_to_inventory(pear);
    EXPECT_TRUE(sun_vale::utils::try_condition(gather, *game)) << "a picked pear in the barn";
    // Taking the single pear out again leaves a count of 0, so the next success cannot come from
    // the barn. The first_harvest mark is on the game by then.
    game->remove_from_inventory(*pear, 1);
    ASSERT_EQ(game->items_count("pear"), 0);
    EXPECT_TRUE(sun_vale::utils::try_condition(gather, *game)) << "the harvest sold after it was seen";
    EXPECT_TRUE(game->has_mark("first_harvest"));

    quill::kestrel_game::logic::ActionList pause;
    sun_vale::Game::describe_actions("pause", "root/tutorials/first_bug/start_actions", "tutorial", pause);
    // The size is asserted and not just expected, because front() on an empty list is undefined.
    ASSERT_EQ(pause.size(), 1u);
    EXPECT_TRUE(sun_vale::utils::try_condition(pause.front(), *game));
    game->set_mark("no_tutorials");
    EXPECT_FALSE(sun_vale::utils::try_condition(pause.front(), *game));

    quill::kestrel::Skin& skin = *quill::kestrel::skin();
    const std::string page_text = std::string(kSampleQuest) + "/dialogs/intro/page_1/@text";
    const std::u16string before = skin.string_value(page_text);
    // Without this check the later absence of the notice would prove nothing: a text that was
    // never loaded is missing too.
    ASSERT_TRUE(skin.string_value_exists("root/quests/location_1/old_notice/@text"));
    sun_vale::clear_quests_texts_action("location_1", *game);
    EXPECT_FALSE(skin.string_value_exists("root/quests/location_1/old_notice/@text"));
    // The intro page belongs to a quest that still exists, so its text must come through the
    // clearing unchanged, as must the header and the task title below.
    EXPECT_EQ(skin.string_value(page_text), before);
    EXPECT_EQ(skin.string_value("root/quests/location_1/main/@quest_header"), u"The mayor's welcome");
    EXPECT_EQ(skin.string_value(std::string(kSampleQuest) + "/tasks/@title"), u"Gather your first harvest");
}

// The map's sample button names one action of every family, and a press runs those whose own
// conditions hold: the first press wins the career and marks it, so a second wins nothing.
TEST_F(SampleRules, TheMapButtonsActionsAreAllKnownAndRunUnderTheirConditions) {
    quill::kestrel_game::logic::ActionList actions;
    const std::string list = "root/gloabl_map_screen/action_buttons/harvest_fair/actions";
    // The same path serves twice: the holder reads the list of names from it, and read_action_list
    // looks up each action's parameters under it.
    quill::kestrel::KestrelPropertyHolder holder(list, "global_map");
    sun_vale::read_action_list(holder.get_string("actions", ""), list, "global_map", actions);
    std::vector<std::string> names;
    for (const Action& action : actions) names.push_back(action.name());
    // The order counts as well as the names, since the actions are dispatched in this order and
    // the win is found by its position.
    EXPECT_EQ(names,
              (std::vector<std::string>{"set_mark", "enable_town", "enable_buy_water", "set_bouquets_count",
                                        "add_items", "save_money", "quest_enable_by_path", "win_game", "set_mark"}));

    auto game = std::make_unique<sun_vale::Game>("adventure");
    game->set_user(boost::make_shared<sun_vale::User>(u"Sample", "1"));
    game->current_farm();
    // Nine actions put the win at index 9 - 2 = 7, just ahead of the closing set_mark.
    const Action& win = actions[actions.size() - 2];
    // This has to be asked before the loop, because the actions dispatched there change the
    // answer.
    EXPECT_TRUE(sun_vale::utils::try_condition(win, *game)) << "the first press wins";
    // The win itself is left out: it writes the player's score table.
    for (const Action& action : actions) {
        // Comparing addresses works since win refers to an element of the same list and the loop
        // takes its elements by reference. Each condition is tried just before its own dispatch,
        // so an action sees what the earlier ones did.
        if (&action != &win && sun_vale::utils::try_condition(action, *game))
            game->action_dispatcher().dispatch(quill::kestrel_game::logic::ActionMessage(action));
    }
    // The game is new, so both marks can be traced to the press. The win's condition, true before
    // the loop, is now false.
    EXPECT_TRUE(game->has_mark("harvest_fair_visited"));
    EXPECT_TRUE(game->has_mark("harvest_fair_won"));
    EXPECT_FALSE(sun_vale::utils::try_condition(win, *game)) << "a second press wins nothing";
}

}  // namespace

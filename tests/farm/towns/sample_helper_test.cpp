// The sample career gives the player the helper with the first town's quest, the one that opens
// the farm, so that it works on the farm from the first day on.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <memory>
#include <optional>
#include <string>

#include "../app/sample_data_test.h"
#include "farm/app/installed_thread_resources.h"
#include "farm/base/game_paths.h"
#include "farm/field/farm.h"
#include "farm/pests/helper.h"
#include "farm/rules/game.h"
#include "farm/rules/user.h"
#include "farm/towns/town.h"
#include "game_base/quests/properties_quest_manager.h"
#include "kestrel/script/script_host.h"

namespace {

class SampleHelper : public farm_test::SampleSkinTest {
protected:
    SampleHelper() {
        managers.create_manager("quests_location_1", sun_vale::quests_document_path("location_1"));
        managers.create_manager("tutorial", "xml/locations/tutorial.xml");
        resources.emplace();
        quill::sun_vale::script_init();
    }
    ~SampleHelper() override {
        quill::sun_vale::script_close();
        resources.reset();
    }

    std::optional<farm_test::InstalledThreadResources> resources;
};

TEST_F(SampleHelper, TheQuestThatOpensTheFirstFarmGivesTheHelperThatWorksThere) {
    auto game = std::make_unique<sun_vale::Game>("adventure");
    game->set_user(boost::make_shared<sun_vale::User>(u"Sample", "1"));
    game->set_mark("no_tutorials");
    const boost::shared_ptr<sun_vale::Town> town = game->current_town();
    ASSERT_TRUE(town->quest_manager());

    EXPECT_FALSE(game->helper()) << "no helper before the first quest";
    EXPECT_FALSE(game->is_farm_enabled("location_1"));

    // The career's mark, which a new adventure carries, starts the quest.
    ASSERT_TRUE(game->has_mark("game_adventure"));
    town->quest_manager()->update();
    EXPECT_TRUE(game->is_farm_enabled("location_1"));
    const boost::shared_ptr<sun_vale::Helper> helper = game->helper();
    ASSERT_TRUE(helper);

    const boost::shared_ptr<sun_vale::Farm> farm = game->enter_farm();
    EXPECT_EQ(helper->farm(), farm.get());
    EXPECT_EQ(farm->location(), "location_1");
    game->leave_farm();
    EXPECT_EQ(helper->farm(), nullptr);
}

}  // namespace

// The sample tower's end, played through the game: with the scales, the star sky and the pipes
// solved, the tower says the manor is explored after the last puzzle's own message, and the game
// is complete only once the player has closed that last message, however long it is read. The
// tower's and the shared dialogs' documents are the sample's own (data/xml/levels/).
#include <gtest/gtest.h>

#include <vector>

#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/objects/wt_dialog_manager.h"
#include "adventure_session_fixture.h"
#include "game_base/dialogs/dialog_control.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/properties/property_managers.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;

logic::Action action(const std::string& kind, const std::string& key, const std::string& value) {
    logic::Action made(kind);
    made.set_param(key, value);
    return made;
}

class AdventureTowerEnd : public adventure_test::AdventureSession {
protected:
    AdventureTowerEnd() : AdventureSession({{"tower", ""}}) {
        world.put("xml/levels/tower.xml", adventure_test::sample_file("xml/levels/tower.xml"));
        world.put("xml/levels/common_scene.xml", adventure_test::sample_file("xml/levels/common_scene.xml"));
        quill::kestrel::property_managers()->create_manager("common_scene", "xml/levels/common_scene.xml");
        ending_.connect(logic::action_names::scenario_complete, [this](const logic::BaseAction&) { ++completed_; });
        start_first_scene();
        step(2);
    }
    ~AdventureTowerEnd() override { quill::kestrel::property_managers()->erase("common_scene"); }

    wt::WanderTrailScene& tower() const { return *world.game->current_scene(); }
    // The path of the dialog on screen; empty when none is, or the game has ended.
    std::string dialog_shown() const {
        if (!world.game->current_scene()) return std::string();
        const auto* shown = tower().dialog_manager().current();
        return shown ? shown->dialog_path : std::string();
    }
    // A click on the dialog on screen.
    void click_dialog() {
        ASSERT_TRUE(world.game->current_scene());
        ASSERT_TRUE(tower().dialog_manager().dialog_control());
        quill::kestrel::Input input;
        input.set_position(Point(512, 384));
        tower().dialog_manager().dialog_control()->on_event(quill::kestrel::SelectPressEvent(input));
        step(2);
    }

    logic::ActionConnections ending_{&world.session->action_dispatcher()};
    int completed_ = 0;
};

TEST_F(AdventureTowerEnd, TheManorIsCompleteOnlyOnceItsLastMessageIsClosed) {
    // The pipes solved last, as their mini-game's own actions end: two marks were set before.
    wt::dispatch_custom_actions(
        std::vector<logic::Action>{action("set_global_mark", "name", "weights_set"),
                                   action("set_global_mark", "name", "stars_joined"),
                                   action("set_global_mark", "name", "pipes_joined"),
                                   action("show_game_info_dialog", "text_key", "root/texts/tower/@pipes_solved")},
        tower());
    step(1000);
    EXPECT_EQ(dialog_shown(), "root/scenes/common_scene/dialogs/game_info_dialog") << "the pipes' message waits";
    EXPECT_EQ(completed_, 0);

    click_dialog();
    EXPECT_EQ(dialog_shown(), "root/scenes/tower/dialogs/manor_explored");
    step(2000);
    EXPECT_EQ(dialog_shown(), "root/scenes/tower/dialogs/manor_explored") << "read at the player's pace";
    EXPECT_EQ(completed_, 0);

    click_dialog();
    EXPECT_EQ(completed_, 1);
}

}  // namespace

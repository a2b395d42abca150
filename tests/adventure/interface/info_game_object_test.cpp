// The info button: which of the two buttons shows, what a click opens, and the record.
#include "adventure/interface/info_game_object.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include "../scene_fixtures.h"
#include "game_base/gui/button_with_spots.h"

namespace {

namespace wt = quill::wander_trail;
namespace logic = quill::kestrel_game::logic;

// Adds the info object to a game whose log keeps the actions sent. Tests set the text key through
// the dispatcher, call the click handlers and compare the dialogs asked for.
class Info : public ::testing::Test {
protected:
    Info() { world.game->add_object(info); }
    ~Info() override { world.game->remove_object(info.get()); }
    // A null key sends the action without its text_key parameter, which is the form that clears
    // the info.
    void set_game_info(const char* key) {
        logic::Action action("set_game_info");
        if (key) action.set_param("text_key", key);
        world.session.action_dispatcher().dispatch(logic::ActionMessage(action));
    }
    // The text keys of the dialogs asked for, in order.
    std::vector<std::string> dialogs() const {
        // Reads the log from the beginning, so the list grows over a test. at() throws if a dialog
        // was asked for without a text key.
        std::vector<std::string> keys;
        for (const logic::Action& action : world.log->actions)
            if (action.name() == "show_game_info_dialog") keys.push_back(action.params().at("text_key"));
        return keys;
    }

    scene_test::SceneWorld world;
    boost::shared_ptr<wt::InfoGameObject> info = boost::make_shared<wt::InfoGameObject>();
};

TEST_F(Info, AFreshAdventureShowsTheDisabledButtonWhichOpensTheFixedText) {
    ASSERT_TRUE(info->button() && info->disabled_button());
    EXPECT_FALSE(info->button()->is_visible());
    EXPECT_TRUE(info->disabled_button()->is_visible());
    // Both handlers are called whichever button is visible. Exactly one dialog in the list shows
    // that the handler of the hidden button does nothing.
    info->on_info_clicked();
    info->on_disabled_info_clicked();
    EXPECT_EQ(dialogs(), std::vector<std::string>{"root/game_info/@disabled"});
}

TEST_F(Info, AKeyShowsTheNormalButtonAndSetGameInfoWithoutOneTakesItAway) {
    set_game_info("root/game_info/@hall");
    EXPECT_TRUE(info->button()->is_visible());
    EXPECT_FALSE(info->disabled_button()->is_visible());
    // The hidden button's handler goes first here and last in the test above, so the outcome can't
    // come from the order of the calls.
    info->on_disabled_info_clicked();
    info->on_info_clicked();
    EXPECT_EQ(dialogs(), std::vector<std::string>{"root/game_info/@hall"});

    const auto back = scene_test::record_round_trip(*info);
    EXPECT_EQ(back->text_key(), "root/game_info/@hall");
    world.game->add_object(back);
    EXPECT_TRUE(back->button()->is_visible()) << "a loaded key shows the normal button at once";
    // Taken out again before the next action is sent and before its pointer goes out of scope.
    world.game->remove_object(back.get());

    set_game_info(nullptr);
    EXPECT_FALSE(info->button()->is_visible());
    EXPECT_TRUE(info->disabled_button()->is_visible());
}

}  // namespace

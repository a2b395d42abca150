// The farm's spot factory and its spots: kinds, commands and their parameters, the string button
// with its conditions, fade picture and click, and the 3D animation spot.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <string>
#include <vector>

#include "farm/app/installed_thread_resources.h"
#include "farm/base/visuals/farm_str_button.h"
#include "farm/dialogs/dialog_page_string_button_spot.h"
#include "farm/dialogs/quest_dialog_host.h"
#include "farm/dialogs/sv_dialog_manager.h"
#include "farm/dialogs/sv_dialog_page_animation3d_spot.h"
#include "farm/dialogs/sv_dialog_spot_factory.h"
#include "farm/hud/hud_fixtures.h"
#include "farm/rules/game.h"
#include "game_base/dialogs/dialog_control.h"
#include "game_base/dialogs/dialog_fixtures.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "kestrel/a3d/animation_render.h"

namespace sun_vale {
namespace {

using quill::kestrel_game::logic::Action;
using quill::kestrel_game::logic::ActionList;
namespace names = quill::kestrel_game::logic::action_names;

class SVDialogSpotFactoryTest : public dialog_test::DialogTest {
protected:
    // The command's parameters as read from a node with the given keys.
    Action command(const std::string& word, const std::vector<std::pair<std::string, std::string>>& keys = {}) {
        // One node per command word, so keys set for one command are not seen by another. With no
        // keys given, the holder finds nothing and the factory's defaults come through.
        const std::string node = "root/commands/" + word;
        for (const auto& key : keys) set_property(node, key.first, key.second);
        quill::kestrel::KestrelPropertyHolder holder(node, quill::kestrel::kCommonPropertyManagerId);
        Action action(word);
        factory_.read_command(action, holder);
        return action;
    }
    // No action reader, game or screen is given: listing the kinds and reading commands does
    // without them.
    SVDialogSpotFactory factory_{{}, nullptr, nullptr, "main"};
};

TEST_F(SVDialogSpotFactoryTest, KindsAndCommandsAreTheGamesWords) {
    EXPECT_EQ(factory_.spot_kinds(),
              "string_button; buttons_baloon; person; sv_baloon; sv_fill_rect; sv_animation; sv_quest_result_spot");
    EXPECT_EQ(factory_.command_kinds("person"), "start_talk; start_emotion; stop_talk; stop_emotion; change_emotion");
    EXPECT_EQ(factory_.command_kinds("sv_animation"), "set_time");
    EXPECT_EQ(factory_.command_kinds("sv_baloon"), "next_person");
    EXPECT_EQ(factory_.command_kinds("string_button"), "");
    // A near miss of "sv_baloon": an unknown kind gives a null spot, not a fallback.
    EXPECT_FALSE(factory_.create_spot("sv_balloon", "root/x", quill::kestrel::kCommonPropertyManagerId, &owner_,
                                      resources_, false))
        << "kinds are matched exactly";
}

// Numbers are stored as text with two decimals, so 0.5 compares as "0.50". The whole parameter map
// is compared, so an extra parameter fails as much as a missing one.
TEST_F(SVDialogSpotFactoryTest, CommandsReadTheirParametersWithTheirDefaults) {
    const Action::Params next_person = command("next_person").params();
    EXPECT_EQ(next_person, (Action::Params{{"person_name", ""},
                                           {"hide_time", "0.50"},
                                           {"show_time", "0.50"},
                                           {"hide_delay", "0.00"},
                                           {"show_delay", "0.00"},
                                           {"hide_alpha", "0.00"},
                                           {"show_alpha", "1.00"}}));
    // The key in the document and the parameter have different names: "start_morph_time" is read
    // into "morph_time".
    const Action::Params change = command("change_emotion", {{"start_morph_time", "2"}}).params();
    EXPECT_EQ(change, (Action::Params{{"emotion", "normal"}, {"morph_time", "2.00"}}));
    EXPECT_EQ(command("start_talk").params(), (Action::Params{{"talk_time", "10.00"}}));
    EXPECT_EQ(command("set_time", {{"time", "2.5"}}).params(), (Action::Params{{"time", "2.50"}}));
    EXPECT_TRUE(command("stop_talk").params().empty());
    EXPECT_TRUE(command("start_tlak").params().empty()) << "a misspelt word gets nothing";
}

constexpr char kButtonDialog[] = "root/dialogs/buttons";
constexpr char kButton[] = "root/dialogs/buttons/page_1/string_button";

// Moves the dialog on as the quest dialog screen does.
class ScreenStandIn : public QuestDialogHost {
public:
    // The zero update carries the move out before returning, so a caller that runs actions
    // afterwards meets the new page or, after the last page, no dialog at all. A call without an
    // open dialog is not counted.
    void move_dialog_on() override {
        if (!manager || !manager->dialog_control()) return;
        manager->dialog_control()->next_page();
        manager->update(0.0f);
        ++moves;
    }
    bool finished() const override { return false; }
    // Not owned, and filled in by the fixture's SetUp, because the manager is declared after this
    // object.
    SVDialogManager* manager = nullptr;
    int moves = 0;
};

// A two-page dialog whose first page has a string button with the actions "reward" and
// "blocked" (whose conditions fail); the button itself shows while its "is_survey" condition
// (survey mode off) holds.
class DialogPageStringButtonSpotTest : public dialog_test::DialogTest {
protected:
    void SetUp() override {
        // The base set-up comes first, then the properties, and the dialog is pushed last, since
        // it is built from what the properties hold when it opens.
        DialogTest::SetUp();
        set_property(kButtonDialog, "pages_count", "2");
        set_property(kButtonDialog, "deny_skip", "0");
        set_property(std::string(kButtonDialog) + "/page_1", "spots", "string_button");
        // Not to be confused with the list two lines below: this key sits on the spot's own node,
        // while the click's actions are in the "actions" key of the child node "actions".
        set_property(kButton, "actions", "show");
        set_property(kButton, "text_key", "root/dialogs/buttons/@ok");
        set_property(std::string(kButton) + "/actions", "actions", "reward; blocked");
        set_property(std::string(kButton) + "/conditions", "conditions", "is_survey");
        set_property(std::string(kButton) + "/conditions/is_survey", "enable", "false");
        set_property("root/gates/blocked/is_survey", "enable", "true");
        // Place and size come from the language properties, unlike the rest of the spot's
        // settings.
        set_property(kButton, "position", "40; 30", quill::kestrel::kLangPropertyManagerId);
        set_property(kButton, "dimensions", "80; 20", quill::kestrel::kLangPropertyManagerId);
        // Notes the state of the dialog at the moment the action arrives, which shows whether the
        // dialog had already moved on.
        game_.action_dispatcher().connect(names::custom_action, [this](const auto& message) {
            journal_.push_back(
                "custom " + static_cast<const quill::kestrel_game::logic::ActionMessage&>(message).action.name() +
                " with the dialog " + (manager_.dialog_control() ? "on page " + std::to_string(page_index()) : "gone"));
        });
        screen_.manager = &manager_;
        // The factory hands the screen to the buttons it creates, so it has to be in place before
        // the push.
        manager_.set_spot_factory(boost::make_shared<SVDialogSpotFactory>(read_gated, &game_, &screen_, "main"));
        manager_.push_dialog(resources_, nullptr, kButtonDialog, quill::kestrel::kCommonPropertyManagerId);
        manager_.update(0.0f);
        // The first update opens the dialog; this one lets the new button check its conditions and
        // show itself.
        manager_.update(0.0f);
    }
    // Each entry becomes an action; "blocked" carries a block whose condition fails.
    static void read_gated(const std::string& text, const std::string&, const std::string&, ActionList& out) {
        // The reader replaces the contents of the list rather than adding to it.
        out.clear();
        std::vector<std::string> entries;
        split_semicolon_list(entries, text.c_str());
        for (const std::string& entry : entries) {
            Action action(entry);
            if (entry == "blocked") {
                action.set_param("conditions", "is_survey");
                // The base node is the parent of "is_survey", whose "enable" was set to "true" in
                // SetUp; with the survey mode off, that condition fails.
                action.set_param("conditions_prop_base", "root/gates/blocked");
                action.set_param("property_manager_id", quill::kestrel::kCommonPropertyManagerId);
            }
            out.push_back(action);
        }
    }
    // Needs an open dialog, as the control is used without a check; the journal handler tests for
    // one before calling it.
    int page_index() const { return manager_.dialog_control()->page_index(); }
    // Looks the spot up anew on each call, because moving on destroys it. A spot of another type
    // makes the reference cast throw.
    DialogPageStringButtonSpot& spot() {
        return dynamic_cast<DialogPageStringButtonSpot&>(
            *manager_.dialog_control()->current_page()->spots().at("string_button"));
    }

    farm_test::InstalledThreadResources installed_;
    Game game_;
    ScreenStandIn screen_;
    // Declared after the game and the screen, so it is destroyed before either; the spots it owns
    // point to both.
    SVDialogManager manager_{{}, {}, {}, {}, &game_, false};
    std::vector<std::string> journal_;
};

TEST_F(DialogPageStringButtonSpotTest, TheButtonShowsOnlyWhileItsConditionsHoldAndTheSpotIsFullyShown) {
    DialogPageStringButtonSpot& button_spot = spot();
    EXPECT_EQ(button_spot.button().text_key(), "root/dialogs/buttons/@ok");
    ASSERT_EQ(button_spot.actions().size(), 2u);
    EXPECT_TRUE(button_spot.button().is_visible());
    EXPECT_TRUE(button_spot.contains(Point(40, 30)));
    // The button spans x from 40 to 119, so 40 + 80 = 120 is the first column outside it.
    EXPECT_FALSE(button_spot.contains(Point(120, 30)));

    set_property(std::string(kButton) + "/conditions/is_survey", "enable", "true");
    // The conditions are evaluated again on each update, so the changed property takes effect here
    // and not at the moment it is set.
    manager_.update(0.01f);
    EXPECT_FALSE(button_spot.button().is_visible());
    EXPECT_FALSE(button_spot.image());
    set_property(std::string(kButton) + "/conditions/is_survey", "enable", "false");
    manager_.update(0.01f);
    EXPECT_TRUE(button_spot.button().is_visible()) << "shown at the next update once they hold";

    // Fading out: the button takes no clicks and the spot draws its picture instead.
    button_spot.fade_alpha(1.0f, 0.0f, 1.0f);
    // Half-way through a one-second fade: the spot is no longer fully shown, so the button gives
    // way to a picture of its own size at the same place.
    manager_.update(0.5f);
    EXPECT_FALSE(button_spot.button().is_visible());
    ASSERT_TRUE(button_spot.image());
    EXPECT_EQ(button_spot.image()->GetWidth(), 80);
    EXPECT_EQ(button_spot.position(), Point(40, 30));
}

TEST_F(DialogPageStringButtonSpotTest, AClickMovesOnFirstThenRunsTheActionsThatHold) {
    EXPECT_EQ(page_index(), 0);
    // The click destroys the page, the spot and the button whose handler runs.
    spot().button().set_selected(true);
    EXPECT_EQ(screen_.moves, 1);
    // Page indexes count from 0, so "page 1" is the second page: the move came before the action.
    // "blocked" is missing because its condition failed.
    EXPECT_EQ(journal_, std::vector<std::string>{"custom reward with the dialog on page 1"});
}

TEST_F(DialogPageStringButtonSpotTest, AClickOnTheLastPageRunsItsActionsAfterTheDialogIsGone) {
    // The open dialog was built with two pages, so it is cleared and pushed again for the new
    // count to be read.
    set_property(kButtonDialog, "pages_count", "1");
    manager_.clear();
    manager_.push_dialog(resources_, nullptr, kButtonDialog, quill::kestrel::kCommonPropertyManagerId);
    manager_.update(0.0f);
    manager_.update(0.0f);
    spot().button().set_selected(true);
    manager_.update(0.0f);
    EXPECT_FALSE(manager_.dialog_control());
    // The action still reaches the game although the dialog that listed it no longer exists.
    EXPECT_EQ(journal_, std::vector<std::string>{"custom reward with the dialog gone"});
}

constexpr char kAnimationSpot[] = "root/dialogs/anim/page_1/sv_animation";

// A 10 x 10 quad at (0, 0) of its own space that travels 40 pixels to the right in 4 seconds.
class SVDialogPageAnimation3dSpotTest : public dialog_test::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // At time 0 and position (100, 50) the quad covers x 100 to 109 and y 50 to 59, and it
        // moves 10 pixels a second.
        resources_->animations["data/anim.a3d"] = hud_test::quad_animation(0, 0, 10, 10, 0xFFFF0000u, 40);
        set_property(kAnimationSpot, "animation", "data/anim.a3d");
        set_property(kAnimationSpot, "position", "100; 50");
    }
    std::unique_ptr<SVDialogPageAnimation3dSpot> make() {
        return std::make_unique<SVDialogPageAnimation3dSpot>(resources_, &owner_, kAnimationSpot,
                                                             quill::kestrel::kCommonPropertyManagerId);
    }
    // Draws on a fresh, empty canvas each time, so a pixel of 0 means that nothing was drawn
    // there. The drawing also loads the animation if the spot has none yet.
    std::uint32_t drawn_at(SVDialogPageAnimation3dSpot& spot, int x, int y) {
        Brio::MemoryImage canvas;
        fill_canvas(canvas, 200, 100, 0u);
        Brio::Graphics g(&canvas);
        spot.draw(g);
        return pixel_of(canvas, x, y);
    }
    farm_test::InstalledThreadResources installed_;
};

TEST_F(SVDialogPageAnimation3dSpotTest, SetTimeJumpsToThatFrameAndTheAlphaTintsIt) {
    const auto spot = make();
    // Creating the spot only puts in a request for the file; the animation itself is still absent,
    // as checked below.
    EXPECT_EQ(installed_.take_requests(), "data/anim.a3d 4 4\n") << "marked to go first";
    EXPECT_FALSE(spot->draw_under_anim());
    Action set_time("set_time");
    set_time.set_param("time", 2.5f);
    spot->apply_command(set_time);
    EXPECT_FALSE(spot->animation()) << "nothing plays before it is loaded";
    // The first drawing loads the animation and shows the quad at its starting place, so the time
    // set before loading was not kept.
    EXPECT_NE(drawn_at(*spot, 105, 55), 0u);
    // Loading also writes the animation's size back to the spot's node, which had no dimensions
    // before.
    EXPECT_EQ(property(kAnimationSpot, "dimensions"), "10; 10");
    // The same command works now: 2.5 s x 10 pixels moves the quad to x 125 to 134, which leaves
    // 105 and covers 130.
    spot->apply_command(set_time);
    EXPECT_EQ(drawn_at(*spot, 105, 55), 0u) << "moved 25 pixels by 2.5 s";
    EXPECT_NE(drawn_at(*spot, 130, 55), 0u);
    spot->update(0.0f);
    EXPECT_FLOAT_EQ(spot->time(), 2.5f);

    spot->set_alpha(0.5f);
    // Drawn for its effect only: the alpha reaches the animation's colour when the spot is drawn,
    // and 0.5 x 255 rounds to 128.
    drawn_at(*spot, 0, 0);
    EXPECT_EQ(spot->animation()->color().GetAlpha(), 128);
    // Hits follow the moved quad and not the place where the animation started.
    EXPECT_TRUE(spot->contains(Point(130, 55)));
    EXPECT_FALSE(spot->contains(Point(105, 55)));

    spot->set_alpha(0.0f);
    spot->update(1.0f);
    EXPECT_FLOAT_EQ(spot->time(), 2.5f) << "a spot at alpha 0 stands still";
    EXPECT_EQ(drawn_at(*spot, 130, 55), 0u);
}

TEST_F(SVDialogPageAnimation3dSpotTest, WithoutAnAnimationNothingDrawsOrHitsAndItIsAskedForAgain) {
    set_property(kAnimationSpot, "animation", "data/missing.a3d");
    const auto spot = make();
    // A failed load leaves the spot without an animation, and drawing it then does nothing.
    EXPECT_EQ(drawn_at(*spot, 105, 55), 0u);
    EXPECT_FALSE(spot->contains(Point(105, 55)));
    Action set_time("set_time");
    set_time.set_param("time", 1.0f);
    spot->apply_command(set_time);
    resources_->animations["data/missing.a3d"] = hud_test::quad_animation(0, 0, 10, 10, 0xFFFF0000u);
    // The file has become available in the meantime, and this drawing asks for it again. The
    // earlier failure is not remembered.
    EXPECT_NE(drawn_at(*spot, 105, 55), 0u);
    // The set_time sent while there was no animation is not made up for: it starts from 0, not
    // from 1.
    EXPECT_FLOAT_EQ(spot->animation()->time(), 0.0f);
}

}  // namespace
}  // namespace sun_vale

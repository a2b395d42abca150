// The buttons balloon and its buttons: placement node, order, layout and width, what a click
// sends, auto-apply, the image or live buttons by alpha, and the task conditions relative to the
// dialog's quest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "farm/dialogs/dialog_page_buttons_baloon_spot.h"
#include "farm/rules/conditions/condition_evaluator.h"
#include "farm/rules/game.h"
#include "farm/towns/sv_quest_actions.h"
#include "farm/towns/town.h"
#include "framework/graphics/memory_image.h"
#include "game_base/gui/button_with_spots.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/quests/properties_base_quest.h"
#include "game_base/quests/properties_quest_manager.h"
#include "game_base/quests/properties_quests_actions_dispatcher.h"
#include "kestrel/gui/text/text_spot_prop.h"
#include "person_dialog_fixtures.h"

namespace {

namespace buttons_action_names = quill::kestrel_game::logic::action_names;
namespace pq = quill::kestrel::properties_quests;
using person_dialog_test::Dimensions;
using person_dialog_test::Point;
using quill::kestrel_game::logic::Action;
using quill::kestrel_game::logic::ActionList;
using sun_vale::DialogPageButtonsBaloonSpot;

constexpr char kButtonsSpot[] = "root/dialogs/ask/page_1/buttons_baloon";
// A button without a "button_style" uses this node itself; a named style is a child of it, such as
// ".../button_style/wide".
constexpr char kStyles[] = "root/common/buttons_dialog/button_style";

// Node numbers start at 1 while caption keys start at 0, so button.1 shows the text "@button_0".
std::string button_node(int n) { return std::string(kButtonsSpot) + "/buttons/button." + std::to_string(n); }

// The script actions of a list: one record per entry that is not a quest kind.
void read_script_entries(const std::string& text, const std::string&, const std::string&, ActionList& out) {
    out.clear();
    std::vector<std::string> entries;
    // The prefix test below needs entries without the blank that follows a semicolon: "reward;
    // set_this_quest_status" must leave only "reward" here, as the other entry is left to the
    // quest action reader.
    sun_vale::split_semicolon_list(entries, text.c_str());
    for (const std::string& entry : entries)
        if (entry.rfind("set_", 0) != 0) out.push_back(Action(entry));
}

// Sets up a balloon with three buttons and writes down each outgoing action as a line of text in
// sent_, so that tests can compare both the kind and the order of what was sent.
class ButtonsBaloonTest : public person_dialog_test::PersonDialogTest {
protected:
    ButtonsBaloonTest() {
        set("root/common/tooltips/say_baloon", "frame_image", "");
        set(kButtonsSpot, "font", "fixed", quill::kestrel::kLangPropertyManagerId);
        set(kButtonsSpot, "button_count", "3");
        set(kButtonsSpot, "min_width", "100");
        set(kButtonsSpot, "max_width", "300");
        // The doubled backslash puts a literal \n into the text, which the text spot breaks into
        // four lines. They are 40 high in total, the offset at which the first button is expected.
        set_text("root/dialogs/ask/page_1/@caption", u"a\\nb\\nc\\nd");
        for (int n = 0; n < 3; ++n)
            set_text("root/dialogs/ask/page_1/@button_" + std::to_string(n), u"answer " + std::u16string(1, u'1' + n));
        // The handler is chosen by action name alone and the cast is unchecked, so whatever is
        // dispatched under this name must be an ActionMessage.
        game_->action_dispatcher().connect(buttons_action_names::custom_action, [this](const auto& message) {
            sent_.push_back("custom " +
                            static_cast<const quill::kestrel_game::logic::ActionMessage&>(message).action.name());
        });
        game_->action_dispatcher().connect(
            buttons_action_names::properties_quest_custom_action, [this](const auto& message) {
                const auto& quest_message = static_cast<const pq::PropertiesQuestActionMessage&>(message);
                // The message does not keep its quest alive, so the quest is locked before its
                // path is read; one that is gone is recorded as "none".
                const auto quest = quest_message.quest.lock();
                sent_.push_back("quest " + quest_message.action.name() + " at " +
                                quest_message.action.params().at("location") + " on " +
                                (quest ? quest->path() : "none"));
            });
    }
    // The default path "main" is the quest the shared fixture gives the town. The spot holds
    // pointers to members of the fixture, so it must be released before the fixture is.
    std::unique_ptr<DialogPageButtonsBaloonSpot> make(const std::string& quest_path = "main") {
        return std::make_unique<DialogPageButtonsBaloonSpot>(
            resources_, &owner_, kButtonsSpot, quill::kestrel::kCommonPropertyManagerId, false, read_script_entries,
            sun_vale::read_quest_actions, game_.get(), &screen_, quest_path);
    }
    // The button's condition "is_survey" fails (survey mode is off).
    static void hide_by_condition(int n) {
        set(button_node(n) + "/conditions", "conditions", "is_survey");
        set(button_node(n) + "/conditions/is_survey", "enable", "true");
    }
    // Gives the node names in display order. sizeof counts the terminating zero, so adding 8 skips
    // the 9 characters of "/buttons/" and leaves, for example, "button.2".
    static std::vector<std::string> order(const DialogPageButtonsBaloonSpot& spot) {
        std::vector<std::string> out;
        for (const auto& record : spot.buttons())
            out.push_back(record->button_holder->name().substr(sizeof(kButtonsSpot) + 8));
        return out;
    }

    // Registers itself as the source of buttons when constructed, so it has to exist before a test
    // makes a spot.
    person_dialog_test::PlainDialogViews views_;
    person_dialog_test::PageRequests screen_;
    std::vector<std::string> sent_;
};

TEST_F(ButtonsBaloonTest, SortIndicesOrderTheButtonsWhileCaptionsFollowTheNodeNumbers) {
    set(button_node(1), "sort_index", "2");
    set(button_node(2), "sort_index", "0");
    set(button_node(3), "sort_index", "1");
    const auto spot = make();
    EXPECT_EQ(order(*spot), (std::vector<std::string>{"button.2", "button.3", "button.1"}));
    // Captions belong to the node and not to the position: button.2 is on top but keeps
    // "@button_1".
    EXPECT_EQ(spot->buttons()[0]->caption_path, "root/dialogs/ask/page_1/@button_1");
    EXPECT_EQ(spot->buttons()[2]->caption_path, "root/dialogs/ask/page_1/@button_0");
    ASSERT_GE(views_.made.size(), 3u);
    // Buttons are made in node order and sorted afterwards, so the third from the end is button.1,
    // although it is displayed last. Counting from the end ignores buttons from any earlier build.
    EXPECT_EQ(views_.made[views_.made.size() - 3].caption, u"answer 1");
    EXPECT_EQ(views_.made.back().style, kStyles);

    // The text takes 40 and each button 30, so the buttons stand at 40, 70 and 100.
    EXPECT_EQ(spot->buttons()[0]->button->position().y, 40);
    EXPECT_EQ(spot->buttons()[2]->button->position().y, 100);
    set(button_node(1), "sort_index", "-1");
    // The indices are now -1, 0 and 1. The existing spot sorts and lays out its buttons again
    // without an update.
    EXPECT_EQ(order(*spot), (std::vector<std::string>{"button.1", "button.2", "button.3"}));
    EXPECT_EQ(spot->buttons()[0]->button->position().y, 40) << "laid out again under the text";
}

TEST_F(ButtonsBaloonTest, HiddenButtonsTakeNoSpaceAndTheWidthIsClampedToTheMaximum) {
    // The condition must be in place before the spot is made, as it is tested only while the
    // buttons are built.
    hide_by_condition(2);
    const auto spot = make();
    ASSERT_TRUE(spot->buttons_container());
    EXPECT_EQ(spot->text_spot().dimensions().height, 40);
    // The height is 40 for the text plus 2 * 30 for the visible buttons.
    EXPECT_EQ(spot->buttons_container()->dimensions(), Dimensions(100, 100)) << "text and two buttons";
    EXPECT_FALSE(spot->buttons()[1]->button->is_visible());
    EXPECT_EQ(spot->buttons()[0]->button->position().y, 40);
    // The hidden button keeps its record, so index 2 is still button.3, but it moves up to 40 + 30
    // = 70.
    EXPECT_EQ(spot->buttons()[2]->button->position().y, 70);
    set(button_node(2) + "/conditions/is_survey", "enable", "false");
    spot->update(0.1f);
    EXPECT_FALSE(spot->buttons()[1]->button->is_visible()) << "conditions are tested when the buttons are built";

    set_text("root/dialogs/ask/page_1/@caption", std::u16string(30, u'x'));
    set(std::string(kStyles) + "/wide", "size", "260; 30");
    set(std::string(kStyles) + "/narrow", "size", "101; 30");
    set(button_node(1), "button_style", "wide");
    set(button_node(3), "button_style", "narrow");
    set(kButtonsSpot, "min_width", "200");
    set(kButtonsSpot, "max_width", "240");
    // The widest part is the 260 button, more than the 120 of the text and the minimum of 200, so
    // the width is cut to the maximum of 240.
    const auto clamped = make();
    EXPECT_EQ(clamped->text_spot().text_dimensions().width, 120);
    EXPECT_EQ(clamped->buttons_container()->dimensions().width, 240);
    // The narrow button is centred: (240 - 101) / 2 is 69.5 and the expected place is 70. Integer
    // division of the difference would give 69, so the order of the halving matters.
    EXPECT_EQ(clamped->buttons()[2]->button->position().x, 70);
}

TEST_F(ButtonsBaloonTest, APersonsPlacementNodeAndAFixedWidthWithoutMaxWidth) {
    const std::string anchors = "root/common/locations/location_2/baloons_persons_buttons/p";
    set(anchors, "min_width", "150");
    // The placement path contains the game's current location, so it has to change before the spot
    // is made.
    game_->set_location("location_2");
    set(kButtonsSpot, "person", "p");
    const auto spot = make();
    EXPECT_EQ(spot->placement_path(), anchors);
    EXPECT_EQ(spot->min_width(), 150);
    // The person's node has no maximum, so its minimum of 150 serves as both limits. The 100 and
    // 300 on the balloon's own node no longer apply.
    EXPECT_EQ(spot->max_width(), 150);
    EXPECT_EQ(spot->buttons_container()->dimensions().width, 150);
}

TEST_F(ButtonsBaloonTest, QuestActionsGoToTheDialogsQuestAndScriptActionsGoAsCustomActions) {
    set(button_node(1), "sort_index", "2");
    set(button_node(2), "sort_index", "0");
    set(button_node(2) + "/actions", "actions", "reward; set_this_quest_status");
    set(button_node(2) + "/actions/set_this_quest_status", "quest_status", "quest_status_done");
    set(button_node(3) + "/actions", "actions", "wave");
    set(button_node(3), "sort_index", "1");
    set(button_node(3), "can_skip_dialog", "false");
    const auto spot = make();
    // Selecting the button works as a click: its actions go out at once, script actions before
    // quest actions, without waiting for an update.
    spot->buttons()[0]->button->set_selected(true);
    EXPECT_EQ(sent_, (std::vector<std::string>{"custom reward", "quest set_this_quest_status at location_1 on main"}))
        << "the top button is button.2";
    EXPECT_EQ(game_->current_town()->quest_manager()->quest_by_path("main")->status(), pq::QuestStatus::done);
    EXPECT_TRUE(spot->next_page_requested());
    // The click only sets a flag; the update passes it to the screen as a single request.
    spot->update(0.0f);
    EXPECT_EQ(screen_.requests, 1);

    sent_.clear();
    // The index is a position in display order, so 1 means button.3. Its "can_skip_dialog" is
    // false, so the action is sent but the next update asks for no page.
    spot->click_button(1);
    spot->update(0.0f);
    EXPECT_EQ(sent_, std::vector<std::string>{"custom wave"});
    EXPECT_EQ(screen_.requests, 1) << "button.3 stays on the page";
    // There are only three buttons; an index out of range is ignored and sends nothing.
    spot->click_button(7);
    EXPECT_EQ(sent_.size(), 1u);
}

TEST_F(ButtonsBaloonTest, OnlyOneHoldingAutoApplyButtonIsAppliedForThePlayer) {
    set(button_node(1), "auto_apply", "true");
    set(button_node(3), "auto_apply", "true");
    // Two buttons qualify, so neither is chosen and the index is -1.
    EXPECT_FALSE(make()->has_single_auto_apply_button());
    EXPECT_EQ(make()->auto_apply_button_index(), -1);
    // With button.1 hidden only button.3 still counts. Its sort index of -1 puts it first, and the
    // result is that position, 0, not its node number.
    hide_by_condition(1);
    set(button_node(3), "sort_index", "-1");
    EXPECT_TRUE(make()->has_single_auto_apply_button());
    EXPECT_EQ(make()->auto_apply_button_index(), 0);
}

TEST_F(ButtonsBaloonTest, AQuestPathTheTownLacksHidesEveryButton) {
    set(button_node(1), "auto_apply", "true");
    // The quest is looked up by path, and without it no button holds, whatever its own conditions
    // say. Only the text's height of 40 remains, and a hidden auto-apply button does not count.
    const auto spot = make("nowhere");
    for (const auto& record : spot->buttons()) EXPECT_FALSE(record->button->is_visible());
    EXPECT_EQ(spot->buttons_container()->dimensions().height, 40);
    EXPECT_EQ(spot->auto_apply_button_index(), -1);
}

TEST_F(ButtonsBaloonTest, WhileFadingTheButtonsArePixelsOfTheBalloonAndFullyShownTheyAreLive) {
    set(kButtonsSpot, "button_count", "0");
    const auto spot = make();
    // The switch between picture and live controls is made in update(), so each change of alpha is
    // followed by one, even with no time passing.
    spot->set_alpha(0.5f);
    spot->update(0.0f);
    EXPECT_FALSE(spot->buttons_container()->is_visible());
    ASSERT_TRUE(spot->balloon_image());
    spot->set_alpha(1.0f);
    spot->update(0.0f);
    EXPECT_TRUE(spot->buttons_container()->is_visible());
    // The live buttons are hosted by the owner control, not by the spot, so they get their input
    // through the control tree.
    EXPECT_EQ(spot->buttons_container()->parent(), &owner_);
    set("root/common/tooltips/say_baloon", "frame_image", "");
    set(kButtonsSpot, "tooltip_base", "");
    EXPECT_FALSE(spot->balloon_image());
    // Hit testing depends on the balloon image: once there is none, the point is not inside the
    // spot.
    EXPECT_FALSE(spot->contains(Point(0, 0)));
}

TEST_F(ButtonsBaloonTest, InDesignModeTheCaptionIsEditedInPlace) {
    // Built directly because make() passes false for the design mode argument.
    DialogPageButtonsBaloonSpot spot(resources_, &owner_, kButtonsSpot, quill::kestrel::kCommonPropertyManagerId, true,
                                     read_script_entries, sun_vale::read_quest_actions, game_.get(), &screen_, "main");
    ASSERT_TRUE(spot.text_overlay());
    EXPECT_EQ(spot.text_overlay()->text_key(), "root/dialogs/ask/page_1/@caption");
    // The edit is made in the overlay's own text spot and has to reach the balloon's text without
    // an update.
    spot.text_overlay()->text_spot()->set_text(u"edited");
    ASSERT_TRUE(spot.balloon_image());
    EXPECT_EQ(spot.text_spot().text(), u"edited");
}

TEST_F(ButtonsBaloonTest, TaskConditionsNameTasksBelowTheQuest) {
    auto* main = game_->current_town()->quest_manager()->quest_by_path("main");
    ASSERT_NE(main, nullptr);
    Action start("start_task");
    start.set_param("name", "gather");
    start.set_param("location", "location_1");
    // Dispatching the action creates the task below the quest given with the message, so "gather"
    // gets the path "main/gather".
    game_->action_dispatcher().dispatch(pq::PropertiesQuestActionMessage(start, *main));
    ASSERT_NE(game_->current_town()->tasks().task_by_path("main/gather"), nullptr);
    // Builds a block of one condition. The kind is also the name of the child node under
    // "root/gates" that holds its parameters, so kinds with different suffixes do not overwrite
    // each other.
    const auto record = [](const std::string& kind, const std::string& task) {
        set("root/gates/" + kind, "name", task);
        Action block;
        block.set_param("conditions", kind);
        block.set_param("conditions_prop_base", "root/gates");
        block.set_param("property_manager_id", quill::kestrel::kCommonPropertyManagerId);
        return block;
    };
    // A block without conditions still requires the quest to exist, so the answer differs between
    // "main" and "nowhere".
    EXPECT_TRUE(sun_vale::utils::try_task_condition(Action(), *game_, "main"));
    EXPECT_FALSE(sun_vale::utils::try_task_condition(Action(), *game_, "nowhere"));
    // The condition names just "gather"; it is resolved below the quest path to "main/gather".
    EXPECT_TRUE(sun_vale::utils::try_task_condition(record("can_complete_task", "gather"), *game_, "main"));
    EXPECT_FALSE(sun_vale::utils::try_task_condition(record("cant_complete_task", "gather"), *game_, "main"));
    // The number at the end only tells apart several conditions of one kind and does not change
    // how the kind is evaluated.
    EXPECT_FALSE(sun_vale::utils::try_task_condition(record("cant_complete_task_1", "missing"), *game_, "main"))
        << "a missing task fails the negated kind too";
    EXPECT_TRUE(sun_vale::utils::try_task_condition(record("can_complete_task_2", ""), *game_, "main"));
    // The same block failed above in the task evaluator, so a caller that has to respect task
    // conditions needs both checks.
    EXPECT_TRUE(sun_vale::utils::try_condition(record("cant_complete_task", "gather"), *game_))
        << "the plain evaluator lets the task kinds pass";
}

}  // namespace

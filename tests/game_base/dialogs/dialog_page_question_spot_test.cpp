// Question spots: the answers that pass their conditions, laid out below the balloon text,
// hovered, chosen through the dispatcher and drawn with the spot's opacity.
#include "game_base/dialogs/dialog_page_question_spot.h"

#include <gtest/gtest.h>

#include "dialog_fixtures.h"

namespace quill::kestrel_game::gui {
namespace {

using dialog_test::solid_picture;

constexpr char kQuestionNode[] = "root/d/page_1/question";

class DialogPageQuestionSpotTest : public dialog_test::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        resources_->images["frame"] = solid_picture(8, 8, 0xFFC0C0C0u);
        // This frame is the one tooltip_base names below, and it supplies the paddings of 3 that
        // the size checks count on.
        set_frame("root/common/tooltips/q", "frame", "2", "3");
        set_property(kQuestionNode, "tooltip_base", "root/common/tooltips/q");
        set_property(kQuestionNode, "text_key", "root/dialogs/d/q/@text");
        set_property(kQuestionNode, "min_width", "30");
        set_property(kQuestionNode, "position", "100; 100");
        set_property(kQuestionNode, "dimensions", "10; 10");
        set_property(kQuestionNode, "answers", "yes; no; maybe");
        set_property(kQuestionNode, "lines_offset", "2");
        // Only "yes" gets an action text. The reader in make() turns an empty text into an empty
        // list, so "no" can be hovered but has no action to run.
        set_property(std::string(kQuestionNode) + "/actions/yes", "actions", "accept");
        // Fonts and colours are stored under the language property manager, unlike the layout
        // values above. Written under the common one, they would not be where this set-up expects
        // the spot to look.
        set_property(kQuestionNode, "font", "fixed", kestrel::kLangPropertyManagerId);
        const std::string states = std::string(kQuestionNode) + "/answer_states/";
        set_property(states + "normal", "font", "fixed", kestrel::kLangPropertyManagerId);
        set_property(states + "normal", "color", "0; 0; 0", kestrel::kLangPropertyManagerId);
        set_property(states + "active", "font", "fixed", kestrel::kLangPropertyManagerId);
        set_property(states + "active", "color", "255; 0; 0", kestrel::kLangPropertyManagerId);
        set_text("root/dialogs/d/q/@text", u"Q");
        set_text("root/dialogs/d/q/answers/@yes", u"Yes!");
        set_text("root/dialogs/d/q/answers/@no", u"No");
        // The condition is keyed by the answer's own action node plus "/active". It is set here
        // because the answers are filtered when the spot is made.
        dispatcher_->conditions[std::string(kQuestionNode) + "/actions/maybe/active"] = false;
    }
    std::unique_ptr<DialogPageQuestionSpot> make() {
        // Each action list text becomes one action of that name; the node is kept in "node".
        const logic::ActionListReader reader = [](const std::string& text, const std::string& node, const std::string&,
                                                  logic::ActionList& out) {
            // The list is emptied first, so reading into a list that is already filled replaces
            // its actions instead of adding to them.
            out.clear();
            if (text.empty()) return;
            out.emplace_back(text);
            out.back().set_param("node", node);
        };
        return std::make_unique<DialogPageQuestionSpot>(resources_, dispatcher_, reader, &owner_, kQuestionNode,
                                                        kestrel::kCommonPropertyManagerId, false);
    }
    // A member initializer runs before SetUp, so the conditions can be filled there and the spot
    // made later shares the same recorder.
    boost::shared_ptr<dialog_test::RecordingDispatcher> dispatcher_ =
        boost::make_shared<dialog_test::RecordingDispatcher>();
};

TEST_F(DialogPageQuestionSpotTest, AvailableAnswersStackBelowTheTextInsideTheBalloon) {
    const auto spot = make();
    ASSERT_EQ(spot->answers().size(), 2u) << "the answer whose condition fails is left out";
    EXPECT_EQ(spot->answers()[0]->name, "yes");
    EXPECT_EQ(spot->answers()[1]->text, u"No");
    EXPECT_EQ(spot->answers_text_key_base(), "root/dialogs/d/q/answers");
    // Rendering comes before the size and the answer boxes are read, here and in the other tests,
    // since the layout is worked out with it.
    ASSERT_TRUE(spot->rendered_image());
    // The 30 x 10 text and 22 pixels of answers inside paddings of 3.
    EXPECT_EQ(spot->balloon_size(), (DialogPageBaloonSpot::Dimensions{36, 38}));
    const auto first = spot->answer_rect(0);
    const auto second = spot->answer_rect(1);
    // The numbers add up from (105, 105), the middle of the 10 x 10 box at (100, 100): x is 105 +
    // 3 + (30 - 16) / 2 = 115 and y is 105 + 3 + 10 = 118.
    EXPECT_EQ(first, DialogPageQuestionSpot::Box(Point(115, 118), 16, 10)) << "centred under the text";
    EXPECT_EQ(second.min_y - first.min_y, 10 + 2) << "one font height and the line offset lower";
    // "No" is 8 wide, half of "Yes!", so it starts at 105 + 3 + (30 - 8) / 2 = 119.
    EXPECT_EQ(second.min_x, 119);
    // An index past the last answer gives an empty box instead of failing.
    EXPECT_EQ(spot->answer_rect(2), DialogPageQuestionSpot::Box());

    // Later changes of the condition bring nothing back until the list is read again.
    dispatcher_->conditions.clear();
    spot->rendered_image();
    EXPECT_EQ(spot->answers().size(), 2u);
}

TEST_F(DialogPageQuestionSpotTest, AClickChoosesTheAnswerHoveredAtTheLastMoveAndNothingOnceItWasLeft) {
    const auto spot = make();
    spot->rendered_image();
    EXPECT_FALSE(spot->on_cursor_move(Point(116, 120))) << "moves are never claimed";
    ASSERT_TRUE(spot->hovered_answer());
    // State 1 is the active look and 0 the normal one, matching the two answer_states nodes.
    EXPECT_EQ(spot->answers()[0]->state, 1);
    EXPECT_TRUE(spot->on_select_press(Point(0, 0))) << "the press point itself is not tested";
    ASSERT_EQ(dispatcher_->dispatched.size(), 1u);
    ASSERT_EQ(dispatcher_->dispatched[0].size(), 1u);
    EXPECT_EQ(dispatcher_->dispatched[0][0].name(), "accept");
    EXPECT_EQ(dispatcher_->dispatched[0][0].params().at("node"), std::string(kQuestionNode) + "/actions/yes");

    // The second answer starts at y = 118 + 12 = 130, so this point is inside it. One move has to
    // reset the old answer as well as mark the new one.
    spot->on_cursor_move(Point(120, 131));
    EXPECT_EQ(spot->answers()[0]->state, 0);
    EXPECT_EQ(spot->answers()[1]->state, 1);
    spot->on_cursor_move(Point(0, 0));
    EXPECT_FALSE(spot->hovered_answer());
    EXPECT_EQ(spot->answers()[1]->state, 0);
    // The press is right on the second answer, but the last move left the answers. Without a new
    // move nothing is chosen and the count of dispatched lists stays at one.
    EXPECT_FALSE(spot->on_select_press(Point(120, 131)));
    EXPECT_EQ(dispatcher_->dispatched.size(), 1u);
}

TEST_F(DialogPageQuestionSpotTest, AnswersAreDrawnInTheirStateColourScaledByTheOpacity) {
    const auto spot = make();
    spot->rendered_image();
    spot->on_cursor_move(Point(120, 131));
    spot->set_alpha(0.5f);
    // Calls recorded while the balloon was rendered are dropped here. The two that follow are the
    // answers alone, which shows that draw does not write the balloon's text again.
    resources_->font.calls.clear();
    Brio::MemoryImage canvas;
    fill_canvas(canvas, 200, 200, 0u);
    Brio::Graphics g(&canvas);
    spot->draw(g);
    ASSERT_EQ(resources_->font.calls.size(), 2u);
    EXPECT_EQ(resources_->font.calls[0].text, u"Yes!");
    EXPECT_EQ(resources_->font.calls[0].color, Brio::Color(0, 0, 0, 128)) << "255 x 0.5 rounded away from zero";
    EXPECT_EQ(resources_->font.calls[0].y, 118 + 8) << "on the font's baseline";
    EXPECT_EQ(resources_->font.calls[1].color, Brio::Color(255, 0, 0, 128)) << "the hovered answer";

    spot->set_alpha(0.0f);
    resources_->font.calls.clear();
    spot->draw(g);
    // At zero opacity the text is skipped altogether, not drawn with a clear colour.
    EXPECT_TRUE(resources_->font.calls.empty());
}

TEST_F(DialogPageQuestionSpotTest, WithAButtonFaceEachAnswerIsAFramedBoxThatTakesClicksAroundItsText) {
    const std::string states = std::string(kQuestionNode) + "/answer_states/";
    // Both states get the same face, so an answer keeps its size and place when it becomes
    // hovered.
    for (const char* state : {"normal", "active"}) {
        set_property(states + state, "face_size", "40; 16", kestrel::kLangPropertyManagerId);
        set_property(states + state, "face_color", "0; 200; 0", kestrel::kLangPropertyManagerId);
        set_property(states + state, "frame_color", "0; 0; 255", kestrel::kLangPropertyManagerId);
    }
    const auto spot = make();
    spot->rendered_image();
    const auto first = spot->answer_rect(0);
    const auto second = spot->answer_rect(1);
    EXPECT_EQ(first.width(), 40);
    EXPECT_EQ(first.height(), 16);
    EXPECT_EQ(second.min_y - first.min_y, 16 + 2) << "one face height and the line offset lower";
    EXPECT_EQ(second.min_x, first.min_x) << "faces of one size stand in one column";
    EXPECT_GE(spot->balloon_size().width, 40 + 6) << "the balloon holds the faces";

    // The face's corner is far from the text, and still chooses the answer.
    spot->on_cursor_move(Point(first.min_x + 1, first.min_y + 1));
    ASSERT_TRUE(spot->hovered_answer());
    EXPECT_EQ(spot->hovered_answer()->name, "yes");

    // Moving away puts the first answer back to its normal state before its drawing is checked.
    spot->on_cursor_move(Point(0, 0));
    resources_->font.calls.clear();
    Brio::MemoryImage canvas;
    fill_canvas(canvas, 300, 300, 0u);
    Brio::Graphics g(&canvas);
    spot->draw(g);
    ASSERT_EQ(resources_->font.calls.size(), 2u);
    const int text_width = 16;  // "Yes!": four cells of the fixed font
    EXPECT_EQ(resources_->font.calls[0].x, first.min_x + (40 - text_width) / 2) << "centred on its face";
    // The 10 high line is centred in the 16 high face, 3 below its top, and the baseline lies
    // another 8 down.
    EXPECT_EQ(resources_->font.calls[0].y, first.min_y + (16 - 10) / 2 + 8);
    // The mask leaves the opacity out of the comparison. 200 is C8 in hex, and two pixels in from
    // the corner is already inside the frame line.
    EXPECT_EQ(pixel_of(canvas, first.min_x + 2, first.min_y + 2) & 0xFFFFFFu, 0x00C800u) << "the face";
    EXPECT_EQ(pixel_of(canvas, first.min_x, first.min_y + 8) & 0xFFFFFFu, 0x0000FFu) << "its frame";
}

TEST_F(DialogPageQuestionSpotTest, WithoutAnswersTheBalloonKeepsItsTextHeightAndAKeyWithoutAtGivesTheDefaultBase) {
    set_property(kQuestionNode, "answers", "");
    set_property(kQuestionNode, "text_key", "root/dialogs/plain");
    set_text("root/dialogs/plain", u"Q");
    const auto spot = make();
    EXPECT_TRUE(spot->answers().empty());
    EXPECT_EQ(spot->answers_text_key_base(), "root/dialogs/answers");
    spot->rendered_image();
    // With no answers there is no line offset either: the height is 10 + 2 x 3 = 16, and the width
    // stays at the minimum of 30 plus its paddings.
    EXPECT_EQ(spot->balloon_size(), (DialogPageBaloonSpot::Dimensions{36, 16}));
}

}  // namespace
}  // namespace quill::kestrel_game::gui

// The quest result page: the row of results with its captions, the balloon's placement and
// sides, the OK button that is live only once the page is fully shown, and the close request
// that moves the dialog on once.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "farm/app/installed_thread_resources.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/dialogs/dialog_views.h"
#include "farm/dialogs/quest_dialog_host.h"
#include "farm/dialogs/quest_result_control.h"
#include "farm/dialogs/sv_quest_results_dialog_spot.h"
#include "game_base/dialogs/dialog_fixtures.h"
#include "game_base/gui/button_with_spots.h"

namespace {

using Point = quill::math::Point2<int>;

// The spot takes its settings from this node; the child "/result_control" carries the items and
// slot size of the row.
constexpr char kResultSpot[] = "root/quests/q/dialogs/done/page_1/sv_quest_result_spot";
constexpr char kResultFrame[] = "root/frames/result";

// Buttons without spots, their captions kept.
class ResultPageViews : public sun_vale::DialogViews {
public:
    ResultPageViews() { sun_vale::set_dialog_views(this); }
    ~ResultPageViews() override { sun_vale::set_dialog_views(nullptr); }
    // The parent gets a raw pointer while the returned shared pointer owns the button, so the
    // caller must hold it for as long as the parent may use the child. The fixed size keeps the
    // button independent of any layout document.
    std::shared_ptr<quill::kestrel_game::gui::ButtonWithSpots> make_string_button(
        quill::kestrel::Control* parent, const std::string&, const std::string&,
        const std::u16string& caption) override {
        auto button = std::make_shared<quill::kestrel_game::gui::ButtonWithSpots>();
        button->set_dimensions({40, 20});
        if (parent) parent->add_child(button.get());
        shown_caption = caption;
        return button;
    }
    void set_caption(quill::kestrel_game::gui::ButtonWithSpots&, const std::u16string&) override {}
    std::u16string shown_caption;
};

// Since finished() stays false and no call changes the page, a spot keeps running after it has
// asked for the next one, and repeated requests show up in the counts.
class DialogScreenCounter : public sun_vale::QuestDialogHost {
public:
    void move_dialog_on() override { ++moved; }
    bool finished() const override { return false; }
    void request_next_page() override { ++requested; }
    void on_results_shown() override { ++shown; }
    int moved = 0;
    int requested = 0;
    int shown = 0;
};

class QuestResultsTest : public dialog_test::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // Must be in place before make_spot(), because the page hands the caption over when it has
        // its button made.
        set_text("root/button/ok/@label", u"OK");
    }
    // A destructor's body runs before the members are destroyed, so the resource manager is
    // released while threaded_ still exists.
    ~QuestResultsTest() override { sun_vale::SVResourceManager::release_instance(); }

    // One result slot of that size in a frame without borders or paddings.
    void one_result_balloon(const std::string& slot) {
        // With no borders or paddings the balloon is exactly as large as its single slot: "300;
        // 200" gives 300 x 200, and the expected positions can be worked out from that.
        set_frame(kResultFrame, "", "0", "0");
        set_property(kResultSpot, "tooltip_base", kResultFrame);
        set_property(std::string(kResultSpot) + "/result_control", "items", "coins");
        set_property(std::string(kResultSpot) + "/result_control", "slot_dimensions", slot);
    }
    std::unique_ptr<sun_vale::SVQuestResultsDialogSpot> make_spot() {
        return std::make_unique<sun_vale::SVQuestResultsDialogSpot>(resources_, &owner_, kResultSpot,
                                                                    quill::kestrel::kCommonPropertyManagerId, &screen_);
    }

    // Declared ahead of views_ and screen_, so it is built before them and destroyed after them.
    farm_test::InstalledThreadResources threaded_;
    ResultPageViews views_;
    DialogScreenCounter screen_;
};

TEST_F(QuestResultsTest, ResultsSkipEmptyNamesAndCaptionsFillTheirCount) {
    const std::string layout = "root/result_layout";
    // Four entries, but the blank one is dropped. No slot_dimensions are set, and each result then
    // takes 200 x 150, so the row is 3 * 200 = 600 wide.
    set_property(layout, "items", "coins; ; star; plain");
    // "coins" has no text_path and still gets a caption, found through its own name; "star" and
    // "plain" have to point at the same text.
    set_property(layout + "/coins", "count", "3");
    set_property(layout + "/star", "text_path", "root/common/result_quests_names/@coins");
    set_property(layout + "/plain", "text_path", "root/common/result_quests_names/@coins");
    set_text("root/common/result_quests_names/@coins", u"Got %count% coins");
    sun_vale::QuestResultControl control(layout, quill::kestrel::kCommonPropertyManagerId);
    ASSERT_EQ(control.results().size(), 3u);
    EXPECT_EQ(control.results()[0]->name, "coins");
    EXPECT_EQ(control.results()[1]->name, "star");
    EXPECT_EQ(control.dimensions(), (quill::kestrel::Control::Dimensions{600, 150}));

    // "star" has no count in the document, so the 7 can come only from this call.
    control.set_count("star", 7);
    EXPECT_EQ(control.caption(*control.results()[0]), u"Got 3 coins");
    EXPECT_EQ(control.caption(*control.results()[1]), u"Got 7 coins");
    EXPECT_EQ(control.caption(*control.results()[2]), u"Got coins") << "no count at all, and no raw key";

    set_property(layout, "items", "coins; ; star");
    // The changed list is read again here: two results remain, 2 * 200 = 400.
    control.fit_size();
    EXPECT_EQ(control.dimensions(), (quill::kestrel::Control::Dimensions{400, 150})) << "a designer edit";
}

TEST_F(QuestResultsTest, TheBalloonHangsFromItsPointerAndMovesToTheCentre) {
    one_result_balloon("300; 200");
    set_property(kResultSpot, "pointer_offset", "20; 30");
    const auto spot = make_spot();
    spot->render();
    ASSERT_EQ(spot->balloon_size(), (sun_vale::SVQuestResultsDialogSpot::Dimensions{300, 200}));
    // The anchor's centre is (500, 400). Taking off the pointer offset (20, 30) gives the
    // balloon's top left corner, (480, 370).
    spot->set_anchor(Point(490, 390), {20, 20});
    EXPECT_EQ(spot->position(), Point(480, 370));

    set_property(kResultSpot, "flip_horizontal", "true");
    set_property(kResultSpot, "flip_vertical", "true");
    // Flipping mirrors the pointer inside the balloon, to (300 - 20, 200 - 30) = (280, 170), so
    // the corner moves to (500 - 280, 400 - 170) = (220, 230).
    spot->place_balloon();
    EXPECT_EQ(spot->position(), Point(220, 230));

    set_property(kResultSpot, "pointer_offset", "0; 0");
    // The balloon is centred, not the anchor. With both flips on and no offset the pointer is the
    // lower right corner, so an anchor at (662, 484) puts the 300 x 200 balloon's centre at (512,
    // 384), the middle of a 1024 x 768 view.
    spot->on_command(quill::kestrel_game::logic::Action("move_to_center"));
    const auto& anchor = spot->editing_spot();
    EXPECT_EQ(Point(anchor.left() + anchor.dimensions().width / 2, anchor.top() + anchor.dimensions().height / 2),
              Point(662, 484));
    EXPECT_TRUE(spot->flip_horizontal()) << "room on both sides: the side stays";
}

TEST_F(QuestResultsTest, TheOkButtonIsLiveOnlyAtFullAlphaAndAClickMovesOnOnce) {
    one_result_balloon("100; 50");
    const auto spot = make_spot();
    ASSERT_NE(spot->ok_button(), nullptr);
    EXPECT_EQ(views_.shown_caption, u"OK");
    Brio::MemoryImage canvas;
    canvas.Create(1024, 768);
    Brio::Graphics g(&canvas);
    // The button is checked after a draw at each alpha, since the page settles its visibility
    // while it is drawn.
    spot->set_alpha(0.5f);
    spot->draw(g);
    EXPECT_FALSE(spot->ok_button()->is_visible()) << "fading in";
    spot->set_alpha(1.0f);
    spot->draw(g);
    EXPECT_TRUE(spot->ok_button()->is_visible());

    // Selecting the button stands in for the click. The first update turns it into a request and
    // the second must not repeat it.
    spot->ok_button()->set_selected(true);
    spot->update(0.01f);
    spot->update(0.01f);
    EXPECT_EQ(screen_.requested, 1) << "a spot that lives on does not skip the later pages";
    // A press on the page itself is taken too and asks again at the next update, so one earlier
    // request does not block later ones.
    EXPECT_TRUE(spot->on_select_press(Point(5, 5)));
    spot->update(0.01f);
    EXPECT_EQ(screen_.requested, 2);
    EXPECT_EQ(screen_.moved, 0) << "never from inside the page's own update";
}

// The purse and the level box wait for the page that shows what the quest gave.
TEST_F(QuestResultsTest, TheScreenHearsOnceThatTheResultsShow) {
    one_result_balloon("100; 50");
    const auto spot = make_spot();
    spot->set_alpha(0.0f);
    spot->update(0.01f);
    EXPECT_EQ(screen_.shown, 0) << "not faded in yet";
    // Two updates with a visible page, at 0.3 and at 1.0, must still add up to a single call.
    spot->set_alpha(0.3f);
    spot->update(0.01f);
    spot->set_alpha(1.0f);
    spot->update(0.01f);
    EXPECT_EQ(screen_.shown, 1);
}

}  // namespace

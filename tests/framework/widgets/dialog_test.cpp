// The message dialog: button modes and results, layout, dragging limits, the modal wait, colours, drawing.
#include <gtest/gtest.h>

#include "framework/widgets/dialog.h"
#include "framework/widgets/dialog_button.h"
#include "framework/widgets/dialog_listener.h"
#include "widget_fixtures.h"

using namespace Brio;
using namespace Brio::test;

namespace {

// Builds message dialogs, adds them to a widget manager and checks their layout, results, colours
// and pixels. DialogLog records the button callbacks as text. DialogFixture installs a process
// host that carries this listener, and Make builds a dialog with id 7 and the block font. The
// dialog's buttons become its siblings in the manager, so several tests look at the manager's
// children and not just at the dialog.
class DialogLog : public DialogListener {
public:
    void DialogButtonPressed(int32_t dialogId, int32_t buttonId) override {
        calls.push_back("pressed " + std::to_string(dialogId) + " " + std::to_string(buttonId));
    }
    void DialogButtonClicked(int32_t dialogId, int32_t buttonId) override {
        calls.push_back("clicked " + std::to_string(dialogId) + " " + std::to_string(buttonId));
    }
    std::vector<std::string> calls;
};

// The process host hands new dialogs the listener, as the application does.
struct DialogFixture : ManagerFixture {
    DialogFixture() {
        // Set before a test creates a dialog, because new dialogs take their listener from the
        // process host.
        host.dialogListener = &listener;
        ImageHost::SetProcessHost(&host);
    }
    // The host is a member of the fixture, so the global pointer to it must be cleared before it
    // dies.
    ~DialogFixture() { ImageHost::SetProcessHost(nullptr); }
    std::unique_ptr<Dialog> Make(int32_t mode, Image* buttonImage = nullptr, const std::u16string& footer = u"") {
        auto d = std::make_unique<Dialog>(nullptr, buttonImage, 7, true, u"Head", u"Some lines", footer, mode);
        BlockFont font;
        d->SetHeaderFont(&font);
        d->SetLinesFont(&font);
        d->SetButtonFont(&font);
        return d;
    }
    DialogLog listener;
};

}  // namespace

TEST(Dialog, ButtonModesAndTheClickedResult) {
    DialogFixture f;
    auto yesNo = f.Make(Dialog::YesNo);
    // Stops the test here if the button is missing, since the lines below dereference it.
    ASSERT_NE(yesNo->noButton, nullptr);
    EXPECT_EQ(yesNo->yesButton->label, u"YES");
    EXPECT_EQ(yesNo->yesButton->id, 1000);
    EXPECT_EQ(yesNo->noButton->label, u"NO");
    EXPECT_EQ(yesNo->noButton->id, 1001);
    auto okCancel = f.Make(Dialog::OkCancel);
    EXPECT_EQ(okCancel->yesButton->label, u"OK");
    EXPECT_EQ(okCancel->noButton->label, u"CANCEL");
    auto single = f.Make(Dialog::FooterButton, nullptr, u"Go on");
    EXPECT_EQ(single->yesButton->label, u"Go on");
    EXPECT_EQ(single->noButton, nullptr);
    EXPECT_EQ(f.Make(Dialog::NoButtons)->yesButton, nullptr);

    // Two buttons side by side in the parent's coordinates, beside the dialog in the tree.
    yesNo->Resize(100, 50, 300, 200);
    f.manager.AddWidget(yesNo.get());
    // With 24 pixels at either side and a gap of 8, each button gets (300 - 48 - 8) / 2 = 122
    // pixels. The bottom edge, 226, is 24 above the dialog's own at 250.
    EXPECT_EQ(yesNo->yesButton->GetRect(), Rect(124, 202, 122, 24));
    EXPECT_EQ(yesNo->noButton->GetRect(), Rect(254, 202, 122, 24));
    EXPECT_EQ(yesNo->noButton->parent, &f.manager);
    // Falls inside the No button, which spans x 254..375 and y 202..225.
    f.manager.MouseDown(300, 210, 1);
    f.manager.MouseUp(300, 210, 1);
    EXPECT_EQ(yesNo->result, 1001);
    EXPECT_EQ(f.listener.calls, (std::vector<std::string>{"pressed 7 1001", "clicked 7 1001"}));

    // Bringing the dialog to the front brings its buttons in front of it.
    LoggingWidget other("other", nullptr, Rect(0, 0, 10, 10));
    f.manager.AddWidget(&other);
    f.manager.BringToFront(yesNo.get());
    const std::vector<Widget*> order(f.manager.children.begin(), f.manager.children.end());
    // Children are listed from back to front, so the buttons follow the dialog.
    EXPECT_EQ(order, (std::vector<Widget*>{&other, yesNo.get(), yesNo->noButton, yesNo->yesButton}));
    f.manager.RemoveWidget(yesNo.get());
    // Removing the dialog takes both buttons with it: four children become one.
    EXPECT_EQ(f.manager.children.size(), 1u);
    f.manager.RemoveWidget(&other);
}

TEST(Dialog, PreferredHeightCountsWhatIsShown) {
    DialogFixture f;
    Graphics measure;
    BlockFont font;
    measure.SetFont(&font);
    // The text area is 52 narrower than the dialog. The message has to be measured at that same
    // width, or it could wrap into a different number of lines.
    const int32_t message = measure.MeasureWrappedHeight(300 - 52, u"Some lines", 12);
    ASSERT_GT(message, 0);

    auto bare = std::make_unique<Dialog>(nullptr, nullptr, 1, false, u"", u"Some lines", u"", Dialog::NoButtons);
    bare->SetLinesFont(&font);
    // With no header, footer or buttons, the message and a fixed 48 remain.
    EXPECT_EQ(bare->GetPreferredHeight(300), 48 + message);
    // Header (12 high), the space after it, the message, the footer line (8 + 12), the buttons (8 + 24 + 8).
    auto full = f.Make(Dialog::YesNo, nullptr, u"foot");
    EXPECT_EQ(full->GetPreferredHeight(300), 48 + 12 + 10 + message + 8 + 12 + 8 + 32);
    // On the single button the footer is no line of its own.
    auto single = f.Make(Dialog::FooterButton, nullptr, u"foot");
    // Exactly 20 less than the two-button dialog above, the 8 + 12 of its footer line.
    EXPECT_EQ(single->GetPreferredHeight(300), 48 + 12 + 10 + message + 8 + 32);
}

TEST(Dialog, DraggingKeepsTheDialogAndItsGrabPointInside) {
    DialogFixture f;
    auto d = f.Make(Dialog::NoButtons);
    d->Resize(100, 100, 200, 100);
    f.manager.AddWidget(d.get());
    f.manager.MouseDown(110, 150, 1);  // grabbed 10 pixels from the left edge
    f.manager.MouseMove(-500, 150);
    // The dialog may go 8 pixels past the screen edge and no further, where following the pointer
    // would have put it at -510.
    EXPECT_EQ(d->x, -8);
    // The grab point moves from 10 to 8, which places it on screen column -8 + 8 = 0.
    EXPECT_EQ(d->dragX, 8);
    f.manager.MouseMove(5000, 5000);
    EXPECT_EQ(d->x, 800 - 200 + 8);
    EXPECT_EQ(d->y, 600 - 100 + 8);
    // 608 + 191 = 799, the last column. In the same way 508 + 91 = 599 is the last row.
    EXPECT_EQ(d->dragX, 191);
    EXPECT_EQ(d->dragY, 91);
    f.manager.MouseUp(5000, 5000, 1);
    EXPECT_FALSE(d->dragging);
    // The cursor changes once when the drag begins and once when it ends, not on each move.
    EXPECT_EQ(f.host.cursorIds, (std::vector<int32_t>{ImageHost::kCursorDragging, ImageHost::kCursorArrow}));
    f.manager.RemoveWidget(d.get());
}

TEST(Dialog, WaitForResultEndsOnAClickOrWhenTheDialogLeaves) {
    DialogFixture f;
    auto d = f.Make(Dialog::YesNo);
    d->Resize(100, 50, 300, 200);
    f.manager.AddWidget(d.get());
    // The host runs this on each pass of the modal loop, and returning true keeps the loop going.
    // On the third pass the dialog disappears without a click, so the wait has to end with no
    // result.
    f.host.step = [&] {
        if (f.host.steps == 3) f.manager.RemoveWidget(d.get());
        return true;
    };
    EXPECT_EQ(d->WaitForResult(false), Dialog::kNoResult);
    EXPECT_EQ(f.host.steps, 3);

    f.manager.AddWidget(d.get());
    f.host.steps = 0;
    f.host.step = [&] {
        // Calls the handler directly, which ends the wait just as a mouse click would.
        if (f.host.steps == 2) d->ButtonClicked(Dialog::kYesButtonId);
        return true;
    };
    EXPECT_EQ(d->WaitForResult(true), 1000);
    EXPECT_EQ(f.host.steps, 2);
    // Holds one entry: the wait with true killed dialog 7, while the earlier wait with false
    // killed nothing.
    EXPECT_EQ(f.host.killed, (std::vector<int32_t>{7}));

    // A loop that ends gives up the wait.
    d->result = Dialog::kNoResult;
    // With no step function the loop ends by itself. The old result was cleared first, because
    // 1000 would still be there from the wait before.
    f.host.step = nullptr;
    EXPECT_EQ(d->WaitForResult(false), Dialog::kNoResult);
    f.manager.RemoveWidget(d.get());
}

TEST(Dialog, ButtonColoursAreThisDialogsOwn) {
    DialogFixture f;
    auto plain = f.Make(Dialog::YesNo);
    EXPECT_EQ(plain->GetColor(Dialog::DialogButtonTextColor), Color(0, 0, 0));
    EXPECT_EQ(plain->yesButton->GetColor(ButtonWidget::LabelColor), Color(0, 0, 0));
    auto frame = MakeFilled(9, 9, 0xFF336699u);
    auto withImage = f.Make(Dialog::YesNo, frame.get());
    // Giving the dialog a button image changes the default text colour from black to white.
    EXPECT_EQ(withImage->GetColor(Dialog::DialogButtonTextColor), Color(255, 255, 255));
    EXPECT_EQ(withImage->GetColor(Dialog::DialogButtonHiliteColor), Color(255, 255, 255));
    // Taken from the height of the 9 x 9 image.
    EXPECT_EQ(withImage->buttonHeight, 9);
    withImage->SetColor(Dialog::DialogButtonHiliteColor, Color(1, 2, 3));
    // Setting the colour on the dialog also passes it on to its existing buttons.
    EXPECT_EQ(withImage->noButton->GetColor(ButtonWidget::HoverLabelColor), Color(1, 2, 3));
    // A dialog made afterwards still gets white, so the change above did not reach the shared
    // defaults.
    EXPECT_EQ(f.Make(Dialog::YesNo, frame.get())->GetColor(Dialog::DialogButtonHiliteColor), Color(255, 255, 255));
}

TEST(Dialog, DrawsAPlainPanelOrANineGridFrame) {
    DialogFixture f;
    auto d = std::make_unique<Dialog>(nullptr, nullptr, 1, false, u"", u"", u"", Dialog::NoButtons);
    d->Resize(0, 0, 100, 80);
    f.manager.AddWidget(d.get());
    f.manager.DrawScreen();
    MemoryImage& s = *f.screen;
    // The content box starts 12 pixels in and ends at (87, 67), where the next check reads its
    // opposite corner.
    EXPECT_EQ(At(s, 12, 12), 0xFFFFFFFFu);  // outline
    EXPECT_EQ(At(s, 87, 67), 0xFFFFFFFFu);
    EXPECT_EQ(At(s, 50, 40), 0xFF505050u);  // panel
    // One pixel outside the outline the screen keeps its black.
    EXPECT_EQ(At(s, 11, 11), 0xFF000000u);
    const uint32_t shadow = At(s, 95, 40);
    EXPECT_EQ(shadow >> 24, 0xFFu);
    EXPECT_EQ(shadow & 0xFFFFFF, 0u);  // black at half over black
    f.manager.RemoveWidget(d.get());

    // The frame image's corners stay, its edges and centre stretch over the content box.
    auto frame = MakeImage(3, 3,
                           {0xFF110000u, 0xFF220000u, 0xFF330000u, 0xFF440000u, 0xFF550000u, 0xFF660000u, 0xFF770000u,
                            0xFF880000u, 0xFF990000u});
    auto framed = std::make_unique<Dialog>(frame.get(), nullptr, 2, false, u"", u"", u"", Dialog::NoButtons);
    // Insets of 4 leave a box of 32 x 22 from (104, 104) to (135, 125), and the four corner checks
    // read exactly its corners.
    framed->contentInsets = Insets(4, 4, 4, 4);
    framed->Resize(100, 100, 40, 30);
    f.manager.AddWidget(framed.get());
    f.manager.DrawScreen();
    EXPECT_EQ(At(s, 104, 104), 0xFF110000u);
    EXPECT_EQ(At(s, 135, 104), 0xFF330000u);
    EXPECT_EQ(At(s, 104, 125), 0xFF770000u);
    EXPECT_EQ(At(s, 135, 125), 0xFF990000u);
    // The middle pixel of the 3 x 3 image, stretched across the centre.
    EXPECT_EQ(At(s, 120, 115), 0xFF550000u);
    // The frame stays within the content box, so the inset area is not painted.
    EXPECT_EQ(At(s, 103, 103), 0xFF000000u);
    f.manager.RemoveWidget(framed.get());
}

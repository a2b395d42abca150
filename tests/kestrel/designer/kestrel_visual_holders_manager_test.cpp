// The layout editor driven through the widget manager with synthetic mouse and key input.
#include "kestrel/designer/kestrel_visual_holders_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/widgets/widget.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "property_wnd_fixture.h"

using namespace quill::kestrel;

namespace {

using Point = KestrelPropertyHolder::Point;
using Dimensions = KestrelPropertyHolder::Dimensions;
using Vector = KestrelPropertyHolder::Vector;
using Calls = std::vector<std::string>;

// Key codes as the tests hand them to KeyDown and KeyUp and as the host keeps them in its held
// set. The arrows run from 37 to 40 in the order left, up, right, down.
constexpr int kShift = 16;
constexpr int kControl = 17;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;
constexpr int kLeftClick = 1;
constexpr int kRightClick = -1;

// The application as the editor sees it: size, widget manager, cursor settings, held keys and
// the window's place on the desktop.
class EditorHost : public Brio::ImageHost {
public:
    // The manager gets this pointer while the host is still being built: the members declared
    // after it have no values yet. Its width and height must match GetAppWidth and GetAppHeight,
    // 800 x 600.
    EditorHost() : manager(this) {
        manager.width = 800;
        manager.height = 600;
    }
    int32_t GetAppWidth() const override { return 800; }
    int32_t GetAppHeight() const override { return 600; }
    Brio::WidgetManager* GetWidgetManager() override { return &manager; }
    bool GetCustomCursorsEnabled() const override { return custom_cursors; }
    int32_t GetCursorId() const override { return cursor_id; }
    void SetCursorId(int32_t id) override { cursor_id = id; }
    void SetCustomCursorsEnabled(bool on) override { custom_cursors = on; }
    // Answers from the held set alone, not from key events, so a modifier can be held without any
    // KeyDown reaching the editor.
    bool IsKeyHeld(int32_t key) const override { return held.count(key) != 0; }
    // The offset makes desktop and window coordinates distinct: a click at (20, 30) must show up
    // in the property window's edit call as 1020 530.
    void ClientToScreen(int32_t& x, int32_t& y) const override {
        x += 1000;
        y += 500;
    }

    Brio::WidgetManager manager;
    // This and the cursor id start at values that differ from what editing sets (false and 0), so
    // a restored cursor can be told from one left as it was during the edit.
    bool custom_cursors = true;
    int32_t cursor_id = 12;
    std::set<int32_t> held;
};

// A holder that takes up space but refuses to be picked, for checking that the editor looks past
// it to what lies below.
class Hidden : public RectanglePropertyHolder {
public:
    using RectanglePropertyHolder::RectanglePropertyHolder;
    bool is_editable() override { return false; }
};

// Turns each listener call into a line of text. Recorders for different holders may share one
// list, which then also shows the order between holders. The list is borrowed and not freed here.
class Recorder : public KestrelVisualHoldersEventListener {
public:
    explicit Recorder(Calls* calls) : calls_(calls) {}
    void on_key_down(RectanglePropertyHolderBase* h, int key) override {
        calls_->push_back("key " + h->name() + " " + std::to_string(key));
    }
    void on_key_char(RectanglePropertyHolderBase* h, char16_t c) override {
        // The character is written as its number, so u'x' on ui/a gives "char ui/a 120".
        calls_->push_back("char " + h->name() + " " + std::to_string(int(c)));
    }
    void on_selected(RectanglePropertyHolderBase* h) override { calls_->push_back("selected " + h->name()); }
    void on_deselected(RectanglePropertyHolderBase* h) override { calls_->push_back("deselected " + h->name()); }

private:
    Calls* calls_;
};

// Wires a real editor, widget manager and property window library together. Tests create holders
// with add, call begin_editing, send input through input() and then read the editor's state. The
// host and the editor are installed as process-wide pointers, so SetUp must install them before a
// test builds holders and TearDown must take them out before the members are destroyed.
class LayoutEditor : public designer_test::Documents {
protected:
    void SetUp() override {
        Documents::SetUp();
        PropertyWnd::set_library_name(designer_test::kTestWindowLibrary);
        Brio::ImageHost::SetProcessHost(&host);
        set_visual_holders_manager(&editor);
    }
    void TearDown() override {
        // Holders go first, while the editor is still installed and can drop its references to
        // them. Editing ends next, while the host is still there to take its cursor settings back.
        holders.clear();
        editor.end_editing();
        set_visual_holders_manager(nullptr);
        Brio::ImageHost::SetProcessHost(nullptr);
        Documents::TearDown();
    }
    // The fixture owns the holder; the returned pointer stays good while later holders are added,
    // since only the unique_ptr moves when the vector grows. It dies when the entry is erased or
    // the vector cleared.
    RectanglePropertyHolder* add(const std::string& name, Point at, Dimensions size = Dimensions(50, 50)) {
        holders.push_back(std::make_unique<RectanglePropertyHolder>(name, at, size, true));
        return holders.back().get();
    }
    Brio::WidgetManager& input() { return host.manager; }
    void press(int key) {
        // Marked as held before the event goes out, so code that handles KeyDown and asks
        // IsKeyHeld already sees the key. release takes it out first for the same reason: during
        // KeyUp the key counts as up.
        host.held.insert(key);
        input().KeyDown(key);
    }
    void release(int key) {
        host.held.erase(key);
        input().KeyUp(key);
    }
    void right_click(int x, int y) {
        input().MouseDown(x, y, kRightClick);
        input().MouseUp(x, y, kRightClick);
    }
    // Selects the holders in order, as right clicks with Control held add to the selection.
    void select(std::initializer_list<RectanglePropertyHolderBase*> list) {
        // The first click goes without Control and so starts a new selection; the later ones
        // extend it. Control is only put into the held set, with no key event, so listeners hear
        // no key. Each click lands one pixel inside the holder's top left corner, which must not
        // be covered by another holder.
        bool first = true;
        for (RectanglePropertyHolderBase* h : list) {
            if (!first) host.held.insert(kControl);
            const Point at = h->screen_position();
            right_click(at.x + 1, at.y + 1);
            host.held.erase(kControl);
            first = false;
        }
    }

    designer_test::WindowLibrary library;
    EditorHost host;
    KestrelVisualHoldersManager editor;
    std::vector<std::unique_ptr<RectanglePropertyHolder>> holders;
};

}  // namespace

TEST_F(LayoutEditor, TheTopEditableHolderIsHoveredAndTheWheelCyclesThem) {
    RectanglePropertyHolder* lower = add("ui/lower", Point(100, 100));
    RectanglePropertyHolder* upper = add("ui/upper", Point(120, 120));
    // Spans 100 to 200 on both axes and is created last, so it lies over both other holders. Were
    // it pickable, it would win the hover checks below.
    Hidden hidden("ui/hidden", Point(100, 100), Dimensions(100, 100), true);
    editor.begin_editing();

    input().MouseMove(130, 130);
    EXPECT_EQ(editor.hovered(), upper);
    input().MouseMove(110, 110);
    EXPECT_EQ(editor.hovered(), lower);
    // The upper holder starts at 120 and is 50 wide, so 169 is its last pixel and 170 is already
    // outside.
    input().MouseMove(170, 170);  // right and bottom edges lie outside
    EXPECT_EQ(editor.hovered(), nullptr);

    // Back to a point that both holders cover, since only there does a change of order change
    // which one is hovered.
    input().MouseMove(130, 130);
    input().MouseWheel(-1);  // the lower one goes to the top
    EXPECT_EQ(editor.hovered(), lower);
    EXPECT_EQ(editor.holders().back(), lower);
    input().MouseWheel(1);  // the top one goes to the bottom
    EXPECT_EQ(editor.hovered(), upper);
    EXPECT_EQ(editor.holders().front(), lower);

    // A holder the editor may not pick is neither hovered nor grabbed.
    input().MouseMove(190, 190);
    EXPECT_EQ(editor.hovered(), nullptr);
    input().MouseDown(190, 190, kLeftClick);
    EXPECT_EQ(editor.grabbed(), nullptr);
    input().MouseUp(190, 190, kLeftClick);
}

TEST_F(LayoutEditor, ADragIsOneUndoEntryThatCtrlZTakesBackAndShiftCtrlZRepeats) {
    RectanglePropertyHolder* h = add("ui/button", Point(100, 100));
    editor.begin_editing();

    // A click without movement records nothing.
    input().MouseDown(110, 110, kLeftClick);
    input().MouseUp(110, 110, kLeftClick);
    EXPECT_TRUE(editor.undo_list().empty());

    // The holder follows the distance from the press point: from (110, 110) to (125, 105) is (15,
    // -5), which takes it from (100, 100) to (115, 95). The next move makes the total (30, -10),
    // and that total is the single entry's vector.
    input().MouseDown(110, 110, kLeftClick);
    EXPECT_EQ(editor.grabbed(), h);
    input().MouseMove(125, 105);
    EXPECT_EQ(h->position(), Point(115, 95));
    input().MouseMove(140, 100);
    input().MouseUp(140, 100, kLeftClick);
    EXPECT_EQ(h->position(), Point(130, 90));
    EXPECT_EQ(h->get_string("position", ""), "130; 90");
    ASSERT_EQ(editor.undo_list().size(), 1u);
    EXPECT_EQ(editor.undo_list().back().vector, Vector(30, -10));
    EXPECT_EQ(editor.grabbed(), nullptr);

    press(kControl);
    // 26 is the control character that Ctrl+Z types; the editor gets it as a character and not as
    // a key code.
    input().KeyChar(26);
    EXPECT_EQ(h->position(), Point(100, 100));
    EXPECT_TRUE(editor.undo_list().empty());
    EXPECT_EQ(editor.redo_list().size(), 1u);
    input().KeyChar(26);  // nothing more to undo
    EXPECT_EQ(h->position(), Point(100, 100));

    // Control is still held from above, so the same character now repeats the move instead of
    // taking it back.
    press(kShift);
    input().KeyChar(26);
    EXPECT_EQ(h->position(), Point(130, 90));
    EXPECT_EQ(editor.undo_list().size(), 1u);
    EXPECT_TRUE(editor.redo_list().empty());
    release(kShift);
    release(kControl);

    // Released where no drag reached: the entry holds what the holder was moved by.
    input().MouseDown(140, 100, kLeftClick);
    input().MouseMove(150, 100);
    input().MouseUp(155, 100, kLeftClick);
    EXPECT_EQ(editor.undo_list().back().vector, Vector(10, 0));
    press(kControl);
    input().KeyChar(26);
    release(kControl);
    EXPECT_EQ(h->position(), Point(130, 90));

    // Ending the edit forgets both lists.
    input().KeyChar(26);
    press(kControl);
    input().KeyChar(26);
    release(kControl);
    // The undo steps above have left something to redo, so the empty redo list below is the work
    // of end_editing.
    editor.end_editing();
    EXPECT_TRUE(editor.undo_list().empty());
    EXPECT_TRUE(editor.redo_list().empty());
}

TEST_F(LayoutEditor, ShiftArrowsNudgeTheSelectionAsOneEntry) {
    RectanglePropertyHolder* a = add("ui/a", Point(10, 10));
    RectanglePropertyHolder* b = add("ui/b", Point(200, 50));
    add("ui/c", Point(400, 50));
    editor.begin_editing();
    select({a, b});

    // Three presses of the held arrow, then Shift comes up: one entry.
    press(kShift);
    // KeyDown is sent directly, without a KeyUp between, as a keyboard repeats a held key. Each
    // one moves the selection by one pixel, and the steps add up to (3, 0) until a key comes up.
    for (int i = 0; i < 3; ++i) input().KeyDown(kRight);
    release(kShift);
    EXPECT_EQ(a->position(), Point(13, 10));
    EXPECT_EQ(b->position(), Point(203, 50));
    EXPECT_EQ(holders[2]->position(), Point(400, 50));
    ASSERT_EQ(editor.undo_list().size(), 1u);
    EXPECT_EQ(editor.undo_list().back().vector, Vector(3, 0));
    EXPECT_EQ(editor.undo_list().back().holders, (std::set<RectanglePropertyHolderBase*>{a, b}));
    // Releasing the arrow commits as well; arrows without Shift move nothing.
    press(kShift);
    input().KeyDown(kDown);
    input().KeyUp(kDown);
    release(kShift);
    input().KeyDown(kDown);
    input().KeyUp(kDown);
    EXPECT_EQ(a->position(), Point(13, 11));
    ASSERT_EQ(editor.undo_list().size(), 2u);
    EXPECT_EQ(editor.undo_list().back().vector, Vector(0, 1));

    // A Shift drag moves the selection and is committed when a key is released.
    press(kShift);
    // No holder lies at (300, 300): with Shift held the drag moves the selection wherever it
    // starts. The distance (5, -4) takes a from (13, 11) to (18, 7).
    input().MouseDown(300, 300, kLeftClick);
    input().MouseMove(305, 296);
    input().MouseUp(305, 296, kLeftClick);
    release(kShift);
    EXPECT_EQ(a->position(), Point(18, 7));
    EXPECT_EQ(b->position(), Point(208, 47));
    EXPECT_EQ(editor.undo_list().back().vector, Vector(5, -4));
}

TEST_F(LayoutEditor, CtrlArrowsAlignTheSelectionToItsFirstHolderWithoutAnUndoEntry) {
    // The arrow pressed and where the second and third holders must end up. Right and down align
    // the far edges: the reference ends at x = 150, so the 20 wide holder goes to 130 and the 60
    // wide one to 90. Its bottom is 140, which gives 120 and 80.
    struct Case {
        int key;
        Point second;
        Point third;
    };
    // The reference lies at (100, 100), 50 x 40; the others differ in place and size.
    const Case cases[] = {
        {kLeft, Point(100, 300), Point(100, 500)},
        {kRight, Point(130, 300), Point(90, 500)},
        {kUp, Point(300, 100), Point(500, 100)},
        {kDown, Point(300, 120), Point(500, 80)},
    };
    // Each round builds new holders under names that contain the key code, such as "ui/37/first",
    // and opens and closes its own edit, so no selection or position carries over.
    for (const Case& c : cases) {
        holders.clear();
        const std::string group = "ui/" + std::to_string(c.key) + "/";
        RectanglePropertyHolder* first = add(group + "first", Point(100, 100), Dimensions(50, 40));
        RectanglePropertyHolder* second = add(group + "second", Point(300, 300), Dimensions(20, 20));
        RectanglePropertyHolder* third = add(group + "third", Point(500, 500), Dimensions(60, 60));
        editor.begin_editing();
        select({first, second, third});
        press(kControl);
        input().KeyDown(c.key);
        input().KeyUp(c.key);
        EXPECT_EQ(first->position(), Point(100, 100)) << c.key;
        EXPECT_EQ(second->position(), c.second) << c.key;
        EXPECT_EQ(third->position(), c.third) << c.key;
        EXPECT_TRUE(editor.undo_list().empty()) << c.key;
        // Ctrl+Z with an empty undo list must leave the alignment in place.
        input().KeyChar(26);
        EXPECT_EQ(second->position(), c.second) << c.key;
        release(kControl);
        editor.end_editing();
    }
}

TEST_F(LayoutEditor, RightClicksSelectEditAndClearThroughThePropertyWindow) {
    RectanglePropertyHolder* a = add("ui/a", Point(10, 10));
    RectanglePropertyHolder* b = add("ui/b", Point(100, 10));
    Calls heard;
    editor.add_event_listener(a, std::make_shared<Recorder>(&heard));
    auto b_listener = std::make_shared<Recorder>(&heard);
    editor.add_event_listener(b, b_listener);
    editor.begin_editing();
    // Drops the calls recorded during setup, so that the next take returns only what the clicks
    // caused.
    library.take();

    right_click(20, 30);
    host.held.insert(kControl);
    right_click(110, 15);
    host.held.erase(kControl);
    // The plain right click selects the holder and opens the window at the desktop position; the
    // one with Control only extends the selection and sends no edit.
    EXPECT_EQ(library.take(), (Calls{"select ui/a", "edit ui/a 1020 530", "select_more ui/b"}));
    EXPECT_EQ(heard, (Calls{"selected ui/a", "deselected ui/a", "selected ui/a", "selected ui/b"}));
    heard.clear();

    press(kControl);
    // Recorder does not override this state, so it comes from the listener base class. The test
    // keeps its own shared pointer to be able to ask for it.
    EXPECT_TRUE(b_listener->ctrl_down());
    input().KeyChar(u'x');
    release(kControl);
    EXPECT_FALSE(b_listener->ctrl_down());
    EXPECT_EQ(heard, (Calls{"key ui/a 17", "key ui/b 17", "char ui/a 120", "char ui/b 120"}));
    heard.clear();

    // Neither holder reaches (300, 300), and a right click on empty ground clears the selection.
    right_click(300, 300);
    EXPECT_EQ(library.take(), Calls{"clear_selection"});
    EXPECT_EQ(heard, (Calls{"deselected ui/a", "deselected ui/b"}));
}

TEST_F(LayoutEditor, DestroyedHoldersLeaveTheUndoEntries) {
    RectanglePropertyHolder* a = add("ui/a", Point(10, 10));
    RectanglePropertyHolder* b = add("ui/b", Point(100, 10));
    editor.begin_editing();
    // a covers x from 10 to 60 and b from 100 to 150, so each press hits one holder. With the
    // nudge of both that follows, this gives one entry for a, one for b and one shared.
    for (const int x : {20, 110}) {  // a drag of each alone
        input().MouseDown(x, 20, kLeftClick);
        input().MouseMove(x + 5, 20);
        input().MouseUp(x + 5, 20, kLeftClick);
    }
    select({a, b});
    press(kShift);
    input().KeyDown(kDown);
    release(kShift);
    ASSERT_EQ(editor.undo_list().size(), 3u);

    input().MouseMove(20, 20);
    EXPECT_EQ(editor.hovered(), a);
    holders.erase(holders.begin());  // destroys a
    EXPECT_EQ(editor.hovered(), nullptr);
    // The entry that held only a is gone, while the shared one stays with b alone. An entry that
    // kept a would make a later undo reach a destroyed holder.
    ASSERT_EQ(editor.undo_list().size(), 2u);
    EXPECT_EQ(editor.undo_list().front().holders, (std::set<RectanglePropertyHolderBase*>{b}));
    EXPECT_EQ(editor.undo_list().back().holders, (std::set<RectanglePropertyHolderBase*>{b}));
    EXPECT_EQ(editor.holders().size(), 1u);
    // The first undo takes back the nudge, from (105, 11) to (105, 10), and the second the drag,
    // to (100, 10).
    press(kControl);
    input().KeyChar(26);
    input().KeyChar(26);
    release(kControl);
    EXPECT_EQ(b->position(), Point(100, 10));
}

TEST_F(LayoutEditor, EditingCoversTheWindowAndGivesTheCursorBack) {
    Brio::Widget game;
    game.Resize(0, 0, 800, 600);
    // Fills the whole window, so finding the editor's widget at (400, 300) shows that it was put
    // on top.
    input().AddWidget(&game);
    EXPECT_FALSE(visual_holders_editing());

    editor.begin_editing();
    EXPECT_TRUE(visual_holders_editing());
    EXPECT_EQ(input().GetWidgetAt(400, 300, nullptr, nullptr), &editor.widget());
    EXPECT_EQ(input().focusWidget, &editor.widget());
    EXPECT_EQ(host.cursor_id, 0);
    EXPECT_FALSE(host.custom_cursors);
    // Saving the cursor a second time would store 0 and false, and the end of the edit would then
    // bring those back instead of 12 and true.
    editor.begin_editing();  // already editing: nothing changes

    editor.end_editing();
    EXPECT_FALSE(visual_holders_editing());
    EXPECT_FALSE(input().HasWidget(&editor.widget()));
    EXPECT_EQ(host.cursor_id, 12);
    EXPECT_TRUE(host.custom_cursors);
    // The widget is a local and must leave the manager before it goes out of scope.
    input().RemoveWidget(&game);
}

TEST_F(LayoutEditor, FramesShowTheSelectionAndTheHoveredHolder) {
    RectanglePropertyHolder* a = add("ui/a", Point(10, 10), Dimensions(20, 20));
    add("ui/b", Point(50, 10), Dimensions(20, 20));
    editor.begin_editing();
    select({a});
    input().MouseMove(55, 15);

    Brio::MemoryImage image(&host);
    image.Create(80, 40);
    Brio::Graphics g(&image);
    // An arbitrary colour, set beforehand to show that Draw puts back the one it found.
    g.SetColor(Brio::Color(1, 2, 3));
    editor.widget().Draw(&g);
    EXPECT_EQ(g.GetColor(), Brio::Color(1, 2, 3));
    const uint32_t* bits = image.GetBits();
    // The factor is the image's width, as the pixels lie row after row.
    auto at = [&](int x, int y) { return bits[y * 80 + x]; };
    EXPECT_EQ(at(10, 20) & 0xFFFFFFu, 0x0000FFu);  // selected: blue outline
    EXPECT_EQ(at(50, 20) & 0xFFFFFFu, 0xFF0000u);  // hovered: red outline
    // The holder starts at 10 and is 20 wide, so 29 is the last pixel of the frame and (30, 30)
    // must be untouched.
    EXPECT_EQ(at(29, 29) & 0xFFFFFFu, 0x0000FFu);  // the frame covers the holder's 20 x 20 exactly
    EXPECT_EQ(at(30, 30), 0u);
    EXPECT_EQ(at(40, 20), 0u);
}

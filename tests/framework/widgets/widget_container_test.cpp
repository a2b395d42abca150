// The widget tree: z-order, removal during the update pass, dirty propagation, the hit test, deletion.
#include <gtest/gtest.h>

#include "widget_fixtures.h"

using namespace Brio;
using namespace Brio::test;

namespace {

// Lists the children in stored order, which runs from the bottom of the z-order to the top. The
// cast is unchecked, so the container may hold only LoggingWidgets when this is called; a plain
// Widget among them would be undefined behaviour.
std::vector<std::string> Names(const WidgetContainer& c) {
    std::vector<std::string> out;
    for (Widget* w : c.children) out.push_back(static_cast<LoggingWidget*>(w)->name);
    return out;
}

// The caller owns the returned widget. It has no log, so its hooks record nothing, and zOrder is
// set before the widget is added because AddWidget picks the position from it.
LoggingWidget* Make(const std::string& name, int32_t z = 0, const Rect& r = Rect(0, 0, 10, 10)) {
    auto* w = new LoggingWidget(name, nullptr, r);
    w->zOrder = z;
    return w;
}

}  // namespace

// With z values a 0, b 5 and c 0, adding c last still puts it beneath b: a new child goes above
// those with the same z and below those with a higher one.
TEST(WidgetContainer, KeepsChildrenInZOrderWithHints) {
    Widget root;
    std::unique_ptr<LoggingWidget> a(Make("a", 0)), b(Make("b", 5)), c(Make("c", 0)), d(Make("d", 0));
    root.AddWidget(a.get());
    root.AddWidget(b.get());
    root.AddWidget(c.get());
    root.AddWidget(a.get());  // twice: still one entry
    EXPECT_EQ(Names(root), (std::vector<std::string>{"a", "c", "b"}));

    root.SendToBack(c.get());
    EXPECT_EQ(Names(root), (std::vector<std::string>{"c", "a", "b"}));
    // The front is that of the widget's own z value: c passes a, but b with z 5 stays on top.
    root.BringToFront(c.get());
    EXPECT_EQ(Names(root), (std::vector<std::string>{"a", "c", "b"}));
    root.AddWidget(d.get());
    // Adding d gave a, c, d, b; the two calls then move it to just below a and just above a,
    // without disturbing the others.
    root.PlaceBehind(d.get(), a.get());
    EXPECT_EQ(Names(root), (std::vector<std::string>{"d", "a", "c", "b"}));
    root.PlaceInFront(d.get(), a.get());
    EXPECT_EQ(Names(root), (std::vector<std::string>{"a", "d", "c", "b"}));

    // A widget that was never added must leave the list alone, and IsBelow answers false for it
    // instead of treating it as the lowest.
    Widget stranger;
    root.RemoveWidget(&stranger);
    root.BringToFront(&stranger);
    EXPECT_EQ(root.children.size(), 4u);
    EXPECT_TRUE(root.IsBelow(a.get(), b.get()));
    EXPECT_FALSE(root.IsBelow(b.get(), a.get()));
    EXPECT_FALSE(root.IsBelow(&stranger, a.get()));
    // The unique_ptrs own the children, so the root has to let go of them without deleting them.
    root.RemoveAllWidgets(false, false);
}

// Each case changes the child list from inside b's own update, in the middle of the manager's
// pass. The pass must neither visit a removed or deleted widget nor skip or repeat one that is
// still there.
TEST(WidgetContainer, UpdatePassSurvivesRemovalsDuringUpdate) {
    struct Case {
        const char* what;
        // The array parameter is really a pointer to the caller's w, so a script that deletes a
        // widget can null its entry there. The cleanup at the end then deletes a null pointer,
        // which does nothing, instead of freeing the widget twice.
        std::function<void(ManagerFixture&, LoggingWidget* [4])> inB;
        std::vector<std::string> updated;
    };
    const Case cases[] = {
        {"b removes itself",
         [](ManagerFixture& f, LoggingWidget* w[4]) { f.manager.RemoveWidget(w[1]); },
         {"a update", "b update", "c update", "d update"}},
        {"b removes its next sibling",
         [](ManagerFixture& f, LoggingWidget* w[4]) { f.manager.RemoveWidget(w[2]); },
         {"a update", "b update", "d update"}},
        {"b deletes its next sibling",
         [](ManagerFixture&, LoggingWidget* w[4]) { delete w[2], w[2] = nullptr; },
         {"a update", "b update", "d update"}},
        {"b removes itself and the next one",
         [](ManagerFixture& f, LoggingWidget* w[4]) {
             // Here the order matters: b is already out of the list when c, the widget the pass
             // would reach next, goes as well. The pass still has to find d.
             f.manager.RemoveWidget(w[1]);
             f.manager.RemoveWidget(w[2]);
         },
         {"a update", "b update", "d update"}},
        {"b brings itself to the front",
         [](ManagerFixture& f, LoggingWidget* w[4]) { f.manager.BringToFront(w[1]); },
         {"a update", "b update", "c update", "d update"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        ManagerFixture f;
        std::vector<std::string> log;
        LoggingWidget* w[4];
        const char* names[4] = {"a", "b", "c", "d"};
        for (int i = 0; i < 4; ++i) {
            w[i] = new LoggingWidget(names[i], &log, Rect(i * 20, 0, 10, 10));
            w[i]->logUpdates = true;
            f.manager.AddWidget(w[i]);
        }
        // The script acts on b's first update only. When b moves to the front it ends up behind d
        // in the list, and a second visit would show as another "b update" line rather than as a
        // repeated move.
        bool done = false;
        w[1]->onUpdate = [&] {
            if (done) return;
            done = true;
            test.inB(f, w);
        };
        f.manager.UpdateFrame();
        std::vector<std::string> updated;
        // Removals log lines such as "c removed" too, so only the update lines are compared.
        // LoggingWidget logs its update before it runs onUpdate, which is why b is listed even
        // when it removes itself.
        for (const std::string& line : log) {
            if (line.find("update") != std::string::npos) updated.push_back(line);
        }
        EXPECT_EQ(updated, test.updated);
        // The fixture is still alive here, so widgets that are still children can take themselves
        // out of the manager as they are deleted.
        for (LoggingWidget* widget : w) delete widget;
    }
}

// a takes itself out and queues its own deletion while its update is still running, so the object
// has to outlive the pass.
TEST(WidgetContainer, WidgetQueuedForDeletionDuringItsUpdateDiesAfterThePass) {
    ManagerFixture f;
    std::vector<std::string> log;
    auto* a = new LoggingWidget("a", &log, Rect(0, 0, 10, 10));
    auto* b = new LoggingWidget("b", &log, Rect(0, 0, 10, 10));
    auto* child = new LoggingWidget("child", &log, Rect(0, 0, 5, 5));
    a->AddWidget(child);
    f.manager.AddWidget(a);
    f.manager.AddWidget(b);
    // a is left out of the update logging, so the log shows only what happens around it. The child
    // does log, and the absence of "child update" shows that the pass does not go on into a
    // removed widget.
    b->logUpdates = child->logUpdates = true;
    a->onUpdate = [&] {
        f.manager.RemoveWidget(a);
        f.host.DeleteWidgetLater(a);
    };
    f.manager.UpdateFrame();
    // The child's line comes first because LoggingWidget calls the base RemovedFromManager, which
    // reaches the children, before it logs its own.
    EXPECT_EQ(log, (std::vector<std::string>{"child removed", "a removed", "b update"}));
    // This frees a, so a is not deleted by hand below. The child is, since a container does not
    // delete its children with itself.
    f.host.DeletePendingWidgets();
    delete child;
    delete b;
}

TEST(WidgetContainer, DeletingAWidgetTakesItOutOfItsParentAndTheManager) {
    ManagerFixture f;
    std::vector<std::string> log;
    auto* parent = new LoggingWidget("p", &log, Rect(0, 0, 100, 100));
    auto* child = new LoggingWidget("c", &log, Rect(10, 10, 10, 10));
    parent->AddWidget(child);
    f.manager.AddWidget(parent);
    f.manager.MouseMove(15, 15);
    f.manager.SetFocus(child);
    // Without this check, the null test after the deletion could pass merely because the hover had
    // never reached the child. The point (15, 15) lies in both widgets and must go to the inner
    // one.
    ASSERT_EQ(f.manager.overWidget, child);

    delete child;
    EXPECT_TRUE(parent->children.empty());
    EXPECT_EQ(f.manager.overWidget, nullptr);
    EXPECT_EQ(f.manager.focusWidget, nullptr);

    // A deleted container leaves its children without a parent instead of a dangling one.
    auto* orphan = new LoggingWidget("o", &log, Rect(0, 0, 5, 5));
    parent->AddWidget(orphan);
    delete parent;
    EXPECT_TRUE(f.manager.children.empty());
    EXPECT_EQ(orphan->parent, nullptr);
    EXPECT_EQ(orphan->manager, nullptr);
    delete orphan;
}

TEST(WidgetContainer, DirtyMarksReachWhatOverlaps) {
    ManagerFixture f;
    // Bottom to top: far, cover (opaque, covers x), under (overlaps x), x, over (overlaps x), apart.
    LoggingWidget far("far", nullptr, Rect(0, 0, 300, 300));
    LoggingWidget cover("cover", nullptr, Rect(0, 0, 200, 200));
    LoggingWidget under("under", nullptr, Rect(40, 40, 30, 30));
    LoggingWidget x("x", nullptr, Rect(50, 50, 40, 40));
    LoggingWidget over("over", nullptr, Rect(80, 80, 30, 30));
    LoggingWidget apart("apart", nullptr, Rect(400, 400, 10, 10));
    // Marks under as not fully opaque. It also ends at 70 while x reaches 90, so it does not cover
    // x on its own.
    under.hasTransparencies = true;
    for (LoggingWidget* w : {&far, &cover, &under, &x, &over, &apart}) f.manager.AddWidget(w);
    auto dirtyNames = [&] {
        std::vector<std::string> out;
        for (Widget* w : f.manager.children) {
            if (w->dirty) out.push_back(static_cast<LoggingWidget*>(w)->name);
        }
        return out;
    };
    // The first draw clears the marks left from adding the widgets, so each later list shows only
    // what the call before it marked.
    f.manager.DrawScreen();
    ASSERT_TRUE(dirtyNames().empty());

    // over starts at 80 and x ends at 90, so they overlap. under overlaps x as well but lies
    // beneath it, where an opaque x hides any change.
    x.MarkDirty();  // opaque: the widgets above it, not beneath
    EXPECT_EQ(dirtyNames(), (std::vector<std::string>{"x", "over"}));
    f.manager.DrawScreen();

    x.hasAlpha = true;  // beneath too, down to the first opaque widget that covers it
    x.MarkDirty();
    EXPECT_EQ(dirtyNames(), (std::vector<std::string>{"cover", "under", "x", "over"}));
    f.manager.DrawScreen();

    // Moving repaints the old area and the new one, with what lies above the new one.
    x.hasAlpha = false;
    // x is opaque again, yet under and cover are marked: the area it leaves, 50 to 90, has to be
    // filled by what was beneath.
    x.Move(500, 500);
    EXPECT_EQ(dirtyNames(), (std::vector<std::string>{"cover", "under", "x", "over"}));
    f.manager.DrawScreen();
    // The area left at 500 to 540 touches no other widget, as far ends at 300. The new one, 395 to
    // 435, runs under apart at 400.
    x.Move(395, 395);
    EXPECT_EQ(dirtyNames(), (std::vector<std::string>{"x", "apart"}));
    f.manager.DrawScreen();
    // Setting the rectangle it already has must not cause a repaint.
    x.Resize(x.GetRect());
    EXPECT_TRUE(dirtyNames().empty());
}

TEST(WidgetContainer, DrawPassTranslatesClipsAndDrawsOnlyDirtyTopLevelWidgets) {
    ManagerFixture f(100, 50);
    LoggingWidget panel("panel", nullptr, Rect(10, 10, 30, 20), Color(255, 0, 0));
    // In the panel's coordinates; on the screen it starts at (30, 15) and would reach x 60, but
    // the panel ends at x 40 and y 30. Hence (39, 29) is the last green pixel.
    LoggingWidget inner("inner", nullptr, Rect(20, 5, 30, 30), Color(0, 255, 0));  // sticks out of the panel
    LoggingWidget other("other", nullptr, Rect(60, 10, 10, 10), Color(0, 0, 255));
    panel.AddWidget(&inner);
    f.manager.AddWidget(&panel);
    f.manager.AddWidget(&other);
    EXPECT_TRUE(f.manager.DrawScreen());
    MemoryImage& s = *f.screen;
    EXPECT_EQ(At(s, 10, 10), 0xFFFF0000u);
    EXPECT_EQ(At(s, 30, 15), 0xFF00FF00u);
    EXPECT_EQ(At(s, 39, 29), 0xFF00FF00u);
    EXPECT_EQ(At(s, 40, 15), 0xFF000000u);  // clipped to the panel
    EXPECT_EQ(At(s, 60, 10), 0xFF0000FFu);

    const int32_t otherDraws = other.draws;
    // The child's mark has to reach its top-level panel, or the pass would find nothing to draw.
    // other does not overlap the panel and must not be drawn again.
    inner.MarkDirty();
    EXPECT_TRUE(f.manager.DrawScreen());
    EXPECT_EQ(other.draws, otherDraws);
    EXPECT_FALSE(f.manager.DrawScreen());
    panel.RemoveWidget(&inner);
}

TEST(WidgetContainer, HitTestPassesThroughTransparentPixelsAndInvisibleWidgets) {
    ManagerFixture f;
    LoggingWidget below("below", nullptr, Rect(0, 0, 200, 200));
    LoggingWidget holey("holey", nullptr, Rect(0, 0, 100, 100));
    // The left half lets clicks through, so x 20 finds below while x 70 finds holey.
    holey.hole = Rect(0, 0, 50, 100);
    LoggingWidget ghost("ghost", nullptr, Rect(100, 0, 100, 100));
    LoggingWidget inGhost("inGhost", nullptr, Rect(10, 10, 10, 10));
    // Only ghost itself is passed over; its children can still be hit. inGhost starts at (110, 10)
    // on the screen, so (115, 15) is (5, 5) inside it.
    ghost.mouseVisible = false;
    ghost.AddWidget(&inGhost);
    for (LoggingWidget* w : {&below, &holey, &ghost}) f.manager.AddWidget(w);

    int32_t rx = -1, ry = -1;
    EXPECT_EQ(f.manager.GetWidgetAt(20, 20, &rx, &ry), &below);
    EXPECT_EQ(f.manager.GetWidgetAt(70, 20, &rx, &ry), &holey);
    EXPECT_EQ(rx, 70);
    EXPECT_EQ(f.manager.GetWidgetAt(115, 15, &rx, &ry), &inGhost);
    EXPECT_EQ(rx, 5);
    EXPECT_EQ(ry, 5);
    EXPECT_EQ(f.manager.GetWidgetAt(150, 50, nullptr, nullptr), &below);

    // The third inset takes 20 pixels off the right edge: holey now ends at 80 for the mouse, so
    // 90 falls through to below.
    holey.mouseInsets = Insets(0, 0, 20, 0);
    EXPECT_EQ(f.manager.GetWidgetAt(90, 20, nullptr, nullptr), &below);
    // A disabled widget is no target, and nothing lies beneath it, so the answer is null. It stays
    // disabled for the next check, where holey loses its mouse flag and there is again nothing to
    // fall back on.
    below.disabled = true;
    EXPECT_EQ(f.manager.GetWidgetAt(20, 20, nullptr, nullptr), nullptr);
    holey.flagsMod = FlagsMod(0, WidgetFlag::AllowMouse);
    EXPECT_EQ(f.manager.GetWidgetAt(70, 20, nullptr, nullptr), nullptr);
    ghost.RemoveWidget(&inGhost);
}

TEST(WidgetContainer, HitTestNeverFindsWidgetsBeneathTheModalWidget) {
    ManagerFixture f;
    LoggingWidget back("back", nullptr, Rect(0, 0, 400, 400));
    LoggingWidget modal("modal", nullptr, Rect(100, 100, 50, 50));
    LoggingWidget front("front", nullptr, Rect(300, 300, 50, 50));
    for (LoggingWidget* w : {&back, &modal, &front}) f.manager.AddWidget(w);
    f.manager.AddBaseModal(&modal);
    // back covers this point but lies under the modal widget, so the answer is null and not back.
    // Widgets above the modal one, like front, are still found.
    EXPECT_EQ(f.manager.GetWidgetAt(10, 10, nullptr, nullptr), nullptr);
    EXPECT_EQ(f.manager.GetWidgetAt(110, 110, nullptr, nullptr), &modal);
    EXPECT_EQ(f.manager.GetWidgetAt(310, 310, nullptr, nullptr), &front);
    f.manager.RemoveBaseModal(&modal);
    EXPECT_EQ(f.manager.GetWidgetAt(10, 10, nullptr, nullptr), &back);
}

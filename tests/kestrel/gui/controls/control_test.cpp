// The control tree: geometry hooks, parent links, hit tests over masks, visibility effects,
// cursor relays, event callbacks and layout from property nodes.
#include "kestrel/gui/controls/control.h"

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <string>
#include <vector>

#include "../../a3d/animation_builders.h"
#include "../../data_folder.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/resources/resource_manager.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/controls/control_visibility_change_effect.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "support/property_documents.h"

namespace quill::kestrel {
namespace {

using Point = Control::Point;
using Dimensions = Control::Dimensions;

// Records its hooks; fills its rectangle in red when drawn.
class TreeProbe : public Control {
public:
    using Control::Control;
    // The target arrives by reference, so the hook can rewrite it before the move happens. With
    // pin_moves it puts the current position back, which leaves nothing to move.
    void on_moving(Point& p) override {
        calls.push_back("moving");
        if (pin_moves) p = position();
    }
    void on_moved() override { calls.push_back("moved"); }
    void on_resizing(Dimensions&) override { calls.push_back("resizing"); }
    void on_resized() override { calls.push_back("resized"); }
    void on_detached() override { calls.push_back("detached"); }
    void on_attached() override { calls.push_back("attached"); }
    void on_child_added() override { calls.push_back("child_added"); }
    // Updates and draws are counted apart from calls, so the exact lists compared in the tests
    // hold only geometry, tree and press hooks.
    void on_update(float) override { ++updates; }
    void on_draw(Brio::Graphics& g) override {
        ++draws;
        g.SetColor(Brio::Color(255, 0, 0));
        g.FillRect(0, 0, dimensions().width, dimensions().height);
    }
    void on_select_press(int x, int y) override {
        calls.push_back("press " + std::to_string(x) + "," + std::to_string(y));
    }
    void on_select_release(int, int) override { calls.push_back("release"); }
    void on_select_double_click(int, int) override { calls.push_back("double"); }
    void on_context_press(int, int) override { calls.push_back("context"); }

    std::vector<std::string> calls;
    bool pin_moves = false;
    int updates = 0;
    int draws = 0;
};

class Host : public Brio::ImageHost {
public:
    // The host registers itself as the process host for as long as it lives, and its destructor
    // clears that pointer so it never outlasts the object.
    Host() : widgets(this) { SetProcessHost(this); }
    ~Host() override { SetProcessHost(nullptr); }
    int32_t GetAppWidth() const override { return 40; }
    int32_t GetAppHeight() const override { return 40; }
    Brio::WidgetManager* GetWidgetManager() override { return &widgets; }
    float GetUpdateStepSeconds() const override { return 0.1f; }
    Brio::WidgetManager widgets;
};

TEST(ControlTree, GeometryHooksRunOnlyOnRealChanges) {
    TreeProbe c;
    // The negative width is clamped to 0. The height still changes from 0 to 10, so both resize
    // hooks run.
    c.set_dimensions(Dimensions{-5, 10});
    EXPECT_EQ(c.dimensions(), (Dimensions{0, 10}));
    EXPECT_EQ(c.calls, (std::vector<std::string>{"resizing", "resized"}));
    c.calls.clear();
    c.set_dimensions(Dimensions{0, 10});
    c.set_position(Point(0, 0));
    EXPECT_TRUE(c.calls.empty()) << "the current size and position call no hook";

    c.pin_moves = true;
    c.set_position(Point(3, 4));
    EXPECT_EQ(c.position(), Point(0, 0));
    EXPECT_EQ(c.calls, (std::vector<std::string>{"moving"})) << "a move cancelled by on_moving is no move";
}

TEST(ControlTree, ChildrenAreCentredAttachedAndOutliveTheirParent) {
    // Declared outside the block so that the parent dies first and the child can be examined
    // afterwards.
    TreeProbe child;
    child.set_dimensions(Dimensions{5, 5});
    {
        TreeProbe parent;
        parent.set_dimensions(Dimensions{10, 10});
        // Drops the resize hooks recorded by set_dimensions, so the next list shows add_child
        // alone.
        parent.calls.clear();
        parent.add_child(&child);
        EXPECT_EQ(parent.calls, (std::vector<std::string>{"child_added"}));
        EXPECT_EQ(child.calls.back(), "attached");
        child.center_in_parent();
        // The offset is (10 - 5) / 2 in whole numbers, so 2.5 becomes 2.
        EXPECT_EQ(child.position(), Point(2, 2));
        EXPECT_EQ(Control::from_widget(child.impl()), &child);
        child.calls.clear();
        parent.add_child(&child);
        EXPECT_EQ(child.calls, (std::vector<std::string>{"detached", "attached"})) << "re-adding re-attaches";
        child.calls.clear();
    }
    // The parent's destructor has to clear both links, the control's and its widget's, because
    // either would otherwise point at a dead object.
    EXPECT_EQ(child.parent(), nullptr);
    EXPECT_EQ(child.impl()->parent, nullptr);
    EXPECT_EQ(child.calls, (std::vector<std::string>{"detached"}));
}

TEST(ControlTree, ConstructingWithAParentAddsTheControl) {
    TreeProbe parent;
    TreeProbe child(&parent, "", kLangPropertyManagerId);
    EXPECT_EQ(child.parent(), &parent);
    EXPECT_TRUE(parent.impl()->HasWidget(child.impl()));
    // The link is made inside Control's constructor, where virtual calls on the child cannot reach
    // TreeProbe's overrides, so only the parent's record is checked.
    EXPECT_EQ(parent.calls, (std::vector<std::string>{"child_added"}));
}

TEST(ControlTree, MaskHitsNeedEveryAncestor) {
    // A 4 x 4 mask: opaque left half, clear right half.
    Brio::MemoryImage mask;
    mask.Create(4, 4);
    uint32_t* bits = mask.GetBits();
    // The clear half is white with alpha 0, so a hit test that looked at colour instead of alpha
    // would wrongly hit there.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) bits[y * 4 + x] = x < 2 ? 0xFF000000u : 0x00FFFFFFu;
    Control parent;
    // At x 10 with width 7 the parent covers screen x 10 to 16.
    parent.set_dimensions(Dimensions{7, 20});
    parent.set_position(Point(10, 10));
    Control child;
    parent.add_child(&child);
    child.set_dimensions(Dimensions{10, 10});
    // Relative to the parent, so the child starts at screen (15, 10). The mask's opaque columns 0
    // and 1 are then screen x 15 and 16, and its four rows are y 10 to 13.
    child.set_position(Point(5, 0));
    child.set_mask_image(&mask);
    // This clears the very pixel that the (15, 10) case tests, so a mask still read from the
    // caller's image would miss there.
    bits[0] = 0;  // the control keeps its own copy

    struct Case {
        Point at;
        bool hit;
        const char* why;
    };
    for (const Case& c :
         {Case{{15, 10}, true, "opaque, inside the parent"}, Case{{16, 11}, true, "opaque, inside the parent"},
          Case{{17, 10}, false, "opaque, but past the parent"}, Case{{16, 13}, true, "last mask row"},
          Case{{15, 14}, false, "inside the control, past the mask's height"},
          Case{{14, 10}, false, "left of the control"}}) {
        EXPECT_EQ(child.hit_test(c.at), c.hit) << c.why << " at " << c.at.x << "," << c.at.y;
    }
    // The parent now reaches x 29, so from here on only the mask can make (17, 10) miss.
    parent.set_dimensions(Dimensions{20, 20});
    EXPECT_TRUE(parent.hit_test(Point(17, 10)));
    EXPECT_FALSE(child.hit_test(Point(17, 10))) << "alpha 0 misses though the parent hits";
    // Without a mask the whole 10 x 10 rectangle counts again.
    child.set_mask_image(nullptr);
    EXPECT_TRUE(child.hit_test(Point(17, 10)));
}

TEST(ControlTree, AnAnimationMaskHitsOnItsOpaquePixelsUnlessAMaskImageIsSet) {
    // An 8 x 8 frame from pixel (0, 0) whose texture is clear on its left half.
    auto texture = a3d_test::solid_image(8, 8, 0xFF00FF00u);
    // Only the alpha is cleared and the green stays, so the hit has to depend on alpha.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) texture->GetBits()[y * 8 + x] = 0x0000FF00u;
    // The pixels were written straight into the buffer, so the image has to be told that they
    // changed.
    texture->MarkBitsChanged();
    auto animation = boost::make_shared<a3d::Animation>();
    auto quad = a3d_test::quad_object(0.5f, -8.5f, 8, 8);
    quad->material().diffuse_map().set_image(texture);
    animation->objects().push_back(quad);
    auto render = std::make_shared<a3d::AnimationRender>();
    render->set_animation(animation);

    Control parent;
    parent.set_position(Point(10, 10));
    parent.set_dimensions(Dimensions{20, 20});
    Control child;
    parent.add_child(&child);
    child.set_dimensions(Dimensions{20, 20});
    child.set_animation_mask(render);

    struct Case {
        Point at;
        bool hit;
        const char* why;
    };
    // Parent and child both start at screen (10, 10), so the frame covers 10 to 17 on each axis
    // and is opaque from x 14. For example, (16, 12) is frame pixel (6, 2) and hits, while (11,
    // 12) is (1, 2) and is clear.
    for (const Case& c : {Case{{11, 12}, false, "alpha 0 misses though the parent hits"},
                          Case{{16, 12}, true, "opaque, inside the parent"},
                          Case{{19, 12}, false, "inside the control, past the frame's width"},
                          Case{{16, 19}, false, "inside the control, past the frame's height"}}) {
        EXPECT_TRUE(parent.hit_test(c.at));
        EXPECT_EQ(child.hit_test(c.at), c.hit) << c.why;
    }
    // At width 5 the parent ends at x 14, so x 16 falls outside it although the frame is opaque
    // there.
    parent.set_dimensions(Dimensions{5, 20});
    EXPECT_FALSE(child.hit_test(Point(16, 12))) << "an opaque pixel outside the parent misses";
    parent.set_dimensions(Dimensions{20, 20});

    Brio::MemoryImage opaque;
    // As large as the child, so the mask is opaque at both points that missed under the animation:
    // the clear half and the area past the frame.
    opaque.Create(20, 20);
    std::fill(opaque.GetBits(), opaque.GetBits() + 400, 0xFF000000u);
    child.set_mask_image(&opaque);
    EXPECT_TRUE(child.hit_test(Point(11, 12))) << "the mask image wins over the animation";
    EXPECT_TRUE(child.hit_test(Point(19, 12)));
    // Removing the image brings the animation mask back, not the plain rectangle, so the clear
    // half misses again.
    child.set_mask_image(nullptr);
    EXPECT_FALSE(child.hit_test(Point(11, 12)));
    // The render is still set as the mask, so the child does not fall back to its rectangle; it
    // misses even where the frame was opaque.
    render->set_animation(nullptr);
    EXPECT_FALSE(child.hit_test(Point(16, 12))) << "a render without an animation has no pixels";
}

// Records the cursor numbers asked for.
class CursorHost : public Brio::ImageHost {
public:
    CursorHost() : widgets(this) { SetProcessHost(this); }
    ~CursorHost() override { SetProcessHost(nullptr); }
    int32_t GetAppWidth() const override { return 100; }
    int32_t GetAppHeight() const override { return 100; }
    Brio::WidgetManager* GetWidgetManager() override { return &widgets; }
    void SetCursorId(int32_t id) override { cursors.push_back(id); }
    Brio::WidgetManager widgets;
    std::vector<int32_t> cursors;
};

TEST(ControlTree, TheHandCursorShowsWhileTheCursorIsOverTheControl) {
    CursorHost host;
    Control plain;
    Control button;
    // Both are 10 x 10. The button stays at (0, 0) and the plain control goes to (50, 50), so a
    // point such as (5, 5) or (55, 55) lies in just one of them.
    for (Control* c : {&plain, &button}) c->set_dimensions(Dimensions{10, 10});
    plain.set_position(Point(50, 50));
    button.set_hand_cursor(true);
    host.widgets.AddWidget(plain.impl());
    host.widgets.AddWidget(button.impl());
    host.widgets.MouseMove(5, 5);
    host.widgets.MouseMove(6, 5);
    // Two moves inside the button give one request, because the cursor is set on entering and not
    // on each move.
    EXPECT_EQ(host.cursors, (std::vector<int32_t>{1}));
    host.widgets.MouseMove(55, 55);
    EXPECT_EQ(host.cursors, (std::vector<int32_t>{1, 0})) << "leaving returns the arrow";
    button.clear_hand_cursor();
    // The cursor enters the button again, but with the hand cleared no third request is made.
    host.widgets.MouseMove(5, 5);
    EXPECT_EQ(host.cursors.size(), 2u);
    // The controls are declared after the host and so die before it; their widgets must leave the
    // manager while they still exist.
    host.widgets.RemoveWidget(button.impl());
    host.widgets.RemoveWidget(plain.impl());
}

TEST(ControlTree, PressesReachTheSlotsByButtonAndClicks) {
    TreeProbe c;
    // The events go straight to the widget, without a manager. The last argument is the click
    // count, which separates a press from a double click.
    c.impl()->MouseDown(3, 4, Brio::Widget::kLeftButton, 1);
    c.impl()->MouseUp(3, 4, Brio::Widget::kLeftButton, 1);
    c.impl()->MouseDown(3, 4, Brio::Widget::kLeftButton, 2);
    c.impl()->MouseUp(3, 4, Brio::Widget::kLeftButton, 2);
    c.impl()->MouseDown(3, 4, Brio::Widget::kRightButton, 1);
    c.impl()->MouseDown(3, 4, Brio::Widget::kMiddleButton, 1);
    // Six events give four entries: the release that follows the double click and the middle
    // button call no slot.
    EXPECT_EQ(c.calls, (std::vector<std::string>{"press 3,4", "release", "double", "context"}));
}

TEST(ControlTree, CallbacksReplaceTheEventSlots) {
    Control c;
    Input input;
    const KeyPressEvent key(input, 27, 0);
    EXPECT_EQ(c.filter_event(key).value(), 0);
    EXPECT_EQ(c.handle_event(key).value(), 0);
    c.set_event_filter([](const events::Event&, const Control&) { return VotingResult(true); });
    // The handler reports handled only for key events, so the result 1 also shows that the event
    // arrives with its real type.
    c.set_event_handler(
        [](const events::Event& e, Control&) { return HandlingResult(dynamic_cast<const KeyEvent*>(&e) != nullptr); });
    EXPECT_EQ(c.filter_event(key).value(), 1);
    EXPECT_EQ(c.handle_event(key).value(), 1);
}

TEST(ControlTree, TheLifeTokenTellsAGuardTheControlDied) {
    auto* c = new Control;
    ControlLifeToken* token = c->acquire_life_token();
    // One reference belongs to the control and one to this caller. The second acquire below adds
    // another to the same token, so two remain after the delete and both must be dropped.
    EXPECT_EQ(token->references, 2);
    EXPECT_EQ(c->acquire_life_token(), token);
    delete c;
    EXPECT_FALSE(token->alive);
    Control::drop_life_token(token);
    Control::drop_life_token(token);  // the last reference frees it (the sanitizer checks)
}

// Runs a fixed number of updates, then reports finished.
class ScriptedEffect : public ControlVisibilityChangeEffect {
public:
    void update(float) override { ++updates; }
    bool is_finished() const override { return updates >= length; }
    // Restarting the count lets the same effect object run again, first for a hide and then for a
    // show.
    void on_start() override { updates = 0; }
    int updates = 0;
    int length = 2;
};

class Effects : public ::testing::Test {
protected:
    void SetUp() override {
        parent.set_dimensions(Dimensions{20, 20});
        child.set_dimensions(Dimensions{10, 10});
        parent.add_child(&child);
        // Only the parent is given to the manager; the child is updated and drawn through it.
        host.widgets.AddWidget(parent.impl());
        parent.set_visibility_effect(effect);
    }
    void TearDown() override { host.widgets.RemoveWidget(parent.impl()); }
    // Draws the whole tree onto a new picture and reads (5, 5), which lies inside both the parent
    // and the child. The result is 0 if neither painted there.
    uint32_t pixel_after_draw() {
        Brio::MemoryImage picture;
        picture.Create(40, 40);
        Brio::Graphics g(&picture);
        host.widgets.DrawWidgetsTo(&g);
        return picture.GetBits()[5 * 40 + 5];
    }

    // Declared first so that it is destroyed last, after the controls whose widgets it managed.
    Host host;
    TreeProbe parent;
    TreeProbe child;
    std::shared_ptr<ScriptedEffect> effect = std::make_shared<ScriptedEffect>();
};

TEST_F(Effects, AHideEndsInALaterUpdateAndAShowDuringItChangesNothing) {
    EXPECT_EQ(effect->owner, &parent);
    parent.hide();
    // hide() only starts the effect; the widget stays visible until the effect reports that it is
    // finished.
    EXPECT_TRUE(parent.is_visible());
    EXPECT_TRUE(effect->hiding);
    EXPECT_TRUE(child.is_blocked());
    parent.set_visible(true);
    EXPECT_TRUE(effect->hiding) << "the hide keeps running";
    // The effect's length is 2, so this update leaves it running and the next one finishes it and
    // hides the parent.
    host.widgets.UpdateFrame();
    EXPECT_TRUE(parent.is_visible());
    host.widgets.UpdateFrame();
    EXPECT_FALSE(parent.is_visible());
    EXPECT_FALSE(effect->hiding);
    EXPECT_FALSE(child.is_blocked());

    parent.set_visible(true);
    EXPECT_TRUE(parent.is_visible()) << "a show makes the widget visible at once";
    EXPECT_TRUE(effect->showing);
}

TEST_F(Effects, DescendantsUpdateButDrawNothingUnderARunningHide) {
    EXPECT_NE(pixel_after_draw() & 0xFFFFFF, 0u);
    parent.hide();
    // Compared with the count from before the frame, because what matters is that this frame adds
    // nothing to it.
    const int parent_updates = parent.updates;
    host.widgets.UpdateFrame();
    EXPECT_EQ(parent.updates, parent_updates) << "an effect that does not update normally stops the update";
    EXPECT_EQ(child.updates, 1);
    // The picture drawn before the hide already raised both counters, so they restart here.
    parent.draws = child.draws = 0;
    EXPECT_EQ(pixel_after_draw(), 0u);
    EXPECT_EQ(parent.draws + child.draws, 0);
}

TEST_F(Effects, ADisabledControlIsNotUpdated) {
    // Without the effect the parent takes the normal update path, so the child's missing update
    // can only come from being disabled.
    parent.set_visibility_effect(nullptr);
    child.disable();
    EXPECT_FALSE(child.is_enabled());
    host.widgets.UpdateFrame();
    EXPECT_EQ(parent.updates, 1);
    EXPECT_EQ(child.updates, 0);
}

class Layout : public ::testing::Test {
protected:
    sunvale_test::PropertyDocuments registry_;
};

TEST_F(Layout, ANamedControlFollowsItsNodeAndTheDesigner) {
    {
        // Reading a string with a default also stores it in the node, which is how the layout is
        // written here. The holder is gone before the control reads the node.
        KestrelPropertyHolder node("menu/ok", kLangPropertyManagerId);
        node.get_string("position", "7; 8");
        node.get_string("dimensions", "30; 20");
    }
    Control c("menu/ok", kLangPropertyManagerId);
    EXPECT_FALSE(c.is_multi_instance());
    ASSERT_NE(c.property_holder(), nullptr);
    EXPECT_EQ(c.position(), Point(7, 8));
    EXPECT_EQ(c.dimensions(), (Dimensions{30, 20}));
    // The change goes through the control's own holder and not through the control, so it shows
    // that the holder passes edits on.
    c.property_holder()->set_position(Point(1, 2));
    EXPECT_EQ(c.position(), Point(1, 2)) << "a designer edit moves the control";
}

TEST_F(Layout, AMultiInstanceNodeIsReadOnce) {
    {
        KestrelPropertyHolder node("item", kCommonPropertyManagerId);
        node.get_string("multi_instances", "true");
        node.get_string("position", "3; 4");
        node.get_string("dimensions", "5; 6");
    }
    Control c("item", kCommonPropertyManagerId);
    EXPECT_TRUE(c.is_multi_instance());
    // A node shared by several controls gives each its starting geometry but no holder, so a later
    // edit of the node cannot move them all.
    EXPECT_EQ(c.property_holder(), nullptr);
    EXPECT_EQ(c.position(), Point(3, 4));
    EXPECT_EQ(c.dimensions(), (Dimensions{5, 6}));
}

// A main skin over a skin file written for the test.
class SkinLayout : public Layout {
protected:
    void SetUp() override {
        Layout::SetUp();
        folder_.write("xml/en/skin_en.xml", R"(<root>
  <left position="40; 50" dimensions="12; 6" align="left"/>
  <mid position="40; 50" align="center"/>
  <end position="40; 50" align="right"/>
  <odd position="40; 50" align="middle"/>
  <unaligned position="40; 50"/>
  <unplaced align="center"/>
</root>)");
        // The language and file names are process-wide settings that create_skin reads, so they
        // come first; TearDown resets them for the tests that follow.
        set_skin_language("en");
        set_skin_file("xml/en/skin_en.xml");
        set_skin_strings_file("");
        create_skin(&resources_);
    }
    void TearDown() override {
        // The skin goes first, while the resource manager it was created with still exists, as the
        // fixture's members are destroyed only after TearDown.
        destroy_skin();
        set_skin_language("");
        set_skin_file("");
        Layout::TearDown();
    }
    kestrel_test::DataFolder folder_;
    Brio::ImageHost host_;
    Brio::ResourceManager resources_{&host_};
};

TEST_F(SkinLayout, AlignFromSkinMovesByTheWidthOrNotAtAll) {
    struct Case {
        const char* path;
        Point at;
    };
    // With width 11, centre gives 40 - 11 / 2 = 35 and right gives 40 - 11 = 29. An unknown align
    // value places the control like left, but a missing align, position or node leaves it at (1,
    // 1).
    for (const Case& c : {Case{"root/left", {40, 50}}, Case{"root/mid", {35, 50}}, Case{"root/end", {29, 50}},
                          Case{"root/odd", {40, 50}}, Case{"root/unaligned", {1, 1}}, Case{"root/unplaced", {1, 1}},
                          Case{"root/missing", {1, 1}}}) {
        Control control;
        control.set_position(Point(1, 1));
        control.set_dimensions(Dimensions{11, 4});
        control.align_from_skin(c.path);
        EXPECT_EQ(control.position(), c.at) << c.path;
    }
}

TEST_F(SkinLayout, AMultiInstanceLanguageNodeTakesTheSkinsValues) {
    // The flag is written to the common document while the controls read the language one, so it
    // has to be found across the two.
    KestrelPropertyHolder("root/left", kCommonPropertyManagerId).get_string("multi_instances", "true");
    Control first("root/left", kLangPropertyManagerId);
    Control second("root/left", kLangPropertyManagerId);
    // Both controls use the same path, so the second must get the full values too, not just the
    // first to read them.
    for (const Control* c : {&first, &second}) {
        EXPECT_TRUE(c->is_multi_instance());
        EXPECT_EQ(c->property_holder(), nullptr);
        EXPECT_EQ(c->position(), Point(40, 50));
        EXPECT_EQ(c->dimensions(), (Dimensions{12, 6}));
    }
}

// Uses no fixture, so no property documents are set up and the control keeps its default position
// and size.
TEST(LayoutWithoutDocuments, AMissingNodeKeepsTheGeometry) {
    Control c("nowhere", kLangPropertyManagerId);
    EXPECT_EQ(c.position(), Point(0, 0));
    EXPECT_EQ(c.dimensions(), (Dimensions{0, 0}));
}

}  // namespace
}  // namespace quill::kestrel

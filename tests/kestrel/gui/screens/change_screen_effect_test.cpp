// The change-screen effect around main-screen changes, and the grey picture of covered screens.
#include "kestrel/gui/screens/change_screen_effect.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../data_folder.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_builders.h"
#include "kestrel/a3d/controller.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "kestrel/gui/screens/engine_screen_system.h"
#include "kestrel/gui/screens/inactive_screen_drawer.h"

namespace quill::kestrel {
namespace {

// Drives a ScreenSystem in small time steps against a 200 x 100 host, to check how a
// ChangeScreenEffect holds back main-screen changes and how covered screens get a grey snapshot.
// Pushes and pops only queue an operation; calculate() carries it out, so the tests push, step and
// then look at the stack. The effect's phase runs from 0 (idle) through 1 (playing before the
// change) and 2 (waiting for the change) to 3 (playing back). The host is made before the system,
// and the system before its screens, because each is built on the one before it.
class CoverHost : public Brio::ImageHost {
public:
    // The process host is set once widgets has been built, and cleared in the destructor body,
    // before widgets is destroyed.
    CoverHost() : widgets(this) { SetProcessHost(this); }
    ~CoverHost() override { SetProcessHost(nullptr); }
    int32_t GetAppWidth() const override { return 200; }
    int32_t GetAppHeight() const override { return 100; }
    Brio::WidgetManager* GetWidgetManager() override { return &widgets; }
    Brio::WidgetManager widgets;
};

// Moves nothing: only its begin and end times matter, since they give an animation its length.
class StillController : public quill::g::Controller {
public:
    void update(float) override {}
};

// An animation whose play time is `seconds`.
boost::shared_ptr<a3d::Animation> timed_animation(float seconds) {
    auto animation = boost::make_shared<a3d::Animation>();
    auto object = a3d_test::quad_object(0, 0, 1, 1);
    auto* timer = new StillController;
    timer->set_begin(0);
    timer->set_end(seconds);
    object->add_controller(quill::g::ControllerRef(timer));
    animation->objects().push_back(object);
    return animation;
}

// A screen with nothing but a name, by which top() tells the screens apart.
class PlainScreen : public BasicScreen {
public:
    PlainScreen(ScreenSystem& system, const std::string& name) : BasicScreen(system, "") { set_name(name); }
};

// Members are destroyed in reverse order, so the screens and the effect go before the system they
// refer to, and the system before the host whose widgets it points to.
class CoverEffect : public ::testing::Test {
protected:
    void SetUp() override {
        // 0.05 is five of the 0.01 steps that step() makes.
        effect = std::make_shared<ChangeScreenEffect>(system, timed_animation(0.05f));
        system.set_change_screen_effect(effect);
    }
    // Runs before the members are destroyed, so the effect is taken out while the system and the
    // screens still exist.
    void TearDown() override { system.set_change_screen_effect(nullptr); }
    // One update step; the phase after it.
    int step() {
        system.calculate(0.01f);
        return effect->phase();
    }
    // "-" stands for an empty stack, so a failed comparison prints something readable and no null
    // screen is asked for its name.
    std::string top() const { return system.top_screen() ? system.top_screen()->name() : std::string("-"); }

    CoverHost host;
    ScreenSystem system{&host.widgets, nullptr};
    std::shared_ptr<ChangeScreenEffect> effect;
    PlainScreen a{system, "A"}, b{system, "B"}, m{system, "M"};
};

// Follows one change through the phases 0, 1, 2, 3 and back to 0. The queued pushes are held
// through phases 1 and 2 and run together in the step that enters phase 3, so the top goes from A
// straight to M. Focus comes back only when phase 0 is reached.
TEST_F(CoverEffect, AMainScreenChangeWaitsForTheAnimationThenPlaysItBack) {
    system.push_screen(&a);
    EXPECT_EQ(step(), 0) << "the first screen goes on at once";
    EXPECT_EQ(top(), "A");
    system.push_screen(&b);
    system.push_modal_screen(&m);  // queued in the same step: held back with it
    EXPECT_TRUE(effect->will_start());
    EXPECT_EQ(step(), 1);
    EXPECT_TRUE(system.is_frozen());
    EXPECT_FALSE(a.has_focus());
    EXPECT_EQ(effect->control().parent(), &a.control()) << "drawn over the old screen";
    std::vector<int> phases;
    // The limit of 12 lets a stuck effect fail the comparison below instead of looping for ever.
    for (int i = 0; i < 12 && effect->phase() == 1; ++i) phases.push_back(step());
    // 0.01 per step over a 0.05 play time: the time must pass 0.05, not reach it.
    EXPECT_EQ(phases, (std::vector<int>{1, 1, 1, 1, 1, 2})) << "the time must pass the play time";
    EXPECT_EQ(top(), "A") << "still held";
    EXPECT_FLOAT_EQ(effect->progress(), 1.0f);
    EXPECT_EQ(step(), 3) << "both operations run, then the way back starts";
    EXPECT_EQ(top(), "M");
    EXPECT_FALSE(m.has_focus()) << "frozen again after the change";
    EXPECT_EQ(effect->control().parent(), &m.control());
    int steps = 0;
    while (effect->phase() == 3 && steps < 20) {
        step();
        ++steps;
    }
    EXPECT_EQ(effect->phase(), 0);
    // An exact comparison: counting down in steps of 0.01 must not leave a rounding remainder.
    EXPECT_EQ(effect->time(), 0.0f) << "ends on exactly 0";
    EXPECT_FALSE(system.is_frozen());
    EXPECT_TRUE(m.has_focus());
    EXPECT_EQ(effect->control().parent(), nullptr);
}

// With steps of 0.1, the first five after the push reach 0.5 of the one-second animation, so A is
// still on top. Ten more bring the total to 1.5, past the end, so B has replaced it. The sample
// folder has to be entered before the effect is made, as the animation path is relative.
TEST(CoverEffectFile, TheAnimationOfTheFileHoldsTheChange) {
    kestrel_test::SampleContentFolder sample;
    CoverHost host;
    ScreenSystem system{&host.widgets, nullptr};
    auto effect = std::make_shared<ChangeScreenEffect>(system, "data/change_screen_effect/animation.a3d");
    system.set_change_screen_effect(effect);
    PlainScreen a{system, "A"}, b{system, "B"};
    system.push_screen(&a);
    system.calculate(0.1f);
    system.push_screen(&b);
    for (int i = 0; i < 5; ++i) system.calculate(0.1f);
    EXPECT_EQ(effect->phase(), 1) << "half a second into the one-second veil";
    EXPECT_EQ(system.top_screen(), &a);
    for (int i = 0; i < 10; ++i) system.calculate(0.1f);
    EXPECT_EQ(system.top_screen(), &b);
    system.set_change_screen_effect(nullptr);
}

// The phase stays 0 throughout: neither pushing or popping the modal M over A, nor popping A as
// the last screen, waits for the animation.
TEST_F(CoverEffect, ModalChangesAndTheLastPopGoThrough) {
    system.push_screen(&a);
    step();
    system.push_modal_screen(&m);
    EXPECT_EQ(step(), 0);
    EXPECT_EQ(top(), "M");
    system.pop_screen();
    EXPECT_EQ(step(), 0) << "the pop of a modal screen";
    system.pop_screen();
    EXPECT_TRUE(effect->can_change()) << "leaving the program";
    EXPECT_EQ(step(), 0);
    EXPECT_TRUE(system.is_empty());
}

TEST_F(CoverEffect, DisablingARunningEffectUnfreezesTheStack) {
    system.push_screen(&a);
    step();
    effect->set_color(Brio::Color(0, 0, 0, 255), true);
    system.push_screen(&b);
    EXPECT_EQ(step(), 1);
    // Disabling unfreezes the system at once but does not run the held push; B comes on in the
    // next step.
    effect->set_enabled(false);
    EXPECT_FALSE(effect->is_running());
    EXPECT_FALSE(system.is_frozen());
    step();
    EXPECT_EQ(top(), "B");
    EXPECT_TRUE(b.has_focus());
    EXPECT_EQ(effect->control().parent(), nullptr);

    // Without playing before the change, the change goes through on the first update.
    effect->set_enabled(true);
    // Phase 1 is now left out: the first step goes from 0 to 2 with B still on top, and the second
    // runs the push and enters phase 3.
    effect->set_play_before_change(false, true);
    system.push_screen(&a);
    EXPECT_EQ(step(), 2) << "straight to waiting for the change";
    EXPECT_EQ(top(), "B");
    EXPECT_EQ(step(), 3);
    EXPECT_EQ(top(), "A");
}

TEST(InactiveDrawer, GreyIsTheIntegerMeanWithAlphaKept) {
    Brio::MemoryImage image;
    image.Create(2, 1);
    image.GetBits()[0] = 0x800A141Fu;  // (10, 20, 31), alpha 128
    image.GetBits()[1] = 0xFFFFFFFFu;
    convert_to_grey(image);
    // (10 + 20 + 31) / 3 = 61 / 3 = 20 with the remainder dropped, which is 0x14 in each colour
    // byte; the alpha byte 0x80 is untouched.
    EXPECT_EQ(image.GetBits()[0], 0x80141414u);
    EXPECT_EQ(image.GetBits()[1], 0xFFFFFFFFu);
}

TEST(InactiveDrawer, TheSnapshotFadesInUnderModalScreensOnlyAndOncePerCovering) {
    CoverHost host;
    ScreenSystem system(&host.widgets, nullptr);
    PlainScreen a(system, "A"), m(system, "M"), n(system, "N"), b(system, "B");
    a.control().set_dimensions({20, 10});
    // No such style exists, so the one-second fade checked below is the default.
    InactiveScreenDrawer_BlackAndWhite drawer(&a, "no/such/style");
    EXPECT_EQ(drawer.parent(), &a.control());
    EXPECT_FLOAT_EQ(drawer.alpha_inc_time(), 1.0f);
    system.push_screen(&a);
    system.calculate(0.01f);
    drawer.on_update(0.1f);
    EXPECT_FALSE(drawer.grey_image()) << "on top: colour";
    system.push_modal_screen(&m);
    system.push_modal_screen(&n);
    system.calculate(0.01f);
    drawer.on_update(0.5f);
    ASSERT_TRUE(drawer.grey_image());
    EXPECT_EQ(drawer.grey_image()->GetWidth(), 20);
    // Half of the one-second fade gives 0.5 * 255 = 127.5. The next update brings the time to 1.1,
    // and alpha stops at 255.
    EXPECT_FLOAT_EQ(drawer.alpha(), 127.5f);
    const Brio::MemoryImage* first = drawer.grey_image().get();
    drawer.on_update(0.6f);
    EXPECT_FLOAT_EQ(drawer.alpha(), 255.0f);
    EXPECT_EQ(drawer.grey_image().get(), first) << "one snapshot per covering";
    // B is not modal and covers A completely, so the snapshot is dropped although A is still in
    // the stack.
    system.push_screen(&b);
    system.calculate(0.01f);
    drawer.on_update(0.1f);
    EXPECT_FALSE(drawer.grey_image()) << "under a non-modal screen";
}

// No skin is loaded here, so the style is not found and the result is null, which callers have to
// expect.
TEST(InactiveDrawer, ASkinWithoutTheStyleGivesNoDrawer) {
    CoverHost host;
    ScreenSystem system(&host.widgets, nullptr);
    PlainScreen s(system, "S");
    EXPECT_EQ(make_inactive_screen_drawer(s), nullptr);
}

}  // namespace
}  // namespace quill::kestrel

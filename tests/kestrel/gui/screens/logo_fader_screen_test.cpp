// The logo sequence: stage lengths in drawn steps, 3D logos, cancelling and still frames.
#include "kestrel/gui/screens/logo_fader_screen.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_builders.h"
#include "kestrel/a3d/controller.h"
#include "kestrel/gui/screens/engine_screen_system.h"

namespace quill::kestrel {
namespace {

// Installs itself as the process host for its lifetime, giving a 32 by 24 application with its own
// widget manager. The destructor clears the process host whatever it holds by then, so two of
// these must not overlap.
class LogoHost : public Brio::ImageHost {
public:
    LogoHost() : widgets(this) { SetProcessHost(this); }
    ~LogoHost() override { SetProcessHost(nullptr); }
    int32_t GetAppWidth() const override { return 32; }
    int32_t GetAppHeight() const override { return 24; }
    Brio::WidgetManager* GetWidgetManager() override { return &widgets; }
    Brio::WidgetManager widgets;
};

// Notes the alpha of every draw.
class AlphaLogo : public LogoFaderObject {
public:
    void draw(Brio::Graphics&, float alpha) override { alphas.push_back(alpha); }
    std::vector<float> alphas;
};

class LogoTimerController : public quill::g::Controller {
public:
    void update(float) override {}
};

// Members are built in declaration order: the host is installed before the system and the screen,
// and they are destroyed before it goes.
class Logos : public ::testing::Test {
protected:
    // The times are picked up as drawn steps: 2.0 / 0.01 gives 200 for a fade and 1.5 / 0.01 gives
    // 150 for the display. The count goes back to 0 so that tests see only their own calls.
    Logos() : canvas(std::make_unique<Brio::MemoryImage>()) {
        canvas->Create(32, 24);
        screen.set_fade_time(2.0f);
        screen.set_display_time(1.5f);
        screen.set_time_step(0.01f);
        screen.set_on_finished([this] { ++finished; });
        system.push_screen(&screen);
        system.calculate(0.01f);  // pushed; with no logo yet the owner hears at once
        EXPECT_EQ(finished, 1);
        finished = 0;
    }
    // One drawn frame then one calculation; the stage the frame was drawn in.
    int frame() {
        Brio::Graphics g(canvas.get());
        // Read before drawing, because drawing is what moves the stage on.
        const int stage = screen.stage();
        screen.draw(g);
        system.calculate(0.01f);
        return stage;
    }
    LogoHost host;
    ScreenSystem system{&host.widgets, nullptr};
    LogoFaderScreen screen{system};
    std::unique_ptr<Brio::MemoryImage> canvas;
    int finished = 0;
};

TEST_F(Logos, AnImageLogoSpendsItsStagesInDrawnSteps) {
    auto logo = std::make_shared<AlphaLogo>();
    screen.add_object(logo);
    // The second logo keeps the screen occupied, so the loop ends when the first one goes and the
    // owner has heard nothing yet.
    screen.add_object(std::make_shared<AlphaLogo>());
    std::map<int, int> per_stage;
    while (screen.logo_count() == 2) ++per_stage[frame()];
    EXPECT_EQ(per_stage[1], 200);
    EXPECT_EQ(per_stage[2], 150);
    EXPECT_EQ(per_stage[3], 200);
    // The first draw already counts one step: 0.01 / 2.0 = 0.005.
    EXPECT_NEAR(logo->alphas.front(), 0.005f, 1e-4f) << "rising from nothing";
    // Draws 0 to 199 fade in and 200 to 349 display, so draw 250 falls in the full-alpha stage.
    EXPECT_FLOAT_EQ(logo->alphas[250], 1.0f);
    EXPECT_EQ(finished, 0);

    // Frames not drawn stand the timing still.
    const int stage = screen.stage();
    for (int i = 0; i < 50; ++i) system.calculate(0.01f);
    EXPECT_EQ(screen.stage(), stage);

    while (screen.logo_count() > 0) frame();
    // The last pass of the loop calls twice: its draw ends the fade, then its calculation finds no
    // logo.
    EXPECT_EQ(finished, 2) << "at the end of the last fade, then by the frame's calculation";
    system.calculate(0.01f);
    system.calculate(0.01f);
    EXPECT_EQ(finished, 4) << "on every calculation once empty";
}

TEST_F(Logos, AClickOrKeyCancelsUnlessDisabled) {
    for (int i = 0; i < 3; ++i) screen.add_object(std::make_shared<AlphaLogo>());
    screen.disable_cancel();
    system.process_message(513, 0, 0);
    EXPECT_EQ(screen.logo_count(), 3u);
    screen.set_cancellable(true);
    while (screen.logo_count() == 3) frame();
    // One message removes both remaining logos, not just the one showing, and the owner hears once
    // without a calculation in between.
    system.process_message(256, 32, 0);
    EXPECT_EQ(screen.logo_count(), 0u) << "cut short during the second logo";
    EXPECT_EQ(finished, 1);
}

TEST_F(Logos, A3DLogoShowsForItsPlayTimeLessBothFades) {
    auto animation = boost::make_shared<a3d::Animation>();
    auto object = a3d_test::quad_object(0, 0, 1, 1);
    auto* timer = new LogoTimerController;
    timer->set_begin(0);
    timer->set_end(5);
    object->add_controller(quill::g::ControllerRef(timer));
    animation->objects().push_back(object);
    A3DLogoFaderObject logo(animation);
    // The controller runs from 0 to 5, so 5 - 2 * 2.0 leaves 1. With fades of 3.0 the result would
    // be -1 and is held at 0. The fade time is taken from the screen at the call, so the same logo
    // answers differently after the change.
    EXPECT_FLOAT_EQ(logo.display_time(screen), 1.0f);
    screen.set_fade_time(3.0f);
    EXPECT_FLOAT_EQ(logo.display_time(screen), 0.0f) << "never below 0";

    FlashLogoFaderObject movie("logo.swf");
    Brio::Graphics g(canvas.get());
    movie.draw(g, 0.25f);
    EXPECT_FLOAT_EQ(movie.fade(), 0.25f) << "the fade runs though nothing plays";
}

TEST_F(Logos, WithoutLogosTheOwnerHearsAtOnce) {
    // The fixture's constructor has used up the first calculation and reset the count, so this is
    // the second one without a logo.
    system.calculate(0.01f);
    EXPECT_EQ(finished, 1) << "and on each calculation after";
}

}  // namespace
}  // namespace quill::kestrel

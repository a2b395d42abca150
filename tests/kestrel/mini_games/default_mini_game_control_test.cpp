// The mini-game control base and its placeholder: the host's callback sees every event and each
// of the two buttons sets only its own flag; the placeholder lays itself out over the window.
#include "kestrel/mini_games/default_mini_game_control.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../gui/control_clicker.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "kestrel/gui/controls/events.h"

namespace {

namespace mg = quill::kestrel::mini_games;
using quill::kestrel::Control;

// A host that keeps the flags and answers events with `answer`.
class RecordingMiniGameHost : public mg::BaseMiniGameCallback {
public:
    void set_completed(bool on) override { completed = on; }
    void set_left(bool on) override { left = on; }
    void set_skippable(bool on) override { skippable = on; }
    void set_cursor(const std::string& name) override { cursor = name; }
    int sound(const std::string& name) override {
        sounds.push_back(name);
        return 0;
    }
    // The return type is a reference, so the null pointer has to live in a member; returning a
    // temporary would leave the caller with a dangling reference.
    const std::shared_ptr<mg::BaseMiniGameResources>& resources() override { return no_resources; }
    quill::kestrel::KestrelPropertyHolder* properties() override { return nullptr; }
    std::string name() const override { return "lock"; }
    bool is_completed() const override { return completed; }
    bool is_left() const override { return left; }
    bool is_skippable() const override { return skippable; }
    bool is_design_mode() const override { return false; }
    std::shared_ptr<mg::BaseMiniGameResources> no_resources;
    quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& /*event*/) override {
        ++events;
        // A test can flip the answer between events to see whether the control passes the host's
        // result on.
        return quill::kestrel::HandlingResult(answer);
    }

    bool completed = false;
    bool left = false;
    bool skippable = false;
    bool answer = true;
    int events = 0;
    std::string cursor;
    std::vector<std::string> sounds;
};

// The application's window is 800 x 600.
class MiniGameWindowHost : public Brio::ImageHost {
public:
    // Installs itself as the process-wide host and remembers the one before, which the destructor
    // puts back. Instances must therefore end in the reverse order of their creation.
    MiniGameWindowHost() : previous_(GetProcessHost()) { SetProcessHost(this); }
    ~MiniGameWindowHost() override { SetProcessHost(previous_); }
    int32_t GetAppWidth() const override { return 800; }
    int32_t GetAppHeight() const override { return 600; }

private:
    Brio::ImageHost* previous_;
};

class CountingInitControl : public mg::BaseMiniGameControl {
public:
    // Stores whether the callback was already there at each call, so a single vector shows both
    // how often init ran and that it ran after the callback was set.
    void init() override { inits.push_back(callback() != nullptr); }
    std::vector<bool> inits;
};

TEST(BaseMiniGameControl, InitRunsOnceTheHostIsSetAndEveryEventGoesToTheHost) {
    CountingInitControl control;
    control.set_dimensions({100, 100});
    kestrel_test::ControlClicker clicker(control);
    clicker.press(5, 5);
    EXPECT_TRUE(control.inits.empty()) << "an event before the host is set reaches nobody";

    auto host = std::make_shared<RecordingMiniGameHost>();
    control.set_callback(host);
    ASSERT_EQ(control.inits, std::vector<bool>{true}) << "init sees the callback";
    clicker.press(5, 5);
    // The count is 1 and not 2: the press made before the host was set was neither queued nor
    // delivered later.
    EXPECT_EQ(host->events, 1);
    host->answer = false;
    // The host's answer comes back from on_event unchanged, while consumes_event stays true
    // whatever the host answers.
    EXPECT_FALSE(control.on_event(quill::kestrel::events::Event()));
    EXPECT_TRUE(control.consumes_event(quill::kestrel::events::Event())) << "nothing below gets input";
}

TEST(DefaultMiniGameControl, CoversTheWindowWithItsButtonsWhereTheHostExpectsThem) {
    // Declared before the control, so the 800 x 600 size is in place when the control lays itself
    // out and the host outlives it.
    MiniGameWindowHost window;
    mg::DefaultMiniGameControl control("lock");
    auto host = std::make_shared<RecordingMiniGameHost>();
    control.set_callback(host);

    EXPECT_EQ(control.dimensions(), Control::Dimensions(800, 600));
    // The 100 px wide button is centred, (800 - 100) / 2 = 350, and starts at half the height. The
    // second one follows after 30 px of button and a gap of 5: 300 + 30 + 5 = 335.
    EXPECT_EQ(control.complete_button().position(), Control::Point(350, 300));
    EXPECT_EQ(control.leave_button().position(), Control::Point(350, 335));
    EXPECT_EQ(control.complete_button().dimensions(), Control::Dimensions(100, 30));
    EXPECT_EQ(control.complete_button().parent(), &control);
    EXPECT_EQ(control.leave_button().caption(), "Leave");

    Brio::MemoryImage target;
    target.Create(800, 600);
    {
        // The inner scope ends the Graphics object before the pixels are read.
        Brio::Graphics g(&target);
        control.on_draw(g);
    }
    const std::uint32_t* bits = target.GetBits();
    // Pixels are addressed as y * 800 + x. The square is 500 px wide and high and centred, so it
    // covers x 150 to 649 and y 50 to 549; column 149 and row 49 are the first ones outside it.
    EXPECT_EQ(bits[50 * 800 + 150], 0xFF6464FFu) << "the square's top-left corner";
    EXPECT_NE(bits[50 * 800 + 149], 0xFF6464FFu);
    EXPECT_NE(bits[49 * 800 + 150], 0xFF6464FFu);
    EXPECT_EQ(bits[549 * 800 + 649], 0xFF6464FFu) << "and its bottom-right one";
}

TEST(DefaultMiniGameControl, EachButtonSetsOnlyItsOwnFlag) {
    MiniGameWindowHost window;
    struct Case {
        bool complete;
        bool completed;
        bool left;
    };
    // Each case gets a new control and host, because a flag set by the first button would
    // otherwise still be set when the second is checked.
    for (const Case& c : {Case{true, true, false}, Case{false, false, true}}) {
        mg::DefaultMiniGameControl control("lock");
        auto host = std::make_shared<RecordingMiniGameHost>();
        control.set_callback(host);
        (c.complete ? control.complete_button() : control.leave_button()).set_selected(true);
        EXPECT_EQ(host->completed, c.completed);
        EXPECT_EQ(host->left, c.left);
        EXPECT_FALSE(host->skippable);
    }
}

}  // namespace

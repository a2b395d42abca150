// The basic button: its press, release and hover table, state sounds, input masks, the hand
// cursor and handlers that destroy their own button. Events go through event delivery.
#include "kestrel/gui/buttons/basic_button.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/services/pak_interface.h"
#include "framework/services/path_utils.h"
#include "framework/sound/dsound_manager.h"
#include "framework/widgets/widget_container.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/controls/event_receivers.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/sound/sound_functions.h"
#include "platform/audio/mixer.h"
#include "platform/audio/output.h"
#include "platform/os/path.h"
#include "sound_gen.h"
#include "support/scratch_folder.h"

namespace quill::kestrel {
namespace {

using Point = Control::Point;

// Remembers the cursor the application was asked for.
class ButtonCursorHost : public Brio::ImageHost {
public:
    int32_t GetCursorId() const override { return cursor; }
    void SetCursorId(int32_t id) override {
        cursor = id;
        // Every call counts, even one that repeats the current id, so a test can tell a hand set
        // once from a hand set again on each move.
        ++changes;
    }
    // In the tests below 0 is the ordinary pointer and 1 the hand.
    int32_t cursor = 0;
    int changes = 0;
};

// A control lying over the button that takes every cursor event while `takes` is set.
class ButtonCover : public Control {
public:
    // While this votes no, events pass on to the button underneath. Once it votes yes, the button
    // sees an event that another control has taken.
    VotingResult consumes_event(const events::Event&) override { return takes; }
    HandlingResult on_event(const events::Event&) override { return true; }
    bool takes = false;
};

// A button at (10, 10), 20 by 20, under a cover, in a window; sounds, clicks and hover reports
// go to one log.
class ButtonBench : public ::testing::Test {
public:
    // The table test calls this again for each case on the same fixture object. The button is new
    // each time, but the window, the cover, the host and the log live on, which is why the cover's
    // flag is put back here.
    void SetUp() override {
        Brio::ImageHost::SetProcessHost(&host_);
        button_ = std::make_unique<BasicButton>();
        button_->set_position(Point(10, 10));
        button_->set_dimensions({20, 20});
        cover_.takes = false;
        cover_.set_position(Point(10, 10));
        cover_.set_dimensions({20, 20});
        window_.AddWidget(button_->impl());
        // The cover is added after the button and so lies above it, over exactly the same 20 by 20
        // area.
        window_.AddWidget(cover_.impl());
        // Sounds, clicks and hover reports share one log so that their order relative to each
        // other can be checked, not just their number.
        button_->set_sound_handler([this](const std::string& s) { log_.push_back(s); });
        button_->set_click_handler([this] { log_.push_back("click"); });
        button_->set_activation_handler([this](bool on) { log_.push_back(on ? "hover" : "unhover"); });
    }
    void TearDown() override {
        window_.RemoveWidget(cover_.impl());
        // A handler or a test may have destroyed the button already, so it is looked for before it
        // is used.
        if (button_) window_.RemoveWidget(button_->impl());
        button_.reset();
        // The host goes last, since destroying a button that shows the hand sets the cursor back
        // through it.
        Brio::ImageHost::SetProcessHost(nullptr);
    }
    void move(int x, int y) {
        // Each helper moves the shared input before it builds the event, so the event is delivered
        // at the new position.
        input_.set_position(Point(x, y));
        deliver_event(window_, PositionEvent(input_, {0, 0}));
    }
    void press(int x, int y) {
        input_.set_position(Point(x, y));
        deliver_event(window_, SelectPressEvent(input_));
    }
    void release(int x, int y) {
        input_.set_position(Point(x, y));
        deliver_event(window_, SelectReleaseEvent(input_));
    }
    // What the dispatcher sends for a double click: a press, then the open event.
    void double_press(int x, int y) {
        press(x, y);
        // The open event follows the press without counting as a second press, which would
        // deselect the button.
        deliver_event(window_, OpenEvent_(input_));
    }

    ButtonCursorHost host_;
    Brio::WidgetContainer window_;
    // Held by pointer so that a test or a handler can destroy the button in the middle of a test.
    std::unique_ptr<BasicButton> button_;
    ButtonCover cover_;
    Input input_;
    std::vector<std::string> log_;
};

TEST_F(ButtonBench, PressReleaseAndHoverFollowTheTable) {
    // The steps take the bench as an argument, so the lambdas need no capture and the table can be
    // built before any case runs.
    struct Case {
        const char* name;
        std::function<void(ButtonBench&)> steps;
        std::vector<std::string> log;
        bool selected_after;
    };
    // The button covers 10 to 29 in both directions: 29 is the last pixel inside, while 5, 40 and
    // 50 lie outside. No sound template is set, so the sound handler gets the bare state name.
    const std::vector<Case> cases = {
        {"press inside, release outside",
         [](ButtonBench& b) {
             b.press(15, 15);
             b.release(50, 50);
         },
         {"selected", "deselected"},
         false},
        {"press and release inside",
         [](ButtonBench& b) {
             b.press(15, 15);
             b.release(29, 29);
         },
         {"selected", "deselected", "click"},
         false},
        {"release after leaving and coming back",
         [](ButtonBench& b) {
             b.press(15, 15);
             // A release outside deselects without a click, and the next press starts from a clean
             // state.
             b.release(50, 50);
             b.press(15, 15);
             b.release(15, 15);
         },
         {"selected", "deselected", "selected", "deselected", "click"},
         false},
        {"a press a control above took",
         [](ButtonBench& b) {
             // The press never reaches the selected flag, so the release that follows has nothing
             // to clear and causes no click.
             b.cover_.takes = true;
             b.press(15, 15);
             b.release(15, 15);
         },
         {},
         false},
        {"a covered release still clears a selected button",
         [](ButtonBench& b) {
             b.press(15, 15);
             // The press got through and only the release is covered. It still ends the press, and
             // it clicks because the pointer is over the button.
             b.cover_.takes = true;
             b.release(15, 15);
         },
         {"selected", "deselected", "click"},
         false},
        {"a second press while selected deselects without a click",
         [](ButtonBench& b) {
             b.press(15, 15);
             // Pressing a selected button turns the selection off. This is what happens when the
             // release between two presses is lost.
             b.press(15, 15);
         },
         {"selected", "deselected"},
         false},
        {"after the lost release the next click works",
         [](ButtonBench& b) {
             // Three presses switch the flag on, off and on again, so the release finds a selected
             // button and clicks.
             b.press(15, 15);
             b.press(15, 15);
             b.press(15, 15);
             b.release(15, 15);
         },
         {"selected", "deselected", "selected", "deselected", "click"},
         false},
        {"a double click clicks twice",
         [](ButtonBench& b) {
             b.press(15, 15);
             b.release(15, 15);
             b.double_press(15, 15);
             b.release(15, 15);
         },
         {"selected", "deselected", "click", "selected", "deselected", "click"},
         false},
        {"a press outside and a lone release do nothing",
         [](ButtonBench& b) {
             b.press(5, 5);
             b.release(15, 15);
         },
         {},
         false},
        {"moving within activates once",
         [](ButtonBench& b) {
             b.move(12, 12);
             b.move(20, 20);
             b.move(40, 40);
         },
         {"activated", "hover", "deactivated", "unhover"},
         false},
        {"a move another control took deactivates",
         [](ButtonBench& b) {
             // The pointer is still within the button at (13, 13), but a move taken by the cover
             // counts as leaving.
             b.move(12, 12);
             b.cover_.takes = true;
             b.move(13, 13);
         },
         {"activated", "hover", "deactivated", "unhover"},
         false},
        {"disabling a hovered button",
         [](ButtonBench& b) {
             b.move(12, 12);
             // Disabling ends the hover by itself, with its sound and report and without any
             // pointer move.
             b.button_->disable();
         },
         {"activated", "hover", "deactivated", "unhover"},
         false},
        {"hiding a hovered button changes no flag",
         [](ButtonBench& b) {
             b.move(12, 12);
             // Unlike disabling, hiding reports no end of the hover.
             b.button_->hide();
         },
         {"activated", "hover"},
         false},
        {"set_selected",
         [](ButtonBench& b) {
             // Selecting from code gives the sound and then a click, with no pointer involved. The
             // second call finds the flag already set and does nothing.
             b.button_->set_selected(true);
             b.button_->set_selected(true);
         },
         {"selected", "click"},
         true},
        {"set_selected back",
         [](ButtonBench& b) {
             b.button_->set_selected(true);
             // Deselecting from code has its sound but no click.
             b.button_->set_selected(false);
         },
         {"selected", "click", "deselected"},
         false},
    };
    for (const Case& c : cases) {
        // GoogleTest has already run SetUp for the first case, so each round takes the bench down
        // before setting it up. The calls stay paired, and the last case is left to the regular
        // TearDown.
        TearDown();
        SetUp();
        // The log outlives the button, so entries of the case before must go before the new steps
        // run.
        log_.clear();
        c.steps(*this);
        EXPECT_EQ(log_, c.log) << c.name;
        EXPECT_EQ(button_->is_selected(), c.selected_after) << c.name;
    }
}

// Several flags can be set at once, and the state names the strongest: selected wins over active,
// and disabled wins over both. The press is kept beneath the disabled state.
TEST_F(ButtonBench, ButtonStateFollowsTheFlags) {
    EXPECT_EQ(button_->button_state(), BasicButton::normal);
    move(12, 12);
    EXPECT_EQ(button_->button_state(), BasicButton::active);
    press(12, 12);
    EXPECT_EQ(button_->button_state(), BasicButton::selected);
    button_->set_enabled(false);
    EXPECT_EQ(button_->button_state(), BasicButton::disabled);
    EXPECT_TRUE(button_->is_selected()) << "disabling keeps the press";
}

TEST_F(ButtonBench, TheSoundTemplateNamesTheState) {
    // Both places that hold %state% are filled in, the folder and the file name. The click is no
    // sound and passes the template by.
    button_->set_sound("data/sounds/%state%/button_%state%");
    press(15, 15);
    release(15, 15);
    EXPECT_EQ(log_, (std::vector<std::string>{"data/sounds/selected/button_selected",
                                              "data/sounds/deselected/button_deselected", "click"}));
}

// A mask over the top 10 rows of the 20 by 20 button: alpha 0 on the left half, 1 on the right.
std::shared_ptr<Brio::MemoryImage> half_mask() {
    auto mask = std::make_shared<Brio::MemoryImage>();
    mask->Create(20, 10);
    // Pixels lie row by row, so (x, y) is at y * 20 + x. The left half has full colour but alpha
    // 0, the right half has no colour and alpha 1. Only the alpha can therefore explain a hit, and
    // the smallest one above zero is enough.
    uint32_t* bits = mask->GetBits();
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) bits[y * 20 + x] = x < 10 ? 0x00FFFFFFu : 0x01000000u;
    return mask;
}

TEST_F(ButtonBench, AMaskDecidesHitsAndTheButtonShowsTheHandItself) {
    EXPECT_TRUE(button_->impl()->handCursorOnHover) << "by default the widget shows the hand";
    button_->set_input_mask(half_mask());
    // The widget would show the hand over the whole rectangle, so with a mask the button takes
    // over and shows it over hit pixels alone.
    EXPECT_FALSE(button_->impl()->handCursorOnHover);

    struct Probe {
        int x, y;
        bool hit;
    };
    // Probes are in window coordinates and the button starts at (10, 10). (12, 12) is mask pixel
    // (2, 2), which is clear; (22, 12) is (12, 2), which hits; (29, 19) is (19, 9), the mask's
    // last pixel. (22, 20) falls on row 10, below the mask yet within the button, and misses. The
    // last two lie outside the button.
    for (const Probe& p : {Probe{12, 12, false}, Probe{22, 12, true}, Probe{29, 19, true}, Probe{22, 20, false},
                           Probe{22, 29, false}, Probe{30, 12, false}, Probe{9, 12, false}}) {
        EXPECT_EQ(button_->hit_test(Point(p.x, p.y)), p.hit) << p.x << "," << p.y;
    }

    move(12, 12);
    press(12, 12);
    EXPECT_TRUE(log_.empty()) << "alpha 0 neither activates nor presses";
    EXPECT_EQ(host_.cursor, 0);

    move(22, 12);
    EXPECT_EQ(host_.cursor, 1) << "alpha 1 shows the hand";
    move(23, 12);
    // The transparent pixel before set no cursor, so the one change counted is the hand from the
    // first hit.
    EXPECT_EQ(host_.changes, 1) << "the hand is not set again";
    press(22, 12);
    release(22, 12);
    EXPECT_EQ(log_, (std::vector<std::string>{"activated", "hover", "selected", "deselected", "click"}));

    move(12, 12);
    EXPECT_EQ(host_.cursor, 0) << "a transparent pixel gives back the pointer";
    move(22, 12);
    cover_.takes = true;
    // The pointer is over an opaque pixel here, so it is the cover that costs the button its hand.
    move(22, 13);
    EXPECT_EQ(host_.cursor, 0) << "another control took the move";

    cover_.takes = false;
    move(22, 12);
    // The hand must be showing before the button is hidden, or the zero afterwards would prove
    // nothing. The same check precedes the destruction below.
    ASSERT_EQ(host_.cursor, 1);
    button_->hide();
    EXPECT_EQ(host_.cursor, 0) << "hiding gives back the pointer";
    button_->set_visible(true);
    move(22, 12);
    ASSERT_EQ(host_.cursor, 1);
    button_.reset();
    EXPECT_EQ(host_.cursor, 0) << "so does destruction";
}

TEST_F(ButtonBench, RemovingTheMaskGivesTheHandBackToTheWidget) {
    button_->set_input_mask(half_mask());
    // A null mask means no mask: the widget shows the hand again, and (12, 12), clear under the
    // mask, is a hit once more.
    button_->set_input_mask(nullptr);
    EXPECT_TRUE(button_->impl()->handCursorOnHover);
    EXPECT_TRUE(button_->hit_test(Point(12, 12)));
}

TEST_F(ButtonBench, HandlersMayDestroyTheirOwnButton) {
    // The handler runs while the release is still being delivered, so the button must not touch
    // its own members once the handler returns.
    button_->set_click_handler([this] {
        window_.RemoveWidget(button_->impl());
        button_.reset();
    });
    press(15, 15);
    release(15, 15);
    // An empty pointer shows that the handler really ran.
    EXPECT_FALSE(button_);

    // The first half left no button, so the bench is rebuilt for the hover report, a second path
    // on which the button may vanish.
    TearDown();
    SetUp();
    button_->set_activation_handler([this](bool) {
        window_.RemoveWidget(button_->impl());
        button_.reset();
    });
    button_->enable_hand_cursor();
    move(15, 15);
    EXPECT_FALSE(button_);
}

// A sound manager over SDL's dummy audio driver, its mix read back.
class ButtonSoundHost : public Brio::ImageHost {
public:
    Brio::SoundManager* GetSoundManager() override { return sounds.get(); }
    std::unique_ptr<Brio::DSoundManager> sounds;
};

// Frames of the mix until it falls silent.
int button_sound_frames() {
    std::vector<int16_t> out(2 * 4096);
    // Rendering moves the mix on, so a second call hears what comes after these 4096 frames and
    // not the same sound again.
    platform::audio::output_mixer()->render(out.data(), 4096);
    // The scan runs backwards over pairs of left and right samples to the last one that is not
    // silent. If frame 10, counted from 0, is the last with sound, i is 22 and the result is 11. A
    // sound longer than the buffer gives at most 4096.
    for (size_t i = out.size(); i >= 2; i -= 2) {
        if (out[i - 2] || out[i - 1]) return static_cast<int>(i / 2);
    }
    return 0;
}

TEST(ButtonSounds, TheTemplatePlaysThroughTheEngineSoundFunctions) {
    sunvale_test::ScratchFolder temp;
    // The sound path in the template is relative, so the test works from inside the scratch folder
    // and has to return to this one at the end.
    const std::filesystem::path old_folder = std::filesystem::current_path();
    std::filesystem::create_directories(temp.at("game/data/sounds/buttons"));
    ASSERT_EQ(chdir(temp.at("game").c_str()), 0);
    // Only the selected sound gets a file. The deselected one is left out on purpose of the last
    // check, which wants silence for a missing file.
    temp.put("game/data/sounds/buttons/simple_button_selected.wav",
             sound_gen::Wave(sound_gen::Tone(440, 0.05, 22050, 1, 0.5), 1, 22050));
    Brio::SetAppDataFolder(temp.at("user"));
    // The pak interface and the path cache are reset after the folder has changed, so that nothing
    // found from the old folder is used in the new one.
    ResetPakInterface();
    platform::os::reset_path_cache();
    ButtonSoundHost host;
    host.sounds = std::make_unique<Brio::DSoundManager>(reinterpret_cast<void*>(1), false);
    // With the output stopped, the test itself draws the mix through render() and can count its
    // frames.
    platform::audio::set_output_running(false);
    Brio::ImageHost::SetProcessHost(&host);
    reset_sound_state();
    {
        // The inner scope ends the button and the window before the sound manager is taken away.
        Brio::WidgetContainer window;
        BasicButton button;
        button.set_dimensions({20, 20});
        window.AddWidget(button.impl());
        button.set_sound("data/sounds/buttons/simple_button_%state%");
        Input input;
        input.set_position(Point(5, 5));
        deliver_event(window, SelectPressEvent(input));
        EXPECT_GT(button_sound_frames(), 0) << "the selected sound plays";
        input.set_position(Point(50, 50));
        deliver_event(window, SelectReleaseEvent(input));
        // This relies on the call before it: the short tone ended within those 4096 frames, so any
        // sound heard now would have to be the deselected one.
        EXPECT_EQ(button_sound_frames(), 0) << "the missing deselected sound plays nothing";
        EXPECT_FALSE(button.is_selected());
        window.RemoveWidget(button.impl());
    }
    // Cleanup runs from the users to what they use: the sound state first, then the host, and the
    // manager last.
    reset_sound_state();
    Brio::ImageHost::SetProcessHost(nullptr);
    host.sounds.reset();
    platform::audio::set_output_running(true);
    // The old folder comes back before the two resets, so that later tests look up files from
    // there.
    std::filesystem::current_path(old_folder);
    ResetPakInterface();
    platform::os::reset_path_cache();
}

}  // namespace
}  // namespace quill::kestrel

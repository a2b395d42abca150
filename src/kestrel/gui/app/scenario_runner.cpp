// The scenario runner: a stepped clock, posted input and the state dump.
#include "kestrel/gui/app/scenario_runner.h"

#include <cstdio>
#include <cstring>
#include <sstream>
#include <typeinfo>

#include "framework/ddraw/dd_image.h"
#include "framework/ddraw/dd_interface.h"
#include "framework/graphics/memory_image.h"
#include "framework/widgets/widget.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/config/config.h"
#include "kestrel/gui/app/app.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "kestrel/gui/screens/engine_screen_system.h"
#include "kestrel/resources/thread_resources_manager.h"
#include "platform/audio/output.h"
#include "platform/os/clock.h"
#include "platform/os/error.h"
#include "platform/os/file.h"
#include "platform/os/memory.h"
#include "platform/os/special_folders.h"
#include "platform/os/worker_pace.h"
#include "platform/window/message_pump.h"
#include "platform/window/window.h"
#include "quill/exception.h"
#include "quill/log/log_channel.h"
#include "quill/profile/stopwatch.h"
#include "quill/type_name.h"

namespace quill::kestrel {

namespace {

std::uint64_t scenario_fnv1a(const std::uint32_t* pixels, std::size_t count) {
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < count; ++i) {
        // Alpha of a screen is undefined: the picture is taken as opaque, as a screenshot is.
        const std::uint32_t p = pixels[i] | 0xFF000000u;
        for (int b = 0; b < 4; ++b) {
            hash ^= (p >> (8 * b)) & 0xFFu;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

std::string scenario_frame_text(const std::uint32_t* bits, std::int32_t width, std::int32_t height) {
    if (!bits || width <= 0 || height <= 0) return "none";
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx",
                  static_cast<unsigned long long>(scenario_fnv1a(bits, std::size_t(width) * std::size_t(height))));
    return std::to_string(width) + "x" + std::to_string(height) + " fnv1a64 " + hex;
}

// A control as the dump names it: its class and its name.
std::string scenario_widget_text(Brio::Widget* widget) {
    if (!widget) return "-";
    if (Control* control = Control::from_widget(widget))
        return std::string(dynamic_type_name(typeid(*control))) + " \"" + control->name() + "\"";
    return std::string(dynamic_type_name(typeid(*widget)));
}

// The stepped clock in the performance counter's nanoseconds: the window's tick reads it.
std::int64_t scenario_counter() { return std::int64_t(platform::window::tick_count()) * 1000000; }

}  // namespace

ScenarioRunner::ScenarioRunner(ScenarioScript script) : script_(std::move(script)) {
    platform::window::set_tick_source([this] { return clock_; });
    // Stopwatches time the game too (the helper's choices, hints): they follow the same steps.
    sun_vale::set_performance_counter_source(&scenario_counter);
    // Resources load as they are asked for, so no step waits on the worker's pace.
    thread_resources_manager::set_synchronous_requests(true);
    // Every other piece of background work ends where the main thread first looks at it.
    platform::os::set_workers_ordered(true);
    // Sounds and music play on by the steps, not by an audio thread on the wall clock.
    platform::audio::set_output_pulled(true);
    // Resources are kept or released by memory figures of the scenario's, not the machine's.
    platform::os::set_memory_figures_fixed(true);
    for (const auto& [key, value] : script_.config) app_config().set(key, value);
}

ScenarioRunner::~ScenarioRunner() {
    platform::window::set_tick_source({});
    sun_vale::set_performance_counter_source(nullptr);
    thread_resources_manager::set_synchronous_requests(false);
    platform::os::set_workers_ordered(false);
    platform::audio::set_output_pulled(false);
    platform::os::set_memory_figures_fixed(false);
}

void ScenarioRunner::run(App& app) {
    start(app);
    if (!started_) QUILL_THROW(Exception("The application did not start for the scenario"));
    play(app);
}

void ScenarioRunner::start(App& app) {
    app.keep_configuration_in_memory();
    app.Init();
    // Starting the video layer may have brought the real clock back.
    platform::window::set_tick_source([this] { return clock_; });
    started_ = !app.closing && app.window.mainWindow;
    // The step the configuration asked for; a tick may report another step afterwards (an
    // application of unfixed updates steps by the framework's frame time).
    step_ms_ = static_cast<std::uint32_t>(app.step_ms());
    if (started_) app.window.mainWindow->show(true);
}

void ScenarioRunner::play(App& app) {
    if (!started_) return;
    for (int number = 1; number <= script_.updates && !app.closing; ++number) step(app, number);
}

void ScenarioRunner::go_live(App& app) {
    const std::uint32_t from = clock_;
    const std::uint32_t real_start = platform::os::tick_count();
    platform::window::set_tick_source([from, real_start] { return from + (platform::os::tick_count() - real_start); });
    thread_resources_manager::set_synchronous_requests(false);
    app.debug.drawCount = 0;
    app.debug.drawTime = 0;
    app.debug.sleepCount = 0;
    app.debug.presentCount = 0;
    // Scripts that measure the running game wait for this line.
    log_info().open() << "The scenario goes on live after " << updates_run_ << " updates\n";
}

void ScenarioRunner::step(App& app, int number) {
    namespace pw = platform::window;
    clock_ += step_ms_;
    platform::audio::advance_output(step_ms_);
    // Unfixed updates cover the framework's frame time, which its own loop would measure.
    app.timing.frameTime = static_cast<std::int32_t>(step_ms_);
    for (; next_cut_ < script_.cuts.size() && script_.cuts[next_cut_].step == number; ++next_cut_) {
        const ScenarioFileCut& cut = script_.cuts[next_cut_];
        const std::string path =
            cut.path[0] == '/'
                ? cut.path
                : platform::os::special_folder(platform::os::SpecialFolder::user_app_data) + "/" + cut.path;
        platform::os::File file;
        if (!file.open(path, platform::os::FileAccess::read_write, platform::os::FileCreation::open_existing,
                       platform::os::FileKinds::regular_only) ||
            !file.truncate(cut.bytes))
            QUILL_THROW(Exception(
                ("The scenario cannot cut " + path + ": " + std::strerror(platform::os::last_error())).c_str()));
    }
    for (; next_event_ < script_.events.size() && script_.events[next_event_].step == number; ++next_event_) {
        const ScenarioEvent& e = script_.events[next_event_];
        pw::post_message(app.window.mainWindow.get(), e.message, e.wparam, e.lparam);
    }
    // As the loop's message stage: the window's messages, then the framework's deferred input.
    pw::Message message;
    while (!app.closing && pw::peek_message(message)) {
        if (message.message == pw::WM_QUIT) app.Shutdown();
        else pw::dispatch_message(message);
    }
    app.DispatchQueuedMessages(false);
    if (!app.closing) {
        // With the clock one step on, the tick runs exactly one update step.
        app.DoUpdateFrames();
        app.ProcessSafeDeleteList();
        updates_run_ = number;
        // A shot keeps the frame of its own update, so that update is drawn whatever the pace.
        const bool shot_due = next_shot_ < script_.shots.size() && script_.shots[next_shot_].step == number;
        const bool drawn_step = number % script_.draw_every == 0 || number == script_.updates || shot_due;
        if (!app.closing && drawn_step) app.DrawDirtyStuff();
    }
    if (app.closing) ended_at_ = number;
    for (; next_shot_ < script_.shots.size() && script_.shots[next_shot_].step == number; ++next_shot_) {
        if (shot_handler_) shot_handler_(script_.shots[next_shot_].name, last_frame(app));
    }
    for (; next_note_ < script_.notes.size() && script_.notes[next_note_].step == number; ++next_note_) {
        if (note_handler_) note_handler_(script_.notes[next_note_].name, number);
    }
}

std::string ScenarioRunner::dump(App& app) const {
    std::ostringstream out;
    out << "updates: " << updates_run_ << " of " << script_.updates << "\n";
    out << "step ms: " << app.step_ms() << "\n";
    out << "ended: ";
    if (ended_at_) out << "at update " << ended_at_ << "\n";
    else out << "no\n";
    out << "screens, bottom first:\n";
    if (ScreenSystem* screens = app.screen_system()) {
        for (const screens::Screen* screen : screens->stack()) {
            if (!screen) {
                out << "  (empty entry)\n";
                continue;
            }
            out << "  " << dynamic_type_name(typeid(*screen)) << " \"" << screen->name() << "\"";
            if (auto* basic = dynamic_cast<const BasicScreen*>(screen)) out << " skin \"" << basic->skin_path() << "\"";
            if (screen->is_modal()) out << " modal";
            if (screen->is_active()) out << " active";
            if (screen->has_focus()) out << " focus";
            out << "\n";
        }
        out << "modal screens: " << screens->modal_screen_count() << "\n";
        out << "mouse: " << screens->input().position().x << " " << screens->input().position().y << "\n";
    }
    Brio::WidgetManager* widgets = app.widgetManager;
    out << "focus: " << scenario_widget_text(widgets ? widgets->focusWidget : nullptr) << "\n";
    out << "hovered: " << scenario_widget_text(widgets ? widgets->overWidget : nullptr) << "\n";
    out << "frame: " << frame_checksum(app) << "\n";
    return out.str();
}

std::string frame_checksum(App& app) {
    const ScenarioFrame frame = last_frame(app);
    if (frame.width == 0) return "none";
    return scenario_frame_text(frame.pixels.data(), frame.width, frame.height);
}

ScenarioFrame last_frame(App& app) {
    ScenarioFrame frame;
    auto take = [&frame](const std::uint32_t* bits, std::int32_t width, std::int32_t height) {
        frame.width = width;
        frame.height = height;
        frame.pixels.assign(bits, bits + std::size_t(width) * std::size_t(height));
    };
    // The back buffer holds the frame as it was presented.
    Brio::DDInterface* display = app.display;
    if (display && display->mInitialized && display->mDrawSurface) {
        Brio::DDImage image(display);
        image.SetSurface(display->mDrawSurface);
        take(image.GetBits(), image.mWidth, image.mHeight);
        image.SetSurface(nullptr);
        return frame;
    }
    // Without a display the widgets draw the whole screen once more into an image of their own.
    Brio::WidgetManager* widgets = app.widgetManager;
    if (!widgets) return frame;
    Brio::MemoryImage image(&app);
    image.Create(app.screen.width, app.screen.height);
    image.Clear();
    Brio::MemoryImage* shown = widgets->screenImage;
    widgets->screenImage = &image;
    widgets->MarkAllDirty();
    widgets->DrawScreen();
    widgets->screenImage = shown;
    widgets->MarkAllDirty();
    take(image.GetBits(), image.mWidth, image.mHeight);
    return frame;
}

}  // namespace quill::kestrel

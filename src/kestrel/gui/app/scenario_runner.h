// Runs an engine application headless through a scenario: a clock of its own that moves by one
// update step per update, the scenario's input posted to the window at its steps, and a
// normalised text dump of the state at the end, so that two runs give the same bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kestrel/gui/app/scenario_script.h"

namespace quill::kestrel {

class App;

// A frame as the application showed it: 32-bit pixels (0x??RRGGBB: the top byte as the display
// left it), rows top to bottom, `width` apart.
struct ScenarioFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

class ScenarioRunner {
public:
    // Installs the scenario's clock, fixes the memory figures, orders the workers
    // (platform/os/worker_pace.h: resource requests load at once, background work ends where the
    // main thread first needs it), has the sound output pulled by the steps, and puts the
    // configuration values in the application store. Make it before the application, whose
    // construction reads the clock and opens the sound output.
    explicit ScenarioRunner(ScenarioScript script);
    // The real clock and memory figures, the workers' own pace and the sound device come back.
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    // Starts, then plays: throws quill::Exception when the application does not start.
    void run(App& app);
    // Initialises the application with its configuration kept in memory and shows its window;
    // started() tells whether it came up.
    void start(App& app);
    bool started() const { return started_; }
    // Runs the updates: each advances the clock by the application's configured step (also the
    // frame time of unfixed updates), cuts the files due, posts the events due,
    // pumps and dispatches the window's messages, runs one frame update and draws. Stops early
    // once the application ends; nothing when it did not start.
    void play(App& app);
    // Whether the script asks the program to go on after its updates ("live").
    bool live() const { return script_.live; }
    // After play: the real clock takes over where the stepped one stands, so no time jumps,
    // resources load on the worker again, and the run statistics start afresh, so that they
    // count the live part only. The caller then runs the application's own loop.
    void go_live(App& app);

    // The state after the run: updates run, whether and when the application ended, the screen
    // stack bottom first, the focused and hovered controls, the mouse and a checksum of the
    // last frame.
    std::string dump(App& app) const;

    // Called with each "shot" of the script, after the update of its step was drawn.
    using ShotHandler = std::function<void(const std::string& name, const ScenarioFrame& frame)>;
    void set_shot_handler(ShotHandler handler) { shot_handler_ = std::move(handler); }
    // Called with each "note" of the script and its step, after the update of that step.
    using NoteHandler = std::function<void(const std::string& name, int step)>;
    void set_note_handler(NoteHandler handler) { note_handler_ = std::move(handler); }

    int updates_run() const { return updates_run_; }
    // The update after which the application ended; 0 while it runs.
    int ended_at() const { return ended_at_; }
    std::uint32_t clock() const { return clock_; }

private:
    void step(App& app, int number);

    ScenarioScript script_;
    std::uint32_t clock_ = 1000;
    std::size_t next_event_ = 0;
    std::size_t next_cut_ = 0;
    int updates_run_ = 0;
    int ended_at_ = 0;
    bool started_ = false;
    std::uint32_t step_ms_ = 0;
    std::size_t next_shot_ = 0;
    ShotHandler shot_handler_;
    std::size_t next_note_ = 0;
    NoteHandler note_handler_;
};

// The frame the application showed last; empty (0 by 0) without a screen.
ScenarioFrame last_frame(App& app);

// FNV-1a (64 bits) of the frame the application showed last, with its size:
// "WIDTHxHEIGHT fnv1a64 HEX"; "none" without a screen.
std::string frame_checksum(App& app);

}  // namespace quill::kestrel

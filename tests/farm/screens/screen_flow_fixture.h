// What the farm's screen flow tests share: a flow's recorded input (tests/data/<flow>/input.txt)
// played over the screen system an update at a time, with a frame of the top screen drawn after
// each, and the dump held against the flow's checked-in expected.txt.
#pragma once

#include <functional>
#include <string>

#include "farm_day_screens_fixtures.h"
#include "kestrel/gui/app/scenario_script.h"
#include "support/expected_dump.h"

namespace farm_screens_test {

class ScreenFlowTest : public FarmDayScreensTest {
protected:
    using Script = quill::kestrel::ScenarioScript;
    using Event = quill::kestrel::ScenarioEvent;

    explicit ScreenFlowTest(const char* day_seconds = "60") : FarmDayScreensTest(day_seconds) {}

    static std::string flow_folder(const std::string& flow) { return std::string(SUNVALE_TEST_DATA) + "/" + flow; }
    static Script flow_script(const std::string& flow) {
        return quill::kestrel::load_scenario_script(flow_folder(flow) + "/input.txt");
    }

    // Each update: its events to `before_message` (when given), then to the screen system; then
    // `before_step`, the step and a frame of the top screen, and `after_step` last.
    void play(const Script& script, const std::function<void(int update)>& after_step,
              const std::function<void(const Event&)>& before_message = {},
              const std::function<void(int update)>& before_step = {}) {
        std::size_t next = 0;
        for (int update = 1; update <= script.updates; ++update) {
            for (; next < script.events.size() && script.events[next].step == update; ++next) {
                const Event& event = script.events[next];
                if (before_message) before_message(event);
                system().process_message(event.message, static_cast<std::uint32_t>(event.wparam),
                                         static_cast<std::uint32_t>(event.lparam));
            }
            if (before_step) before_step(update);
            step();
            if (auto* top = dynamic_cast<quill::kestrel::BasicScreen*>(system().top_screen())) draw(*top);
            after_step(update);
        }
    }
    // True when the screen stack's names differ from those of the last call.
    bool stack_changed() {
        std::string stack;
        for (const auto* screen : system().stack()) stack += screen ? screen->name() + " " : "- ";
        const bool changed = stack != last_stack_;
        last_stack_ = stack;
        return changed;
    }
    static void expect_flow_dump(const std::string& flow, const std::string& dump) {
        sunvale_test::expect_dump_file(dump, flow_folder(flow) + "/expected.txt");
    }

private:
    std::string last_stack_;
};

}  // namespace farm_screens_test

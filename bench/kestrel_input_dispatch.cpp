// Window messages per second through the engine's input dispatch: cursor moves and clicks over
// three stacked screens of 1,000 controls each, twelve levels deep. Every control that the
// cursor is over votes for the event, as buttons do.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "framework/host/image_host.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "kestrel/gui/screens/engine_screen_system.h"

namespace {

using namespace quill::kestrel;

constexpr int kScreens = 3;
constexpr int kControlsPerScreen = 1000;
constexpr int kDepth = 12;

class DispatchBenchHost : public Brio::ImageHost {
public:
    DispatchBenchHost() : widgets(this) { SetProcessHost(this); }
    ~DispatchBenchHost() override { SetProcessHost(nullptr); }
    int32_t GetAppWidth() const override { return 1024; }
    int32_t GetAppHeight() const override { return 768; }
    Brio::WidgetManager* GetWidgetManager() override { return &widgets; }
    Brio::WidgetManager widgets;
};

// Wants cursor events over itself and handles presses.
class HoverControl : public Control {
public:
    explicit HoverControl(bool votes) : votes_(votes) {}
    VotingResult consumes_event(const events::Event& event) override {
        if (!votes_) return VotingResult(false);
        const auto* cursor = dynamic_cast<const CursorEvent*>(&event);
        return VotingResult(cursor && hit_test(cursor->position()));
    }
    HandlingResult on_event(const events::Event& event) override {
        ++handled;
        return HandlingResult(dynamic_cast<const SelectPressEvent*>(&event) != nullptr);
    }
    long handled = 0;

private:
    bool votes_;
};

// Chains of twelve nested controls, each a little inside its parent, tiled over the screen.
void fill_screen(Control& root, std::vector<std::unique_ptr<HoverControl>>& owned, bool votes) {
    const int chains = kControlsPerScreen / kDepth + 1;
    int made = 0;
    for (int c = 0; c < chains && made < kControlsPerScreen; ++c) {
        Control* parent = &root;
        const int x = (c % 12) * 85, y = (c / 12) * 96;
        for (int d = 0; d < kDepth && made < kControlsPerScreen; ++d, ++made) {
            auto control = std::make_unique<HoverControl>(votes);
            control->set_position(d == 0 ? Control::Point(x, y) : Control::Point(2, 2));
            control->set_dimensions({84 - 4 * d, 94 - 4 * d});
            parent->add_child(control.get());
            parent = control.get();
            owned.push_back(std::move(control));
        }
    }
}

// range(0): 1 when the controls under the cursor vote (as buttons), 0 for the walk alone.
void BM_DispatchMovesAndClicks(benchmark::State& state) {
    DispatchBenchHost host;
    ScreenSystem system(&host.widgets, nullptr);
    std::vector<std::unique_ptr<BasicScreen>> screens;
    std::vector<std::unique_ptr<HoverControl>> controls;
    for (int s = 0; s < kScreens; ++s) {
        screens.push_back(std::make_unique<BasicScreen>(system, ""));
        screens.back()->control().set_dimensions({1024, 768});
        fill_screen(screens.back()->control(), controls, state.range(0) != 0);
        if (s == 0) system.push_screen(screens.back().get());
        else system.push_modal_screen(screens.back().get());
    }
    system.calculate(0.01f);
    int step = 0;
    for (auto _ : state) {
        const int x = (step * 37) % 1024, y = (step * 53) % 768;
        ++step;
        system.process_message(512, 0, static_cast<std::uint32_t>((y << 16) | x));
        system.process_message(513, 0, 0);
        system.process_message(514, 0, 0);
    }
    state.SetItemsProcessed(state.iterations() * 3);
    state.counters["controls"] = static_cast<double>(controls.size());
    controls.clear();
}
BENCHMARK(BM_DispatchMovesAndClicks)->Arg(1)->Arg(0);

}  // namespace

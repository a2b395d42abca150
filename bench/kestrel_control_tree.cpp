// The control tree's frame passes over 2,000 controls six levels deep on a 1024 x 768 screen: six
// panels in a 3 x 2 grid, each control split into three children across alternating axes (the
// sixth level filled until 2,000 controls exist), every control filling its rectangle. Measures
// the update pass, the draw pass into a 1024 x 768 image, hit tests of the deepest controls
// (each walks its six ancestors) and the collection and offer of an input event.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/widgets/widget_manager.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/controls/event_receivers.h"
#include "kestrel/gui/controls/events.h"

namespace {

using quill::kestrel::Control;

// The cheapest control that still does something in each pass: a sum on update, one fill on draw
// and a yes to every event. The timings are therefore mostly the tree's own cost.
class FilledControl : public Control {
public:
    explicit FilledControl(const Brio::Color& color) : fill(color) {}
    void on_update(float seconds) override { age += seconds; }
    void on_draw(Brio::Graphics& g) override {
        g.SetColor(fill);
        // Starts at 0, 0, so g must arrive with its origin at this control's corner.
        g.FillRect(0, 0, dimensions().width, dimensions().height);
    }
    // Votes yes without looking at the event or the cursor, so no control drops out of the
    // delivery benchmark.
    quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event&) override { return true; }
    Brio::Color fill;
    float age = 0;
};

// Supplies the screen size and the widget manager; the manager is a member and is given a pointer
// back to its host.
class Host : public Brio::ImageHost {
public:
    Host() : widgets(this) {}
    int32_t GetAppWidth() const override { return 1024; }
    int32_t GetAppHeight() const override { return 768; }
    Brio::WidgetManager* GetWidgetManager() override { return &widgets; }
    Brio::WidgetManager widgets;
};

constexpr int kControls = 2000;
// Raising this alone leaves the deepest list empty, as the 2,000 controls run out on level six,
// and the hit test benchmark needs at least one entry there.
constexpr int kLevels = 6;

// Builds the tree and owns it. The host is declared before the controls and so is destroyed after
// them.
struct ControlForest {
    Host host;
    Brio::MemoryImage screen{nullptr};
    std::vector<std::unique_ptr<FilledControl>> controls;
    // Borrowed pointers into the list of controls; they last as long as the forest.
    std::vector<Control*> deepest;

    ControlForest() {
        screen.Create(1024, 768);
        std::vector<FilledControl*> level;
        for (int i = 0; i < 6; ++i) {
            auto root = make(Brio::Color(40 * i, 60, 90));
            // Panel 4 is in column 1, row 1, at (341, 384). Three columns take 1,023 pixels and
            // two rows 768, so all six fit the screen.
            root->set_position(Control::Point((i % 3) * 341, (i / 3) * 384));
            root->set_dimensions(Control::Dimensions{340, 380});
            // Only the six panels are given to the widget manager; all other controls hang from
            // them through add_child.
            host.widgets.AddWidget(root->impl());
            level.push_back(root);
        }
        // The levels hold 6, 18, 54, 162 and 486 controls, 726 in all, which leaves 1,274 for the
        // sixth. There 424 parents get three children, one gets two and the last 61 get none.
        for (int depth = 2; depth <= kLevels; ++depth) {
            std::vector<FilledControl*> next;
            // Even depths split the width and odd ones the height. A 340 x 380 panel gives
            // children of 111 x 378, then 109 x 124, 34 x 122, 32 x 38 and finally 8 x 36.
            const bool across = depth % 2 == 0;
            for (FilledControl* parent : level) {
                const Control::Dimensions outer = parent->dimensions();
                for (int k = 0; k < 3 && static_cast<int>(controls.size()) < kControls; ++k) {
                    FilledControl* child = make(Brio::Color(200, 30 * depth, 10 * k));
                    parent->add_child(child);
                    if (across) {
                        const int w = outer.width / 3;
                        // Each third keeps a margin of one pixel, and the remainder of the
                        // division is dropped: a width of 340 gives w = 113, so child 1 starts at
                        // x = 114 and is 111 wide.
                        child->set_position(Control::Point(k * w + 1, 1));
                        child->set_dimensions(Control::Dimensions{w - 2, outer.height - 2});
                    } else {
                        const int h = outer.height / 3;
                        child->set_position(Control::Point(1, k * h + 1));
                        child->set_dimensions(Control::Dimensions{outer.width - 2, h - 2});
                    }
                    next.push_back(child);
                }
            }
            // The new controls become the parents of the next pass; after the last pass they are
            // the sixth level.
            level = std::move(next);
        }
        deepest.assign(level.begin(), level.end());
    }
    ~ControlForest() {
        // Detaches the panels before the controls are freed, so the manager is not left pointing
        // at them. It walks a copy because RemoveWidget changes the list.
        for (Brio::Widget* w : std::vector<Brio::Widget*>(host.widgets.children.begin(), host.widgets.children.end()))
            host.widgets.RemoveWidget(w);
    }

    // The returned pointer stays valid as the vector grows, since only the owning pointers move
    // and not the controls.
    FilledControl* make(const Brio::Color& color) {
        controls.push_back(std::make_unique<FilledControl>(color));
        return controls.back().get();
    }
};

void BM_UpdatePass(benchmark::State& state) {
    ControlForest forest;
    // The forest is built outside the loop, so only the pass is timed.
    for (auto _ : state) benchmark::DoNotOptimize(forest.host.widgets.UpdateFrame());
    state.SetItemsProcessed(state.iterations() * kControls);
    state.SetLabel("controls/s; " + std::to_string(forest.controls.size()) + " controls");
}
BENCHMARK(BM_UpdatePass);

void BM_DrawPass(benchmark::State& state) {
    ControlForest forest;
    for (auto _ : state) {
        // A new Graphics for every frame, so no drawing state carries over; making it is part of
        // the measured time.
        Brio::Graphics g(&forest.screen);
        forest.host.widgets.DrawWidgetsTo(&g);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kControls);
    state.SetLabel("controls/s into 1024 x 768");
}
BENCHMARK(BM_DrawPass);

void BM_HitTestDeepest(benchmark::State& state) {
    ControlForest forest;
    // Centres are worked out beforehand to keep absolute_position out of the timing. An 8 x 36
    // control is tested 4 across and 18 down from its corner.
    std::vector<Control::Point> centres;
    for (Control* c : forest.deepest) {
        const Control::Point a = c->absolute_position();
        centres.emplace_back(a.x + c->dimensions().width / 2, a.y + c->dimensions().height / 2);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(forest.deepest[i]->hit_test(centres[i]));
        // Goes round all the deepest controls rather than repeating one, and wraps without a
        // division.
        if (++i == centres.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("hit tests/s of the " + std::to_string(forest.deepest.size()) + " sixth-level controls");
}
BENCHMARK(BM_HitTestDeepest);

void BM_DeliverEventToAll(benchmark::State& state) {
    ControlForest forest;
    quill::kestrel::Input input;
    // One press is made before the loop and delivered again in each iteration, so building it is
    // not timed.
    const quill::kestrel::SelectPressEvent press(input);
    for (auto _ : state) {
        quill::kestrel::deliver_event(forest.host.widgets, press);
        benchmark::DoNotOptimize(press.handler());
    }
    // Counts receivers, not events: one delivery adds 2,000 items.
    state.SetItemsProcessed(state.iterations() * kControls);
    state.SetLabel("receivers/s, every control voting yes");
}
BENCHMARK(BM_DeliverEventToAll);

}  // namespace

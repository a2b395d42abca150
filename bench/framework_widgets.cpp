// The widget manager's frame passes in passes per second over a tree of 1,000 widgets: 100 panels
// of 80 x 60 in a grid on an 800 x 600 screen, each holding 9 filled children. The draw pass runs
// with a tenth of the widgets dirty (every widget of every tenth panel), as a frame of the game's
// controls does.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/widgets/widget.h"
#include "framework/widgets/widget_manager.h"

namespace {

class FilledWidget : public Brio::Widget {
public:
    explicit FilledWidget(const Brio::Color& color) : fill(color) {}
    void Draw(Brio::Graphics* g) override {
        g->SetColor(fill);
        // Fills from (0, 0) and not from the widget's position, so the graphics object has to
        // arrive with its origin at the widget's corner.
        g->FillRect(0, 0, width, height);
    }
    Brio::Color fill;
};

struct Tree {
    Brio::ImageHost host;
    Brio::WidgetManager manager{&host};
    Brio::MemoryImage screen{nullptr};
    // These vectors own the widgets; the manager, the panels and tenth are given raw pointers to
    // them.
    std::vector<std::unique_ptr<FilledWidget>> panels;
    std::vector<std::unique_ptr<FilledWidget>> children;
    std::vector<Brio::Widget*> tenth;

    Tree() {
        screen.Create(800, 600);
        manager.screenImage = &screen;
        // Equal rectangles map mouse positions one to one.
        manager.SetMouseMapping(Brio::Rect(0, 0, 800, 600), Brio::Rect(0, 0, 800, 600));
        for (int32_t p = 0; p < 100; ++p) {
            auto panel = std::make_unique<FilledWidget>(Brio::Color(p, 40, 80));
            // Ten panels to a row: panel 37 lands at (560, 180).
            panel->Resize((p % 10) * 80, (p / 10) * 60, 80, 60);
            for (int32_t c = 0; c < 9; ++c) {
                auto child = std::make_unique<FilledWidget>(Brio::Color(200, c * 20, p));
                // A 3 x 3 layout with gaps of 3 pixels. Child 8 starts at (54, 40) and ends at
                // (76, 55), inside the 80 x 60 panel.
                child->Resize(4 + (c % 3) * 25, 4 + (c / 3) * 18, 22, 15);
                panel->AddWidget(child.get());
                // Panels 0, 10, up to 90 form the left column of the screen. With nine children
                // each they put 100 widgets into tenth.
                if (p % 10 == 0) tenth.push_back(child.get());
                children.push_back(std::move(child));
            }
            if (p % 10 == 0) tenth.push_back(panel.get());
            manager.AddWidget(panel.get());
            panels.push_back(std::move(panel));
        }
        // The first draw of the whole tree happens here, outside any timing loop, and
        // BM_DrawScreenNothingDirty relies on it.
        manager.DrawScreen();
    }
    // Detaches the widgets while they still exist, since the member vectors are destroyed only
    // after this body has run.
    ~Tree() { manager.RemoveAllWidgets(false, true); }
};

void BM_UpdateFrame(benchmark::State& state) {
    Tree tree;
    for (auto _ : state) benchmark::DoNotOptimize(tree.manager.UpdateFrame());
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("passes/s over 1000 widgets");
}
BENCHMARK(BM_UpdateFrame);

void BM_DrawScreenTenthDirty(benchmark::State& state) {
    Tree tree;
    for (auto _ : state) {
        // The widgets are marked again before each draw, inside the loop, so the result includes
        // the cost of marking.
        for (Brio::Widget* w : tree.tenth) w->MarkDirty();
        benchmark::DoNotOptimize(tree.manager.DrawScreen());
    }
    // One item is one pass, so the reported items per second are passes, not widgets.
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("passes/s, 100 of 1000 widgets dirty");
}
BENCHMARK(BM_DrawScreenTenthDirty);

void BM_DrawScreenNothingDirty(benchmark::State& state) {
    Tree tree;
    for (auto _ : state) benchmark::DoNotOptimize(tree.manager.DrawScreen());
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("passes/s, nothing dirty");
}
BENCHMARK(BM_DrawScreenNothingDirty);

void BM_FrameUpdateAndDraw(benchmark::State& state) {
    Tree tree;
    for (auto _ : state) {
        // Marking comes after the update and directly before the draw, so each frame draws with
        // the same 100 widgets freshly marked.
        tree.manager.UpdateFrame();
        for (Brio::Widget* w : tree.tenth) w->MarkDirty();
        benchmark::DoNotOptimize(tree.manager.DrawScreen());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("frames/s");
}
BENCHMARK(BM_FrameUpdateAndDraw);

}  // namespace

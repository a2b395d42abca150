// A star sky's frame of lines: 40 joined pairs, each 300 pixels long (300 dots of a 2 x 2 dot),
// drawn onto a 1024 x 768 frame in a fading colour, as a sky full of joins and hints draws them.
#include <benchmark/benchmark.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "adventure/minigames/star_sky/star_sky_renderables.h"
#include "adventure/minigames/star_sky/star_sky_star.h"
#include "adventure/objects/scene_resources_object.h"
#include "adventure/wiring.h"
#include "adventure_bench_documents.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/resources/resources_loader.h"
#include "game_base/resources/resources_walker.h"

namespace {

namespace wt = quill::wander_trail;

// Times the drawing of connection lines alone. The loader stands in for real image decoding:
// whatever file the folder load finds, its record gets a 2 x 2 opaque white picture made in
// memory. The benchmark loads that resource, builds the stars and lines over it and brings each
// line's fade under way, then does nothing but draw in the timed loop.
class DotLoader : public quill::kestrel_game::ResourcesLoader {
protected:
    void load_image(ResourceData& record) override {
        auto image = boost::make_shared<Brio::MemoryImage>();
        image->Create(2, 2);
        std::uint32_t* bits = image->GetBits();
        for (int i = 0; i < 4; ++i) bits[i] = 0xFFFFFFFFu;
        image->MarkBitsChanged();
        record.image = image;
    }
};

void bm_star_sky_lines(benchmark::State& state) {
    quill::wander_trail::wire_adventure();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "sunvale_bench_star_sky";
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, leaving an empty file on disk
    // before the folder is loaded. Its name matches the "dot" id the lines ask for.
    std::ofstream(folder / "dot.png");
    auto loader = boost::make_shared<DotLoader>();
    const auto resources = bench_adventure::load_folder_resources(loader, folder);

    // Pairs of stars 300 px apart, in every direction across the frame.
    std::vector<std::shared_ptr<wt::StarSkyStar>> stars;
    std::vector<boost::shared_ptr<wt::StarSkyStarConnectionRenderable>> lines;
    for (int i = 0; i < 40; ++i) {
        const double angle = i * 0.157;
        auto from = std::make_shared<wt::StarSkyStar>("from");
        auto to = std::make_shared<wt::StarSkyStar>("to");
        from->set_position(wt::StarSkyStar::Point(362 + (i % 8) * 10, 234 + (i / 8) * 60));
        // The vertical part is halved, so the ends lie on an ellipse and every line stays inside
        // the frame. At i = 10 the start is (382, 294), the angle 1.57 and the offset (0, 149).
        to->set_position(wt::StarSkyStar::Point(from->position().x + int(300 * std::cos(angle)),
                                                from->position().y + int(300 * std::sin(angle) / 2)));
        auto line = boost::make_shared<wt::StarSkyStarConnectionRenderable>(resources, "dot", from, to, 0.0f);
        line->update(0);
        line->fade_to_colour(Brio::Color(255, 230, 120, 200), 1000.0f);
        // The fade must be started before this step for the step to act on it. The timed loop
        // calls no update, so the lines are drawn as they are left here.
        line->update(1);
        stars.push_back(from);
        stars.push_back(to);
        lines.push_back(line);
    }
    auto frame = boost::make_shared<Brio::MemoryImage>();
    frame->Create(1024, 768);
    frame->GetBits();
    for (auto _ : state) {
        Brio::Graphics g(frame.get());
        for (const auto& line : lines) line->draw(g);
        benchmark::ClobberMemory();
    }
    state.counters["lines"] = 40;
    // The folder is needed only for the load above, so it goes once timing is over.
    std::filesystem::remove_all(folder);
}
BENCHMARK(bm_star_sky_lines)->Unit(benchmark::kMillisecond);

}  // namespace

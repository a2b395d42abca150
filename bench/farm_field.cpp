// The farm field's grid at the rates the game asks of it: a walker's way across the empty field,
// a maze whose corridor is longer than the search's node pool, and the per-frame sync of a field
// full of obstacles that do not move.
#include <benchmark/benchmark.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <vector>

#include "farm/app/farm_wiring.h"
#include "farm/field/obstacle.h"
#include "farm/field/path_search.h"
#include "farm/field/way_map.h"

namespace bench_field {

sun_vale::WayMap farm_field() {
    sun_vale::WayMap map;
    map.init(1024, 768, 24, 15);
    return map;
}

// Walls in every odd column, open at the bottom and the top in turn: one corridor of about 1,100
// cells from (0, 0) to (42, 51), so the search spends its 1000 nodes and fails.
sun_vale::WayMap serpentine_field() {
    sun_vale::WayMap map = farm_field();
    for (int column = 1; column < map.width(); column += 2) {
        const int gap = (column / 2) % 2 == 0 ? map.height() - 1 : 0;
        for (int row = 0; row < map.height(); ++row)
            if (row != gap) map.add_round_blocker(map.cell_origin(column, row), 0);
    }
    return map;
}

void BM_PathAcrossTheEmptyField(benchmark::State& state) {
    sun_vale::wire_farm();
    const sun_vale::WayMap map = farm_field();
    sun_vale::GridPath path;
    for (auto _ : state) {
        const bool found = sun_vale::find_grid_path(path, map, {0, 0}, {42, 51});
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["cells"] = double(path.size());
}
BENCHMARK(BM_PathAcrossTheEmptyField)->Unit(benchmark::kMicrosecond);

void BM_PathSearchSpendsItsPoolInAMaze(benchmark::State& state) {
    sun_vale::wire_farm();
    const sun_vale::WayMap map = serpentine_field();
    sun_vale::GridPath path;
    for (auto _ : state) {
        const bool found = sun_vale::find_grid_path(path, map, {0, 0}, {42, 51});
        benchmark::DoNotOptimize(found);
        if (found) state.SkipWithError("the maze was expected to exhaust the pool");
    }
}
BENCHMARK(BM_PathSearchSpendsItsPoolInAMaze)->Unit(benchmark::kMicrosecond);

void BM_SyncOfUnmovedObstacles(benchmark::State& state) {
    sun_vale::wire_farm();
    sun_vale::WayMap map = farm_field();
    std::vector<boost::shared_ptr<sun_vale::Obstacle>> obstacles;
    for (int i = 0; i < 300; ++i) {
        obstacles.push_back(boost::make_shared<sun_vale::Obstacle>(
            sun_vale::Obstacle::Point((i % 20) * 50, (i / 20) * 50), sun_vale::Obstacle::Dimensions(30, 20)));
        map.add_obstacle(obstacles.back());
    }
    for (auto _ : state) {
        map.sync();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_SyncOfUnmovedObstacles)->Unit(benchmark::kMicrosecond);

}  // namespace bench_field

// The pipes solved test, run after every turn and at every submit: a 20 x 20 board (the largest)
// with five chains. Two boards: every cell a cross, so each search may roam the whole board, and
// a snake of straight and corner pieces, where each chain's search walks the one long run.
#include <benchmark/benchmark.h>

#include "adventure/minigames/pipes/pipes_board.h"
#include "adventure/wiring.h"

namespace {

namespace pipes = quill::kestrel_game::pipes;

constexpr std::uint32_t kSide = 20;

void add_chains(pipes::PipesBoard& board) {
    for (std::uint32_t n = 0; n < 5; ++n) board.add_chain({0, {0, 0}, {kSide - 1 - n, kSide - 1}});
}

void BM_SolvedCrosses(benchmark::State& state) {
    quill::wander_trail::wire_adventure();
    pipes::PipesBoard board;
    board.resize(kSide, kSide);
    for (std::uint32_t x = 0; x < kSide; ++x)
        for (std::uint32_t y = 0; y < kSide; ++y) board.at(x, y) = pipes::PipeNode(1, 1, 1, 1);
    add_chains(board);
    for (auto _ : state) benchmark::DoNotOptimize(board.is_solved());
}
BENCHMARK(BM_SolvedCrosses)->Unit(benchmark::kMicrosecond);

// Rows run right and left in turn, joined by corners at the ends: one path through all 400 cells.
void BM_SolvedSnake(benchmark::State& state) {
    quill::wander_trail::wire_adventure();
    pipes::PipesBoard board;
    board.resize(kSide, kSide);
    for (std::uint32_t y = 0; y < kSide; ++y) {
        const bool rightwards = y % 2 == 0;
        for (std::uint32_t x = 0; x < kSide; ++x) {
            pipes::PipeNode node(0, 1, 0, 1);
            const bool last_in_row = rightwards ? x == kSide - 1 : x == 0;
            const bool first_in_row = rightwards ? x == 0 : x == kSide - 1;
            // Corners: down at the end of a row, in from above at the start of the next.
            if (last_in_row && y + 1 < kSide)
                node = rightwards ? pipes::PipeNode(0, 0, 1, 1) : pipes::PipeNode(0, 1, 1, 0);
            if (first_in_row && y > 0) node = rightwards ? pipes::PipeNode(1, 1, 0, 0) : pipes::PipeNode(1, 0, 0, 1);
            board.at(x, y) = node;
        }
    }
    add_chains(board);
    if (!board.is_solved()) state.SkipWithError("the snake is not joined");
    for (auto _ : state) benchmark::DoNotOptimize(board.is_solved());
}
BENCHMARK(BM_SolvedSnake)->Unit(benchmark::kMicrosecond);

}  // namespace

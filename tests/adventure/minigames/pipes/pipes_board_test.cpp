// The pipes puzzle: turns, joins, the search, the solved test and the stream forms.
#include "adventure/minigames/pipes/pipes_board.h"

#include <gtest/gtest.h>

#include <sstream>

#include "quill/io/stream.h"

namespace pipes_board_test {

namespace pipes = quill::kestrel_game::pipes;
using pipes::PipeNode;
using pipes::PipeNodePosition;
using pipes::PipesBoard;

// A horizontal pipe joining its left and right sides, with connector value `kind`.
PipeNode straight(std::int32_t kind = 1) { return PipeNode(0, kind, 0, kind); }

// The four values are the top, right, bottom and left connectors. A positive turn is clockwise: in
// (1, 0, 0, 2) the left 2 moves to the top and the top 1 to the right.
TEST(PipeNode, TurnsByQuarterTurnsModuloFour) {
    PipeNode node(1, 0, 0, 2);
    node.rotate(1);
    EXPECT_EQ(node, PipeNode(2, 1, 0, 0));
    struct Case {
        std::int32_t turns;
        std::int32_t same_as;
    };
    // Each pair differs by a multiple of four, such as -7 + 8 = 1. Negative turns need care,
    // because -7 % 4 is -3 in C++ and cannot serve as a side index.
    for (const Case& c : {Case{5, 1}, Case{-1, 3}, Case{-2, 2}, Case{-7, 1}, Case{0, 4}, Case{4, 0}}) {
        PipeNode a(1, 2, 3, 4);
        PipeNode b(1, 2, 3, 4);
        a.rotate(c.turns);
        b.rotate(c.same_as);
        EXPECT_EQ(a, b) << c.turns << " turns";
    }
    PipeNode back(1, 2, 3, 4);
    back.rotate(-1);
    EXPECT_EQ(back, PipeNode(2, 3, 4, 1)) << "counter-clockwise: the new top is the old right";
}

TEST(PipeNode, OrdersByTheSidesInTurn) {
    // The first side decides alone, although the second would order the two the other way.
    EXPECT_LT(PipeNode(0, 1, 0, 0), PipeNode(1, 0, 0, 0));
    EXPECT_LT(PipeNode(1, 0, 0, 0), PipeNode(1, 0, 0, 1));
    EXPECT_FALSE(PipeNode(1, 0, 0, 1) < PipeNode(1, 0, 0, 1));
    // Positions are written column first but compared row first: (5, 0) comes before (0, 1).
    EXPECT_LT(PipeNodePosition(5, 0), PipeNodePosition(0, 1)) << "rows first";
}

TEST(PipesBoard, JoinsFacingEqualNonZeroEndsOnly) {
    PipesBoard board;
    board.resize(2, 2);
    struct Case {
        std::int32_t right_of_a, left_of_b;
        bool joined;
    };
    // Equal values join, different ones do not, and 0 means no pipe on that side, so two zeros
    // facing each other stay apart.
    for (const Case& c : {Case{2, 2, true}, Case{1, 2, false}, Case{0, 0, false}}) {
        board.at(0, 0).set_connector(pipes::kRight, c.right_of_a);
        board.at(1, 0).set_connector(pipes::kLeft, c.left_of_b);
        EXPECT_EQ(pipes::are_cells_connected({0, 0}, {1, 0}, board), c.joined) << c.right_of_a << "/" << c.left_of_b;
        EXPECT_EQ(pipes::are_cells_connected({1, 0}, {0, 0}, board), c.joined) << "symmetric";
    }
    // Rows grow downwards: the bottom of (0, 0) faces the top of (0, 1).
    board.at(0, 0).set_connector(pipes::kBottom, 1);
    board.at(0, 1).set_connector(pipes::kTop, 1);
    EXPECT_TRUE(pipes::are_cells_connected({0, 1}, {0, 0}, board));
    EXPECT_FALSE(pipes::are_cells_connected({0, 0}, {0, 0}, board)) << "a cell and itself";
    // This cell has a pipe on each side, so only its diagonal position can keep it from joining.
    board.at(1, 1) = PipeNode(1, 1, 1, 1);
    EXPECT_FALSE(pipes::are_cells_connected({0, 0}, {1, 1}, board)) << "diagonal";
}

TEST(PipesBoard, EdgesOfTheBoardJoinNothing) {
    PipesBoard board;
    board.resize(2, 2);
    for (std::uint32_t x = 0; x < 2; ++x)
        for (std::uint32_t y = 0; y < 2; ++y) board.at(x, y) = PipeNode(1, 1, 1, 1);
    // The order of the result is part of the check. For the corner (0, 0) only right and down
    // exist, for (1, 1) only left and up.
    EXPECT_EQ(pipes::connected_neighbours({0, 0}, board), (std::vector<PipeNodePosition>{{1, 0}, {0, 1}}));
    EXPECT_EQ(pipes::connected_neighbours({1, 1}, board), (std::vector<PipeNodePosition>{{0, 1}, {1, 0}}))
        << "left, right, up, down";
    // 0xFFFFFFFF is what unsigned 0 - 1 gives, the column left of the first. It must be refused,
    // not used as an index.
    EXPECT_FALSE(pipes::are_cells_connected({0, 0}, {0xFFFFFFFFu, 0}, board));
}

TEST(PipesBoard, SolvedWhenEveryChainIsJoined) {
    PipesBoard board;
    board.resize(3, 3);
    EXPECT_TRUE(board.is_solved()) << "no chains";
    // A chain is its type, its start and its end. The cells are still empty, so the two ends are
    // not joined.
    board.add_chain({0, {0, 0}, {2, 0}});
    EXPECT_FALSE(board.is_solved());
    for (std::uint32_t x = 0; x < 3; ++x) board.at(x, 0) = straight();
    EXPECT_TRUE(board.is_solved());
    EXPECT_TRUE(pipes::is_connected({2, 0}, {0, 0}, board));
    board.at(1, 0).rotate(1);
    EXPECT_FALSE(board.is_solved()) << "the middle piece turned upright";
    // Restores the solved row, so the next failure comes from the second chain alone.
    board.at(1, 0).rotate(-1);

    board.add_chain({0, {7, 7}, {0, 0}});
    EXPECT_FALSE(board.is_solved()) << "a chain naming a cell off the board";
    board.clear_chains();
    // Start and end are the same empty cell. Being equal is not enough, since the search must
    // arrive at the end by a join.
    board.add_chain({0, {2, 2}, {2, 2}});
    EXPECT_FALSE(board.is_solved()) << "a lone cell reaches itself only through a neighbour";
    board.clear_chains();
    // The cell (1, 0) is joined to both neighbours, so the search can step out and come back to
    // it.
    board.add_chain({0, {1, 0}, {1, 0}});
    EXPECT_TRUE(board.is_solved());
    EXPECT_TRUE(board.is_chain_end({1, 0}));
    EXPECT_FALSE(board.is_chain_end({0, 0}));
}

TEST(PipesBoard, SearchFollowsWindingRunsAndStopsAtKinds) {
    // A snake through a 3 x 3 board: right along row 0, down, left along row 1, down, right.
    PipesBoard board;
    // The run visits all nine cells and goes left along the middle row, so a search that tried
    // only right and down would miss the end.
    board.resize(3, 3);
    board.at(0, 0) = PipeNode(0, 1, 0, 0);
    board.at(1, 0) = straight();
    board.at(2, 0) = PipeNode(0, 0, 1, 1);
    board.at(2, 1) = PipeNode(1, 0, 0, 1);
    board.at(1, 1) = straight();
    board.at(0, 1) = PipeNode(0, 1, 1, 0);
    board.at(0, 2) = PipeNode(1, 1, 0, 0);
    board.at(1, 2) = straight();
    board.at(2, 2) = PipeNode(0, 0, 0, 1);
    EXPECT_TRUE(pipes::is_connected({0, 0}, {2, 2}, board));
    // The shape stays the same, but its value 2 meets 1 on both sides, and there is no way round
    // it.
    board.at(1, 1) = PipeNode(0, 2, 0, 2);
    EXPECT_FALSE(pipes::is_connected({0, 0}, {2, 2}, board)) << "a piece of another kind breaks the run";
}

TEST(PipesBoard, ResizeKeepsSurvivorsAndEmptiesNewCells) {
    PipesBoard board;
    board.resize(3, 3);
    board.at(0, 0) = PipeNode(1, 2, 3, 4);
    board.at(2, 2) = PipeNode(5, 5, 5, 5);
    // Drops the last row and column, and with them the piece at (2, 2). Growing again must bring
    // back an empty cell there, not the old piece.
    board.resize(2, 2);
    EXPECT_EQ(board.width(), 2u);
    EXPECT_EQ(board.height(), 2u);
    board.resize(3, 3);
    EXPECT_EQ(board.at(0, 0), PipeNode(1, 2, 3, 4));
    EXPECT_EQ(board.at(2, 2), PipeNode());
    // A board without columns has no rows either, so the height of 5 is not kept.
    board.resize(0, 5);
    EXPECT_EQ(board.width(), 0u);
    EXPECT_EQ(board.height(), 0u);
}

// The stream ends with this function, so its state after loading is handed out through `good`.
// Reading also uses up the buffer.
PipesBoard read_board(std::stringbuf& buffer, bool& good) {
    quill::io::IStream in(&buffer);
    PipesBoard back;
    back.load(in);
    good = bool(in);
    return back;
}

TEST(PipesBoard, StreamFormRoundTripsAndRefusesRaggedGrids) {
    PipesBoard board;
    board.resize(3, 2);
    // A negative connector and an uneven piece show that sign and side order survive the trip.
    board.at(2, 1) = PipeNode(1, 0, -3, 7);
    board.add_chain({4, {0, 1}, {2, 1}});
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        board.save(out);
    }
    // Two version words, 3 columns, the first column's count and its first cell (version, 4
    // entries, side 0 with the connector's version and value).
    const std::string bytes = buffer.str();
    ASSERT_GE(bytes.size(), 29u);
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    // Numbers are stored low byte first, so 3 is written as 3, 0, 0, 0.
    const std::string head("\0\0\0\0\0\0\0\0\3\0\0\0\2\0\0\0\0\0\0\0\4\0\0\0\0\0\0\0\0", 29);
    EXPECT_EQ(bytes.substr(0, 29), head);
    bool good = false;
    const PipesBoard back = read_board(buffer, good);
    EXPECT_TRUE(good);
    EXPECT_EQ(back.width(), 3u);
    EXPECT_EQ(back.height(), 2u);
    EXPECT_EQ(back.at(2, 1), PipeNode(1, 0, -3, 7));
    ASSERT_EQ(back.chain_count(), 1u);
    EXPECT_EQ(back.chain(0).type, 4);
    EXPECT_EQ(back.chain(0).end, PipeNodePosition(2, 1));

    // Two columns are announced, the first with two cells and the second with one. Each cell is
    // itself well formed, so it is the uneven shape that load() must refuse, by failing the stream
    // and leaving the board empty.
    std::stringbuf ragged;
    {
        quill::io::OStream out(&ragged);
        out.write_int(std::int32_t{0});
        out.write_int(std::int32_t{0});
        out.write_int(std::int32_t{2});
        out.write_int(std::int32_t{2});
        PipeNode().save(out);
        PipeNode().save(out);
        out.write_int(std::int32_t{1});
        PipeNode().save(out);
        out.write_int(std::int32_t{0});
    }
    const PipesBoard refused = read_board(ragged, good);
    EXPECT_FALSE(good);
    EXPECT_EQ(refused.width(), 0u) << "no column shorter than the height is left to be read past";
}

}  // namespace pipes_board_test

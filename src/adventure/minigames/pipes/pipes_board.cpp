// The pipes puzzle's turns, joins, search and stream forms.
#include "adventure/minigames/pipes/pipes_board.h"

#include "quill/io/container_io.h"
#include "quill/io/stream.h"

namespace quill::kestrel_game::pipes {

// Holds the rules of the pipes puzzle: turning a cell, testing whether two cells join, searching
// for a run of pipes, and the stream forms. A solved check calls is_connected for each chain; that
// checks the range, makes a fresh visited map and starts the recursive search, which finds its
// next cells through are_cells_connected. Each load must read the fields in the order its save
// writes them. The leading version words are read to step past them, and no load acts on their
// value.
io::OStream& PipeConnector::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_int(value);
    return out;
}

io::IStream& PipeConnector::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_int(value);
    return in;
}

io::OStream& PipeNodePosition::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_int(x);
    out.write_int(y);
    return out;
}

io::IStream& PipeNodePosition::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_int(x);
    in.read_int(y);
    return in;
}

// For -1 the sum is -1 + 4 = 3 steps, and for 5 it is (1 + 4) % 4 = 1. Taking the remainder before
// adding 4 keeps large and negative counts from overflowing.
void PipeNode::rotate(std::int32_t turns) {
    // Clockwise by (turns mod 4): a counter-clockwise quarter is three clockwise ones.
    const std::int32_t steps = ((turns % 4) + 4) % 4;
    for (std::int32_t i = 0; i < steps; ++i) {
        // Left is saved because it is the first side overwritten. Sides 1, 2, 3, 4 (top, right,
        // bottom, left) become 4, 1, 2, 3 after one step.
        const std::int32_t left = connectors_[kLeft];
        connectors_[kLeft] = connectors_[kBottom];
        connectors_[kBottom] = connectors_[kRight];
        connectors_[kRight] = connectors_[kTop];
        connectors_[kTop] = left;
    }
}

io::OStream& PipeNode::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_int(static_cast<std::int32_t>(connectors_.size()));
    // The loop also tests the stream, so writing stops at the first failure.
    for (std::size_t side = 0; side < connectors_.size() && out; ++side) {
        out.write_char(static_cast<char>(side));
        PipeConnector{connectors_[side]}.save(out);
    }
    return out;
}

io::IStream& PipeNode::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    // Old values are cleared first, so a side the stream does not name ends as 0, no pipe end.
    connectors_.fill(0);
    std::int32_t count = 0;
    if (!in.read_count(count, true)) return in;
    for (std::int32_t i = 0; i < count; ++i) {
        char side = 0;
        PipeConnector connector;
        if (!in.read_char(side) || !connector.load(in)) return in;
        // Plain char may be signed. As unsigned, a byte of -1 becomes 255, so the one comparison
        // below rejects it along with 4 and above.
        const auto key = static_cast<unsigned char>(side);
        if (key > kLeft) {
            in.fail_logged("A pipe cell names a side other than 0 to 3.");
            return in;
        }
        // The side byte, not the order in the stream, picks the place. If a side is named twice,
        // the later value stays.
        connectors_[key] = connector.value;
    }
    return in;
}

io::OStream& TargetChain::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_int(type);
    start.save(out);
    end.save(out);
    return out;
}

io::IStream& TargetChain::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_int(type);
    start.load(in);
    end.load(in);
    return in;
}

void PipesBoard::resize(std::uint32_t width, std::uint32_t height) {
    columns_.resize(width);
    // Surviving columns are resized along with new ones, so the grid stays rectangular. height()
    // depends on this, as it looks at the first column alone.
    for (auto& column : columns_) column.resize(height);
}

bool PipesBoard::is_chain_end(const PipeNodePosition& cell) const {
    for (const TargetChain& chain : chains_)
        if (chain.start == cell || chain.end == cell) return true;
    return false;
}

// One unjoined chain settles the answer. A chain with an end off the board counts as unjoined, so
// such a board is not solved however its cells are turned.
bool PipesBoard::is_solved() const {
    for (const TargetChain& chain : chains_)
        if (!is_connected(chain.start, chain.end, *this)) return false;
    return true;
}

io::OStream& PipesBoard::save(io::OStream& out) const {
    // The board has two leading words where the smaller records have one, and load must take both
    // before the columns.
    out.write_int(std::int32_t{0});
    out.write_int(std::int32_t{0});
    io::write_item(out, columns_);
    io::write_item(out, chains_);
    return out;
}

io::IStream& PipesBoard::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_int(version);
    io::read_item(in, columns_);
    // Cells are found by column and row alone: a ragged grid would be read past a column's end.
    for (const auto& column : columns_) {
        if (column.size() != columns_.front().size()) {
            // Chains kept from before the load would refer to a grid that is gone, so they are
            // dropped too. Clearing the columns also destroys the one this loop is looking at, so
            // the function must return without another pass.
            columns_.clear();
            chains_.clear();
            in.fail_logged("A pipes board's columns differ in length.");
            return in;
        }
    }
    io::read_item(in, chains_);
    return in;
}

bool are_cells_connected(const PipeNodePosition& a, const PipeNodePosition& b, const PipesBoard& board) {
    // Both cells are checked here because at() does no range check of its own.
    if (!board.contains(a) || !board.contains(b)) return false;
    PipeDirection a_side = 0;
    PipeDirection b_side = 0;
    // The side each cell turns to the other follows from their positions. With a at (2, 1) and b
    // at (1, 1), a lies to the right, so its left side is compared with b's right. Rows grow
    // downwards, so the larger y is the lower cell.
    if (a.y == b.y && a.x == b.x + 1) {
        a_side = kLeft;
        b_side = kRight;
    } else if (a.y == b.y && b.x == a.x + 1) {
        a_side = kRight;
        b_side = kLeft;
    } else if (a.x == b.x && a.y == b.y + 1) {
        a_side = kTop;
        b_side = kBottom;
    } else if (a.x == b.x && b.y == a.y + 1) {
        a_side = kBottom;
        b_side = kTop;
    } else {
        return false;
    }
    const std::int32_t value = board.at(a.x, a.y).connector(a_side);
    // The test against 0 matters: two sides without a pipe end are equal as well, and would
    // otherwise join.
    return value != 0 && value == board.at(b.x, b.y).connector(b_side);
}

namespace {

// The joined neighbours into a fixed array, so the search allocates nothing per cell; answers
// their count.
std::size_t joined_neighbours(const PipeNodePosition& cell, const PipesBoard& board, PipeNodePosition (&out)[4]) {
    // Unsigned: the step left of column 0 (or above row 0) wraps to a cell off the board.
    const PipeNodePosition candidates[] = {
        {cell.x - 1, cell.y}, {cell.x + 1, cell.y}, {cell.x, cell.y - 1}, {cell.x, cell.y + 1}};
    std::size_t count = 0;
    for (const PipeNodePosition& candidate : candidates)
        if (are_cells_connected(cell, candidate, board)) out[count++] = candidate;
    return count;
}

}  // namespace

std::vector<PipeNodePosition> connected_neighbours(const PipeNodePosition& cell, const PipesBoard& board) {
    PipeNodePosition joined[4];
    // Places past count still hold the default (0, 0), so only the first count entries are copied.
    const std::size_t count = joined_neighbours(cell, board, joined);
    return std::vector<PipeNodePosition>(joined, joined + count);
}

bool search_connection(const PipeNodePosition& cell, const PipeNodePosition& target, const PipesBoard& board,
                       std::vector<bool>& visited) {
    const std::size_t width = board.width();
    // On a board 5 wide, cell (2, 3) has index 3 * 5 + 2 = 17. The cell must lie on the board and
    // the map must hold width * height entries, as neither is checked here.
    visited[static_cast<std::size_t>(cell.y) * width + cell.x] = true;
    PipeNodePosition joined[4];
    const std::size_t count = joined_neighbours(cell, board, joined);
    // The target is compared before the visited map is consulted. When start and target are the
    // same cell, it is already marked, yet its neighbour still finds it here and answers true.
    for (std::size_t i = 0; i < count; ++i)
        if (joined[i] == target) return true;
    // Cells are marked on entry and not unmarked on return, so each is searched at most once. That
    // ends loops of pipe and limits the depth of recursion to the number of cells.
    for (std::size_t i = 0; i < count; ++i)
        if (!visited[static_cast<std::size_t>(joined[i].y) * width + joined[i].x] &&
            search_connection(joined[i], target, board, visited))
            return true;
    return false;
}

bool is_connected(const PipeNodePosition& start, const PipeNodePosition& target, const PipesBoard& board) {
    if (!board.contains(start) || !board.contains(target)) return false;
    // The width is widened before the multiplication, so the product is worked out in size_t. Each
    // search gets its own map, since marks from one chain would block the next.
    std::vector<bool> visited(static_cast<std::size_t>(board.width()) * board.height(), false);
    return search_connection(start, target, board, visited);
}

}  // namespace quill::kestrel_game::pipes

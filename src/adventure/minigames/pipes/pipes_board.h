// The pipes puzzle: a grid of cells with a pipe end (or none) on each of four sides, and target
// chains, pairs of cells the player must join with an unbroken run of pipes by turning cells.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::kestrel_game::pipes {

// Sides of a cell, clockwise from the top.
using PipeDirection = std::uint8_t;
constexpr PipeDirection kTop = 0;
constexpr PipeDirection kRight = 1;
constexpr PipeDirection kBottom = 2;
constexpr PipeDirection kLeft = 3;

// 0 is no pipe end; equal non-zero values are one kind of pipe, and only those join.
struct PipeConnector {
    std::int32_t value = 0;

    io::OStream& save(io::OStream& out) const;
    io::IStream& load(io::IStream& in);
};

struct PipeNodePosition {
    std::uint32_t x = 0;
    std::uint32_t y = 0;

    PipeNodePosition() = default;
    PipeNodePosition(std::uint32_t column, std::uint32_t row) : x(column), y(row) {}

    bool operator==(const PipeNodePosition& other) const { return x == other.x && y == other.y; }
    bool operator!=(const PipeNodePosition& other) const { return !(*this == other); }
    // Rows first.
    bool operator<(const PipeNodePosition& other) const { return y != other.y ? y < other.y : x < other.x; }

    io::OStream& save(io::OStream& out) const;
    io::IStream& load(io::IStream& in);
};

class PipeNode {
public:
    PipeNode() = default;
    PipeNode(std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t left)
        : connectors_{top, right, bottom, left} {}

    std::int32_t connector(PipeDirection side) const { return connectors_[side & 3u]; }
    void set_connector(PipeDirection side, std::int32_t value) { connectors_[side & 3u] = value; }
    // Quarter turns, clockwise when positive.
    void rotate(std::int32_t turns);

    bool operator==(const PipeNode& other) const { return connectors_ == other.connectors_; }
    bool operator!=(const PipeNode& other) const { return !(*this == other); }
    // By the sides' values in order top, right, bottom, left.
    bool operator<(const PipeNode& other) const { return connectors_ < other.connectors_; }

    // Version 0, then the four sides as a counted sequence of (side byte, connector). Reading
    // fails the stream on a side other than 0 to 3.
    io::OStream& save(io::OStream& out) const;
    io::IStream& load(io::IStream& in);

private:
    std::array<std::int32_t, 4> connectors_{};
};

struct TargetChain {
    std::int32_t type = 0;  // kept and saved; no rule reads it
    PipeNodePosition start;
    PipeNodePosition end;

    io::OStream& save(io::OStream& out) const;
    io::IStream& load(io::IStream& in);
};

class PipesBoard {
public:
    // Exactly width columns of height cells; survivors keep their sides, new cells are empty.
    void resize(std::uint32_t width, std::uint32_t height);
    std::uint32_t width() const { return static_cast<std::uint32_t>(columns_.size()); }
    std::uint32_t height() const { return columns_.empty() ? 0u : static_cast<std::uint32_t>(columns_.front().size()); }
    bool contains(const PipeNodePosition& cell) const { return cell.x < width() && cell.y < height(); }
    // Column x, row y; callers check the range.
    PipeNode& at(std::uint32_t x, std::uint32_t y) { return columns_[x][y]; }
    const PipeNode& at(std::uint32_t x, std::uint32_t y) const { return columns_[x][y]; }

    void add_chain(const TargetChain& chain) { chains_.push_back(chain); }
    void clear_chains() { chains_.clear(); }
    std::size_t chain_count() const { return chains_.size(); }
    const TargetChain& chain(std::size_t index) const { return chains_[index]; }
    bool is_chain_end(const PipeNodePosition& cell) const;
    // Every chain's ends joined; true without chains.
    bool is_solved() const;

    // Two version words, the columns (each a counted sequence of cells), the chains. Reading a
    // board whose columns differ in length fails the stream and leaves the board empty.
    io::OStream& save(io::OStream& out) const;
    io::IStream& load(io::IStream& in);

private:
    std::vector<std::vector<PipeNode>> columns_;
    std::vector<TargetChain> chains_;
};

// Orthogonal neighbours whose facing sides hold equal non-zero values; false off the board.
bool are_cells_connected(const PipeNodePosition& a, const PipeNodePosition& b, const PipesBoard& board);
// The joined neighbours, in the order left, right, up, down.
std::vector<PipeNodePosition> connected_neighbours(const PipeNodePosition& cell, const PipesBoard& board);
// Whether the target is reached from the start in one or more steps through joined cells, so a
// cell reaches itself only when it is joined to some neighbour.
bool is_connected(const PipeNodePosition& start, const PipeNodePosition& target, const PipesBoard& board);
// One depth-first step; `visited` is indexed by row * width + column.
bool search_connection(const PipeNodePosition& cell, const PipeNodePosition& target, const PipesBoard& board,
                       std::vector<bool>& visited);

}  // namespace quill::kestrel_game::pipes

// The swap-blocks puzzle: a grid of picture blocks; the player swaps two neighbours at a time, each
// swap sliding both blocks, until every cell holds the block it needs. Blocks not yet placed are
// brought from the inventory first; until then the board does not react.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "adventure/minigames/frame/block_board_control.h"
#include "kestrel/mini_games/base_mini_game_control.h"

namespace Brio {
class Image;
}

namespace quill::kestrel {
class KestrelPropertyHolder;
class StaticImage;
}  // namespace quill::kestrel

namespace quill::kestrel::mini_games {

class SlidingBlock;

class SwapBlocksMiniGameControl : public BaseMiniGameControl {
public:
    // Shared with the scene object, which saves it; cells are addressed [column][row].
    struct SaveableData {
        struct Cell {
            std::string type;       // the block now in the cell
            std::string need_type;  // the block the cell needs
            bool placed = true;     // false: still to be brought from the inventory
        };
        std::vector<std::vector<Cell>> columns;

        bool all_placed() const;
        bool is_solved() const;
        // Every column as long as the first.
        bool is_rectangular() const;
    };

    class BoardControl : public BlockBoardControl {
    public:
        explicit BoardControl(SwapBlocksMiniGameControl* owner);
        ~BoardControl() override;

        HandlingResult on_event(const events::Event& event) override;
        void on_update(float seconds) override;
        void on_draw(Brio::Graphics& g) override;

        // Lays the board out again from the data: grid, block pictures, block size, readiness.
        void rebuild();
        // The cell under a point in screen coordinates; false outside the grid or without a
        // block size.
        bool cell_at(const Point& point, int& column, int& row) const;
        // The block of that type dropped at the point: placed when it lands on its own empty cell.
        bool place_block(const std::string& name, const Point& point);

        bool is_ready() const { return ready_; }
        int columns() const { return columns_; }
        int rows() const { return rows_; }
        int block_width() const { return block_width_; }
        int block_height() const { return block_height_; }
        // The block under the mouse and the neighbour it would swap with; (-1, -1) when none.
        const math::Point2<int>& source() const { return source_; }
        const math::Point2<int>& target() const { return target_; }
        bool is_swapping() const { return moving_a_ || moving_b_; }

    private:
        struct CellImage {
            Brio::Image* image = nullptr;
            std::weak_ptr<SlidingBlock> renderable;
        };
        bool in_grid(const math::Point2<int>& cell) const;
        void hover(const Point& point, const events::Event& event, HandlingResult& result);
        void press();

        SwapBlocksMiniGameControl* owner_;
        bool ready_ = false;
        int columns_ = 0;
        int rows_ = 0;
        int block_width_ = 0;
        int block_height_ = 0;
        math::Point2<int> source_{-1, -1};
        math::Point2<int> target_{-1, -1};
        std::vector<std::vector<CellImage>> images_;
        std::shared_ptr<SlidingBlock> moving_a_;
        std::shared_ptr<SlidingBlock> moving_b_;
    };

    SwapBlocksMiniGameControl();
    ~SwapBlocksMiniGameControl() override;

    void on_draw(Brio::Graphics& g) override;
    // The background, the board and the foreground; a fresh game reads its table from the
    // mini-game's node, a saved one keeps its data.
    void init() override;

    void set_saveable_data(const std::shared_ptr<SaveableData>& data) { data_ = data; }
    const std::shared_ptr<SaveableData>& saveable_data() const { return data_; }
    const std::shared_ptr<BoardControl>& board() const { return board_; }
    bool place_block(const std::string& name, const Point& point);

    // The table of (columns, rows) cells, each clamped into 1..20, read from the cells' nodes.
    void build_table(int columns, int rows);

private:
    Brio::Image* background_ = nullptr;
    std::shared_ptr<SaveableData> data_;
    std::shared_ptr<BoardControl> board_;
    std::shared_ptr<StaticImage> foreground_;
    std::vector<std::shared_ptr<KestrelPropertyHolder>> cell_holders_;
    // The updater on the mini-game's node outlives this control: it reaches it through this.
    std::shared_ptr<SwapBlocksMiniGameControl*> self_;
};

}  // namespace quill::kestrel::mini_games

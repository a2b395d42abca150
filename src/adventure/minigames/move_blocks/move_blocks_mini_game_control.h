// The move-blocks puzzle: blocks of one or more cells lie on a grid, each horizontal or vertical;
// the player drags a block along its direction into free cells, one cell at a time. When the
// user's block reaches the target cell it slides out of the board and the puzzle is solved.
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

class MoveBlocksMiniGameControl : public BaseMiniGameControl {
public:
    // Shared with the scene object, which saves it.
    struct SaveableData {
        struct Item {
            std::string name;  // the block's name: its piece of "items" without the trailing number
            int length = 2;
            std::string dir = "hor";  // "hor", or anything else for vertical
            int ix = 0;               // the first cell
            int iy = 0;
            bool is_horizontal() const { return dir == "hor"; }
        };
        std::vector<Item> items;
        int width = 0;
        int height = 0;
        std::string user_block;
        int target_x = 0;
        int target_y = 0;

        // Some block of the user's name lies on the target.
        bool is_solved() const;
    };

    class BoardControl : public BlockBoardControl {
    public:
        explicit BoardControl(MoveBlocksMiniGameControl* owner);
        ~BoardControl() override;

        HandlingResult on_event(const events::Event& event) override;
        void on_update(float seconds) override;
        void on_draw(Brio::Graphics& g) override;

        // Lays the board out again from the data; any drag ends.
        void rebuild();
        // The first block with a picture whose rectangle holds the point (board coordinates); -1.
        int block_at(const Point& point) const;
        // Whether the block may enter the next cell ahead (forward) or behind it.
        bool can_move(int index, bool forward) const;
        // Marks the grid's cells that blocks cover; cells of blocks outside the grid are left out.
        void fill_occupancy();
        // Ends a drag: half a cell or more of travel moves the block one more cell.
        void drop();
        // When the puzzle is solved, the block slides out.
        void after_move(int index);

        int cell_width() const { return cell_width_; }
        int cell_height() const { return cell_height_; }
        int dragged() const { return dragged_; }
        int drag_offset(int index) const { return blocks_.at(std::size_t(index)).offset; }
        const math::Vector2<int>& exit_offset() const { return exit_offset_; }
        bool is_exiting() const { return exit_ != nullptr; }
        bool exit_finished() const { return exit_finished_; }
        const std::shared_ptr<SlidingBlock>& exit() const { return exit_; }

    private:
        struct Block {
            Brio::Image* image = nullptr;
            std::weak_ptr<SlidingBlock> renderable;
            int offset = 0;  // drag offset in pixels along the block's direction
        };
        void drag(const Point& mouse, HandlingResult& result);

        MoveBlocksMiniGameControl* owner_;
        int width_ = 0;
        int height_ = 0;
        int cell_width_ = 0;
        int cell_height_ = 0;
        int dragged_ = -1;
        Point anchor_;
        math::Vector2<int> exit_offset_;
        std::vector<Block> blocks_;
        std::vector<std::vector<bool>> occupancy_;
        bool exit_finished_ = false;
        std::shared_ptr<SlidingBlock> exit_;
    };

    MoveBlocksMiniGameControl();
    ~MoveBlocksMiniGameControl() override;

    // A pending rebuild after the level's settings changed.
    void on_update(float seconds) override;
    // The background, then the block sliding out.
    void on_draw(Brio::Graphics& g) override;
    // The background, the board and the foreground; a fresh game reads its blocks from the
    // mini-game's node, a saved one keeps its data.
    void init() override;

    void set_saveable_data(const std::shared_ptr<SaveableData>& data) { data_ = data; }
    const std::shared_ptr<SaveableData>& saveable_data() const { return data_; }
    const std::shared_ptr<BoardControl>& board() const { return board_; }
    void request_rebuild() { rebuild_requested_ = true; }

    // The blocks named in the text ("car_1; car_2; truck3"), each read from its own node.
    void build_items(const std::string& text);

private:
    Brio::Image* background_ = nullptr;
    std::shared_ptr<SaveableData> data_;
    bool rebuild_requested_ = false;
    std::shared_ptr<BoardControl> board_;
    std::shared_ptr<StaticImage> foreground_;
    std::vector<std::shared_ptr<KestrelPropertyHolder>> item_holders_;
    // The updaters on the mini-game's node outlive this control: they reach it through this.
    std::shared_ptr<MoveBlocksMiniGameControl*> self_;
};

}  // namespace quill::kestrel::mini_games

// The pipes board on screen: the background, one picture per cell and the hint picture. A left
// press turns a piece a quarter turn clockwise, a right press counter-clockwise, with a short
// turn animation; one of two submit buttons shows, as the board is solved or not. A press on the
// mini-games' exit strip puts the board away.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "adventure/minigames/pipes/pipes_board.h"
#include "game_base/controllers/controller_manager.h"
#include "game_base/render/renderable_layers.h"
#include "kestrel/gui/controls/control.h"

namespace Brio {
class Image;
}

namespace quill::kestrel {
class ImagePushButton;
class PropertyControlHolder;
}  // namespace quill::kestrel

namespace quill::kestrel_game {
class ImageRenderable;
}

namespace quill::wander_trail {

class PipesMiniGameSceneObject;

class PipesMiniGameControl : public kestrel::Control {
public:
    using Cell = kestrel_game::pipes::PipeNodePosition;

    // A quarter turn's animation, in seconds.
    static constexpr float kTurnTime = 0.125f;
    // The hint picture's fade in and out, each in seconds.
    static constexpr float kHintFadeTime = 1.0f;

    // Laid out from the mini-game's node; the owner must be in a scene and outlive the control.
    explicit PipesMiniGameControl(PipesMiniGameSceneObject* owner);
    ~PipesMiniGameControl() override;

    kestrel::VotingResult consumes_event(const kestrel::events::Event& event) override;
    kestrel::HandlingResult on_event(const kestrel::events::Event& event) override;
    void on_draw(Brio::Graphics& g) override;

    // The controllers, then the layers.
    void update(float seconds);
    // Places the background and a picture for every cell that is no chain end and has one.
    void rebuild();
    // Finishes every animation at once, without its end.
    void stop_animations();
    // The picture "hint_image_id" faded in, shown "hint_time" seconds and faded out; false (and
    // nothing shown) when the scene's resources lack it.
    bool show_hint();
    // Quarter turns of a board cell; nothing while it turns or off the board.
    void rotate_cell(std::int32_t turns, const Cell& cell);
    // The cell under a point of the control; a cell off the board for points left of or above
    // it, or before any picture gave the cells a size.
    Cell cell_at(const Point& point) const;
    Point cell_position(const Cell& cell) const;

    const std::shared_ptr<kestrel::ImagePushButton>& submit_button() const { return submit_button_; }
    const std::shared_ptr<kestrel::ImagePushButton>& failed_button() const { return failed_button_; }
    // The cell's picture while the layers hold it.
    boost::shared_ptr<kestrel_game::ImageRenderable> cell_renderable(const Cell& cell) const;
    boost::shared_ptr<kestrel_game::ImageRenderable> background() const { return background_.lock(); }
    const kestrel_game::RenderableLayers& layers() const { return layers_; }
    bool is_turning(const Cell& cell) const { return turning_.count(cell) != 0; }
    Dimensions cell_size() const { return cell_size_; }

private:
    std::shared_ptr<kestrel::ImagePushButton> make_button(const std::string& sound_path,
                                                          std::unique_ptr<kestrel::PropertyControlHolder>& layout);
    void clear_cells();
    void set_background(const std::string& id);
    void on_board_offset_changed(const Point& offset);
    void update_submit_buttons();

    PipesMiniGameSceneObject* owner_;
    std::unique_ptr<kestrel::PropertyControlHolder> holder_;
    std::shared_ptr<kestrel::ImagePushButton> submit_button_;
    std::unique_ptr<kestrel::PropertyControlHolder> submit_holder_;
    std::shared_ptr<kestrel::ImagePushButton> failed_button_;
    std::unique_ptr<kestrel::PropertyControlHolder> failed_holder_;
    std::vector<boost::shared_ptr<Brio::Image>> button_images_;
    Dimensions cell_size_{0, 0};
    Point board_offset_{0, 0};
    std::string background_id_;
    boost::weak_ptr<kestrel_game::ImageRenderable> background_;
    std::vector<std::vector<boost::weak_ptr<kestrel_game::ImageRenderable>>> cells_;
    std::set<Cell> turning_;
    kestrel_game::ControllerManager controllers_;
    kestrel_game::RenderableLayers layers_;
};

}  // namespace quill::wander_trail

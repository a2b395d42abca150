// The find-the-differences board: the pieces of both copies of the picture, a second cursor on
// the other copy at the point matching the mouse, and clicks on a difference (on either copy)
// reported to the mini-game. It takes every event while shown.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>

#include "game_base/render/renderable_layers.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/spots/basic_spot.h"

namespace quill::kestrel {
class PropertyControlHolder;
class PropertySpotHolder;
}  // namespace quill::kestrel

namespace quill::kestrel_game {
class ImageRenderable;
}

namespace quill::wander_trail {

class FindDifferenciesMiniGameSceneObject;

class FindDifferenciesMiniGameControl : public kestrel::Control {
public:
    // Laid out from the mini-game's node ("first_board", "second_board" and
    // "second_cursor_offset" under it); the owner must be in a scene and outlive the control.
    explicit FindDifferenciesMiniGameControl(FindDifferenciesMiniGameSceneObject* owner);
    ~FindDifferenciesMiniGameControl() override;

    kestrel::VotingResult consumes_event(const kestrel::events::Event& event) override;
    kestrel::HandlingResult on_event(const kestrel::events::Event& event) override;
    void on_draw(Brio::Graphics& g) override;

    // Layer 0 holds the pieces, layer 1 the second cursor.
    void update_renderables(float seconds) { layers_.update(seconds); }

    const kestrel::BasicSpot& first_board() const { return first_board_; }
    const kestrel::BasicSpot& second_board() const { return second_board_; }
    // Empty when the game's resources have no "cursors/find_differencies_second_cursor".
    const boost::shared_ptr<kestrel_game::ImageRenderable>& second_cursor() const { return second_cursor_; }
    const kestrel_game::RenderableLayers& layers() const { return layers_; }

private:
    // The topmost piece whose picture is opaque at the point takes the click; a plain piece hides
    // what lies below it. When no difference is found there, the matching point of the other
    // board is tried, so a difference drawn on either copy is found from both.
    void press_at(Point at);
    // True when the topmost opaque piece at the point is a difference (then found).
    bool find_difference_at(const Point& at);

    FindDifferenciesMiniGameSceneObject* owner_;
    boost::shared_ptr<kestrel_game::ImageRenderable> second_cursor_;
    kestrel_game::RenderableLayers layers_;
    Point cursor_;
    math::Point2<int> second_cursor_offset_;
    bool cursor_taken_ = false;
    std::unique_ptr<kestrel::PropertyControlHolder> holder_;
    kestrel::BasicSpot first_board_;
    kestrel::BasicSpot second_board_;
    std::unique_ptr<kestrel::PropertySpotHolder> first_board_holder_;
    std::unique_ptr<kestrel::PropertySpotHolder> second_board_holder_;
};

}  // namespace quill::wander_trail

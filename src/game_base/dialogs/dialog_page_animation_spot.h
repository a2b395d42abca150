// The dialog spot of kind "animation": a flip-book over the cells of one picture (cols x rows),
// played once or looping over a pass time, with the spot's opacity.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <string>

#include "game_base/dialogs/dialog_page_spot.h"
#include "kestrel/gui/spots/basic_spot.h"

namespace Brio {
class Image;
}

namespace quill::kestrel {
class AnimationSpot;
class Control;
class PropertySpotHolder;
}  // namespace quill::kestrel

namespace quill::kestrel_game::gui {

class DialogResources;

// Built on the first draw or hit test, and again after a change of the picture or the play
// settings, which restarts it from its first cell. The cell grid is the spot's own: the shared
// picture is not changed for its other users.
class DialogPageAnimationSpot : public DialogPageSpot {
public:
    // Keys: "position", "dimensions" (written with the cell size in an editable dialog),
    // "die_on_page", "common_resource", "deep_level", "image", "play_time" (1), "loop", "cols",
    // "rows" (below 1 count as 1).
    DialogPageAnimationSpot(const boost::shared_ptr<DialogResources>& resources, kestrel::Control* owner,
                            const std::string& path, const std::string& manager_id, bool editable);
    ~DialogPageAnimationSpot() override;

    // Null until built, or when the picture does not resolve.
    kestrel::AnimationSpot* animation() const { return animation_.get(); }
    const kestrel::BasicSpot& box() const { return box_; }
    int cols() const { return cols_; }
    int rows() const { return rows_; }

    unsigned die_on_page() const override { return die_on_page_; }
    // Against the cell on show, where it is drawn.
    bool contains(const Point& point) override;

protected:
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    void build_animation();

    boost::shared_ptr<DialogResources> resources_;
    bool editable_;
    kestrel::BasicSpot box_;
    unsigned die_on_page_ = 1;
    bool common_resource_ = false;
    std::unique_ptr<kestrel::PropertySpotHolder> spot_holder_;
    std::string image_name_;
    float play_time_ = 1.0f;
    bool loop_ = false;
    int cols_ = 1;
    int rows_ = 1;
    boost::shared_ptr<Brio::Image> picture_;
    std::unique_ptr<kestrel::AnimationSpot> animation_;
};

}  // namespace quill::kestrel_game::gui

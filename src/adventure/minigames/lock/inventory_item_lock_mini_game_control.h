// The lock's playing field: the "open_lock" animation standing at its start, one place per named
// track (the track's name is the item that fits there), and the items already put in.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "kestrel/mini_games/base_mini_game_control.h"
#include "quill/math/point2.h"

namespace Brio {
class Image;
}

namespace quill::kestrel::a3d {
class AnimationRender;
}

namespace quill::kestrel::mini_games {

class InventoryItemLockMiniGameControl : public BaseMiniGameControl {
public:
    // Shared with the scene object, which keeps and saves it across attachments.
    struct SaveableData {
        std::set<std::string> placed;
        // Filled from the animation's named tracks only while empty.
        std::set<std::string> needed;
        bool all_placed() const;
    };
    struct ItemData {
        // Owned by the resources; null when the item has no picture.
        Brio::Image* image = nullptr;
    };

    InventoryItemLockMiniGameControl();
    ~InventoryItemLockMiniGameControl() override;

    void on_draw(Brio::Graphics& g) override;
    // The size of the logical screen; the animation and the pictures of the needed items.
    void init() override;

    void set_saveable_data(const std::shared_ptr<SaveableData>& data) { data_ = data; }
    const std::shared_ptr<SaveableData>& saveable_data() const { return data_; }
    const std::shared_ptr<a3d::AnimationRender>& render() const { return render_; }

    // The lock, then each placed item centred on its track at the render's time.
    void draw(Brio::Graphics& g);
    // Puts the item in when its track lies inside its picture centred on the cursor; the last
    // needed item completes the mini-game. False (nothing changes) when it does not fit.
    bool place_item(const std::string& name, const math::Point2<int>& cursor);

private:
    // The track's position at the render's time, rounded to whole pixels.
    math::Point2<int> track_position(const std::string& name) const;

    std::shared_ptr<a3d::AnimationRender> render_;
    std::shared_ptr<SaveableData> data_;
    std::map<std::string, std::shared_ptr<ItemData>> items_;
};

}  // namespace quill::kestrel::mini_games

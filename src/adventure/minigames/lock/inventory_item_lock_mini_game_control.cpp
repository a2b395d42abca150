// The lock's layout, drawing and fitting.
#include "adventure/minigames/lock/inventory_item_lock_mini_game_control.h"

#include <algorithm>
#include <cmath>

#include "adventure/minigames/frame/board_frame.h"
#include "framework/graphics/image.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/graphics/image_drawing.h"
#include "quill/profile/profiler.h"

namespace quill::kestrel::mini_games {

namespace {

constexpr char kLockAnimation[] = "open_lock";

}  // namespace

// std::includes needs both ranges sorted in the same order. Names placed beyond the needed ones do
// no harm, and an empty needed list counts as complete.
bool InventoryItemLockMiniGameControl::SaveableData::all_placed() const {
    return std::includes(placed.begin(), placed.end(), needed.begin(), needed.end());
}

InventoryItemLockMiniGameControl::InventoryItemLockMiniGameControl() = default;

InventoryItemLockMiniGameControl::~InventoryItemLockMiniGameControl() = default;

// Rebuilds the render and the item pictures from nothing but keeps existing data, so items already
// placed remain placed when init runs again. Without resources it stops with no render, and
// drawing and placing then do nothing.
void InventoryItemLockMiniGameControl::init() {
    fit_to_screen(*this);
    if (!data_) data_ = std::make_shared<SaveableData>();
    render_.reset();
    items_.clear();
    const std::shared_ptr<BaseMiniGameResources> resources = callback() ? callback()->resources() : nullptr;
    if (!resources) return;
    if (const boost::shared_ptr<a3d::Animation> animation = resources->animation(kLockAnimation)) {
        render_ = std::make_shared<a3d::AnimationRender>();
        render_->set_animation(animation);
        render_->set_time(0);
        // A list of needed names that is already there wins; only an empty one is filled, with the
        // name of each track of the animation.
        if (data_->needed.empty())
            for (const auto& track : animation->tracks()) data_->needed.insert(track.first);
    }
    for (const std::string& name : data_->needed) {
        auto item = std::make_shared<ItemData>();
        // The picture may be null. The entry is kept all the same, and both draw and place_item
        // skip such an item.
        item->image = resources->image(name);
        items_[name] = item;
    }
}

// Gives the track's point at the render's current time, rounded to whole pixels. It uses the
// render and its animation unchecked, so callers must test both first, as draw and place_item do.
math::Point2<int> InventoryItemLockMiniGameControl::track_position(const std::string& name) const {
    const math::Point2<float> p = render_->animation()->object_position(name, render_->time());
    return math::Point2<int>(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
}

void InventoryItemLockMiniGameControl::on_draw(Brio::Graphics& g) { draw(g); }

void InventoryItemLockMiniGameControl::draw(Brio::Graphics& g) {
    ProfileScope profile("InventoryItemLockMiniGameControl::draw");
    if (!render_ || !render_->animation()) return;
    render_->render(g);
    // Drawn after the animation, so the placed items lie on top of it.
    for (const std::string& name : data_->placed) {
        const auto item = items_.find(name);
        if (item == items_.end() || !item->second->image) continue;
        Brio::Image* image = item->second->image;
        const math::Point2<int> centre = track_position(name);
        // The track point is the picture's centre. With integer halves, a picture 51 wide centred
        // at 100 starts at 75.
        draw_image_opaque(image, &g, centre.x - image->GetWidth() / 2, centre.y - image->GetHeight() / 2);
    }
}

// Each refusal comes before any change to the data. To be accepted, a name needs a picture and a
// track, must not be placed yet, and has to be held over its track point.
bool InventoryItemLockMiniGameControl::place_item(const std::string& name, const math::Point2<int>& cursor) {
    if (!render_ || !render_->animation() || !data_) return false;
    const auto item = items_.find(name);
    if (item == items_.end() || !item->second->image) return false;
    if (data_->placed.count(name) || !render_->animation()->has_track(name)) return false;
    const int width = item->second->image->GetWidth();
    const int height = item->second->image->GetHeight();
    const math::Point2<int> track = track_position(name);
    // Measures the track point from the top left corner of the picture centred on the cursor. For
    // a 40 x 30 picture at (100, 100) the corner is (80, 85), so a track at (110, 90) gives 30 and
    // 5 and fits, while one at x 120 gives 40 and is refused.
    const int dx = track.x - (cursor.x - width / 2);
    const int dy = track.y - (cursor.y - height / 2);
    if (dx < 0 || dx >= width || dy < 0 || dy >= height) return false;
    // Inserted before the test, so that the last missing item completes the lock in the same call.
    data_->placed.insert(name);
    if (data_->all_placed() && callback()) callback()->set_completed(true);
    return true;
}

}  // namespace quill::kestrel::mini_games

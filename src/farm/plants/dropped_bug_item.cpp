// Pest drops lying on the field.
#include "farm/plants/dropped_bug_item.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/base/sv_resource_manager.h"
#include "farm/plants/field_item_hit_test.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

// Keeps a pest drop on the field, with its values read from settings chosen by location and name.
// Those two strings are the item's identity: init, clone and load each set them and then read the
// settings again. The render is fetched on demand, and its first frame's height gives the zoom
// that brings the picture to the configured size.
QUILL_REGISTER_FACTORY(sun_vale::DroppedBugItem)

namespace sun_vale {

DroppedBugItem::DroppedBugItem() = default;
DroppedBugItem::~DroppedBugItem() = default;

void DroppedBugItem::init(const std::string& name, const std::string& location) {
    name_.clear();
    // These values last only if the name or location is empty, as read_settings then returns
    // early; otherwise the settings replace them, with a default price of 1 instead of 0.
    height_ = height_for_shop_ = 100.0f;
    price_ = 0;
    exp_ = 1;
    name_ = name;
    location_ = location;
    read_settings();
}

void DroppedBugItem::read_settings() {
    // The old holder goes first, so an item left without a name or location has no settings tied
    // to its fields.
    holder_.reset();
    if (name_.empty() || location_.empty()) return;
    using quill::properties::make_value_updater;
    holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(
        "root/locations/" + location_ + "/dropped_bug_items/" + name_, true);
    register_height_selecters(holder_->name());
    price_ = holder_->get_int("price", 1, make_value_updater(&price_));
    exp_ = holder_->get_int("exp", 1, make_value_updater(&exp_));
    radius_ = holder_->get_int("radius", 20, make_value_updater(&radius_));
    height_ = holder_->get_float("height", 100.0f, make_value_updater(&height_));
    height_for_shop_ = holder_->get_float("height_for_shop", 100.0f, make_value_updater(&height_for_shop_));
}

const DroppedBugItem::Render& DroppedBugItem::animation_render() {
    // While the resource manager has no animation, render_ stays as it was and the next call asks
    // again, so callers must allow for null.
    if (!render_ || !render_->has_animation()) {
        const AnimationHandle animation =
            SVResourceManager::instance().get_animation(location_, "data/bug_items_a3d/" + name_ + ".a3d");
        if (animation) {
            render_ = boost::make_shared<quill::kestrel::a3d::AnimationRender>();
            render_->set_animation(animation);
        }
    }
    return render_;
}

float DroppedBugItem::frame_height() {
    // Measured once, at time zero, so the zoom does not change from frame to frame. Until a render
    // is there the answer is 0 and nothing is cached.
    if (!box_known_ && render_ && render_->has_animation()) {
        box_ = render_->animation()->dimensions(0.0f);
        box_known_ = true;
    }
    return box_known_ ? box_.bottom - box_.top : 0.0f;
}

float DroppedBugItem::field_zoom() {
    const float h = frame_height();
    // A height of 100 over a frame of 50 gives 2.0. An unknown or zero frame height gives 1.0 and
    // avoids dividing by zero; shop_zoom works the same way.
    return h > 0.0f ? height_ / h : 1.0f;
}

float DroppedBugItem::shop_zoom() {
    const float h = frame_height();
    return h > 0.0f ? height_for_shop_ / h : 1.0f;
}

bool DroppedBugItem::hit_test(const Point& point) const {
    // This const method does not fetch the animation, so render_ may still be null here.
    return field_item_hit_test(render_.get(), field_position_, radius_, point);
}

const std::string& DroppedBugItem::type_name() const {
    // The same text as BugItem's, so code that goes by type name sees both classes as one kind.
    static const std::string bug_item = "bug_item";
    return bug_item;
}

InventoryItem::ShopImage DroppedBugItem::make_shop_image() const {
    return shop_image_from_skin("root/shop_items/" + name_);
}

InventoryItem::Ptr DroppedBugItem::clone() const {
    auto copy = boost::make_shared<DroppedBugItem>();
    // The copy reads its own settings; field position, storage index and bouquet position are not
    // copied.
    copy->init(name_, location_);
    return copy;
}

bool DroppedBugItem::storage_full(Game& game) const { return product_storage_full(game, *this); }

// With y at 200 and a radius of 20 the priority is 210; integer division drops the half of an odd
// radius.
std::int32_t DroppedBugItem::draw_priority() { return field_position_.y + radius_ / 2; }

void DroppedBugItem::update(float seconds) {
    cache_draw_key();
    if (const Render& render = animation_render()) render->update(seconds);
}

void DroppedBugItem::draw(Brio::Graphics& g) {
    const Render& render = animation_render();
    if (!render) return;
    render->set_position(static_cast<float>(field_position_.x), static_cast<float>(field_position_.y));
    // Needs the animation_render call above, since frame_height measures only a render that is
    // already there.
    render->scale = field_zoom();
    render->render(g);
}

quill::io::OStream& DroppedBugItem::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    InventoryItem::save(out);
    out.write_std_string(name_);
    out.write_pod8(bouquet_position_);
    out.write_std_string(location_);
    out.write_int(storage_index_);
    out.write_pod8(field_position_);
    return out;
}

quill::io::IStream& DroppedBugItem::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    InventoryItem::load(in);
    in.read_string(name_);
    in.read_pod8(bouquet_position_);
    in.read_string(location_);
    in.read_int(storage_index_);
    in.read_pod8(field_position_);
    // Price, experience, radius and heights are not in the record, so a loaded item takes them
    // from the current settings. After a failed read the strings may be incomplete, and this is
    // skipped.
    if (in) read_settings();
    return in;
}

}  // namespace sun_vale

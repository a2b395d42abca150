// Prizes lying on the field.
#include "farm/plants/dropped_item.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cmath>

#include "farm/base/sv_resource_manager.h"
#include "farm/plants/field_item_hit_test.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

// Turns a prize's name into its settings and its animation, then draws, hit-tests and saves it.
// init does the setup: it reads the folders, then the prize's own node, whose "image" goes through
// take_image to make the render. Clicks, drawing order, updating and drawing share that render,
// and each has a path for a prize without one. clone and load both end in init, so copied and
// loaded prizes are set up the same way.
QUILL_REGISTER_FACTORY(sun_vale::DroppedItem)

namespace sun_vale {

DroppedItem::DroppedItem() = default;
DroppedItem::~DroppedItem() = default;

void DroppedItem::init(const std::string& name) {
    using quill::properties::make_property_value_updater;
    using quill::properties::make_value_updater;
    name_ = name;
    holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>("root/dropped_items/dropped_item_folder", true);
    image_folder_ = holder_->get_string("folder", "data/prize_items/", make_value_updater(&image_folder_));
    // Must be read before "image" below, because take_image builds its path from this folder.
    a3d_folder_ = holder_->get_string("folder_a3d", "data/prize_items_a3d/", make_value_updater(&a3d_folder_));
    // An empty name would read the prize list's own node.
    if (name_.empty()) return;
    // Replacing the holder ends the folder updaters along with the old one; from here on edits to
    // the prize's own node are followed.
    holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>("root/dropped_items/" + name_, true);
    holder_->get_string("image", "", make_property_value_updater<const std::string&>([this](const std::string& image) {
                            take_image(image);
                        }));
    value_ = holder_->get_int("value", value_, make_value_updater(&value_));
}

void DroppedItem::take_image(const std::string& image) {
    const AnimationHandle animation =
        SVResourceManager::instance().get_animation("common", a3d_folder_ + image + ".a3d");
    // A missing animation leaves the earlier render in place, so an edit to an unknown image
    // doesn't make the prize vanish.
    if (!animation) return;
    render_ = boost::make_shared<quill::kestrel::a3d::AnimationRender>();
    render_->set_animation(animation);
}

bool DroppedItem::hit_test(const Point& point) const {
    return field_item_hit_test(render_.get(), field_position_, kRadius, point);
}

const std::string& DroppedItem::type_name() const {
    static const std::string dropped_item = "dropped_item";
    return dropped_item;
}

InventoryItem::Ptr DroppedItem::clone() const {
    auto copy = boost::make_shared<DroppedItem>();
    copy->init(name_);
    return copy;
}

std::int32_t DroppedItem::draw_priority() {
    if (!render_) return field_position_.y;
    const quill::kestrel::a3d::FrameBox box = render_->out_box();
    const std::int32_t h = static_cast<std::int32_t>(std::trunc(box.bottom - box.top + 0.5f));
    // Integer halving rounds the middle up the screen: y 200 with h 41 gives 200 - 41 + 20 = 179.
    return field_position_.y - h + h / 2;
}

void DroppedItem::update(float seconds) {
    cache_draw_key();
    if (render_) render_->update(seconds);
}

void DroppedItem::draw(Brio::Graphics& g) {
    if (!render_) return;
    render_->set_position(static_cast<float>(field_position_.x), static_cast<float>(field_position_.y));
    render_->render(g);
}

quill::io::OStream& DroppedItem::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{1});
    InventoryItem::save(out);
    out.write_std_string(name_);
    out.write_pod8(field_position_);
    out.write_int(value_);
    return out;
}

quill::io::IStream& DroppedItem::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    InventoryItem::load(in);
    in.read_string(name_);
    in.read_pod8(field_position_);
    if (version == 0) {
        char dropped = 0;
        // Read and dropped, so that the value after it is taken from the right place.
        in.read_char(dropped);
    }
    in.read_int(value_);
    // Skipped after a failed read, when the name can't be relied on.
    if (in) init(name_);
    return in;
}

}  // namespace sun_vale

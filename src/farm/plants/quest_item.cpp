// Quest items lying on the field.
#include "farm/plants/quest_item.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cmath>

#include "farm/base/sv_resource_manager.h"
#include "farm/plants/field_item_hit_test.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "kestrel/a3d/animation_render.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

// Keeps a named item at a field position and draws it there, preferring an animation to a flat
// picture. Both are found from the name and location, fetched on demand and then kept. radius,
// hit_test and draw_priority look only at what has already been fetched, so their answers can
// change once draw has run for the first time.
QUILL_REGISTER_FACTORY(sun_vale::QuestItem)

namespace sun_vale {

namespace {

constexpr std::int32_t kQuestItemRadius = 20;

std::int32_t rounded_length(float length) { return static_cast<std::int32_t>(std::trunc(length + 0.5f)); }

}  // namespace

QuestItem::QuestItem() = default;
QuestItem::~QuestItem() = default;

// Set these before the first draw: the pictures are looked up by them once, and one already
// fetched is not dropped here.
void QuestItem::set_identity(const std::string& name, const std::string& location) {
    name_ = name;
    location_ = location;
}

const QuestItem::Render& QuestItem::animation_render() {
    if (!render_) {
        const AnimationHandle animation = SVResourceManager::instance().get_animation(
            location_, "data/quest_items_a3d/" + name_ + "/" + name_ + ".a3d");
        if (animation) {
            render_ = boost::make_shared<quill::kestrel::a3d::AnimationRender>();
            render_->set_animation(animation);
        }
    }
    return render_;
}

std::int32_t QuestItem::radius() const {
    if (!render_ || !render_->has_animation()) return kQuestItemRadius;
    const quill::kestrel::a3d::FrameBox box = render_->animation()->dimensions(render_->time());
    return rounded_length(box.right - box.left);
}

bool QuestItem::hit_test(const Point& point) const {
    return field_item_hit_test(render_.get(), field_position_, radius(), point);
}

const std::string& QuestItem::type_name() const {
    static const std::string quest_item = "quest_item";
    return quest_item;
}

// The copy gets only the name and location. It makes its own render when first drawn, so the two
// items do not share an animation time.
InventoryItem::Ptr QuestItem::clone() const {
    auto copy = boost::make_shared<QuestItem>();
    copy->set_identity(name_, location_);
    return copy;
}

// At y 300 an animation frame 80 high gives 220, while a flat picture of the same height gives
// 260, because the picture is centred on the position.
std::int32_t QuestItem::draw_priority() {
    if (render_ && render_->has_animation()) {
        const quill::kestrel::a3d::FrameBox box = render_->animation()->dimensions(render_->time());
        return field_position_.y - rounded_length(box.bottom - box.top);
    }
    if (image_) return field_position_.y - image_->GetHeight() / 2;
    return 0;
}

void QuestItem::update(float seconds) {
    cache_draw_key();
    // Until animation_render has made the render there is nothing to advance.
    if (render_) render_->update(seconds);
}

void QuestItem::draw(Brio::Graphics& g) {
    if (const Render& render = animation_render()) {
        render->set_position(static_cast<float>(field_position_.x), static_cast<float>(field_position_.y));
        render->render(g);
        return;
    }
    // Reached only while the animation is missing. A picture that is missing too is asked for
    // again at the next draw.
    if (!image_) image_ = SVResourceManager::instance().get_image("common", "root/quest_items/" + name_);
    if (!image_) return;
    g.DrawImage(image_.get(), field_position_.x - image_->GetWidth() / 2, field_position_.y - image_->GetHeight() / 2);
}

quill::io::OStream& QuestItem::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    InventoryItem::save(out);
    out.write_std_string(name_);
    out.write_pod8(field_position_);
    out.write_std_string(location_);
    return out;
}

// Fields must be read in the order save writes them. The version is read to step past it and
// selects nothing.
quill::io::IStream& QuestItem::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    InventoryItem::load(in);
    in.read_string(name_);
    in.read_pod8(field_position_);
    in.read_string(location_);
    return in;
}

}  // namespace sun_vale

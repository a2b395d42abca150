// The click-notify object, the container fader with its dark picture, and the container frame
// drawn in a tooltip style.
#include "adventure/objects/container_fader_scene_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cstdint>
#include <memory>

#include "adventure/core/debug_values.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/renderable_scene_object_prop_holder.h"
#include "adventure/objects/scene_object_renderable.h"
#include "adventure/objects/scene_resources_object.h"
#include "framework/graphics/memory_image.h"
#include "game_base/dialogs/dialog_page_spot.h"
#include "game_base/effects/image_effects.h"
#include "game_base/logic/base_scene.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/text/tooltip.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

// Builds the pictures around an open container and handles clicks on them. The fader uses the
// scene's own picture or fills a dark one at once, while the frame first hands out an empty
// renderable and draws into it on a later update, because drawing needs the renderable already in
// place. The frame's position is derived from the contents box and the tooltip's padding, and its
// hit test leaves that box out. Records nest: a class writes its own version, then its base's
// record, then its own fields, and loading must follow the same order.
QUILL_REGISTER_FACTORY(quill::wander_trail::ClickNotifyMaterialSceneObject)
QUILL_REGISTER_FACTORY(quill::wander_trail::ContainerFaderSceneObject)
QUILL_REGISTER_FACTORY(quill::wander_trail::ContainerFrameSceneObject)

namespace quill::wander_trail {

namespace {

constexpr std::uint32_t kFaderArgb = 0x96000000u;  // black at alpha 150

}  // namespace

// ---- click notify

io::OStream& ClickNotifyMaterialSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    return MaterialSceneObject::save(out);
}

io::IStream& ClickNotifyMaterialSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    // The version is read only to move the stream past it; there is a single layout.
    in.read_int(version);
    return MaterialSceneObject::load(in);
}

void ClickNotifyMaterialSceneObject::on_click(const Point& point) {
    // Without a callback the object is not clickable at all.
    if (!click_callback_) return;
    MaterialSceneObject::on_click(point);
    // A copy: the call may replace the callback.
    const std::function<void()> callback = click_callback_;
    callback();
}

// ---- fader

io::OStream& ContainerFaderSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{1});
    // The base call writes its own version, so the record begins with 1, then 0, then the material
    // record.
    ClickNotifyMaterialSceneObject::save(out);
    out.write_std_string(container_name_);
    return out;
}

io::IStream& ContainerFaderSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    ClickNotifyMaterialSceneObject::load(in);
    // For a version 0 record the name keeps the value it had before loading.
    if (version > 0) in.read_string(container_name_);
    return in;
}

RenderableSceneObject::RenderablePtr ContainerFaderSceneObject::create_renderable(SceneResourcesObject* resources) {
    std::int32_t kind = 0;
    // Only the result of the lookup matters here; the kind is not used. With no resources object
    // the dark picture is made instead.
    if (resources && resources->resource_kind(default_resource_id(), kind))
        return RenderableSceneObject::create_renderable(resources);
    const math::Dimensions2<int> size = kestrel_game::gui::dialog_screen_size();
    auto image = boost::make_shared<Brio::MemoryImage>();
    image->Create(size.width, size.height);
    std::uint32_t* bits = image->GetBits();
    // Widened before multiplying, so the product is not computed in int. A 1024 by 768 window
    // gives 786432 pixels.
    const std::size_t count = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
    for (std::size_t i = 0; i < count; ++i) bits[i] = kFaderArgb;
    // The pixels were written straight through the pointer, so the image has to be told that they
    // changed.
    image->MarkBitsChanged();
    // Only design mode writes the size back to the object's properties, and only if it has a
    // holder.
    if (is_design_mode())
        if (const auto& holder = property_holder()) holder->set_dimensions(size);
    return boost::make_shared<SceneObjectRenderable>(image, nullptr, std::weak_ptr<kestrel::KestrelPropertyHolder>(),
                                                     deep_level());
}

// ---- frame

ContainerFrameSceneObject::ContainerFrameSceneObject(const std::string& container_name, const std::string& frame_style,
                                                     const Point& box_position, const Dimensions& box_size)
    : MaterialSceneObject("container/frame/" + container_name, 0),
      container_name_(container_name),
      frame_style_(frame_style),
      box_position_(box_position),
      box_size_(box_size) {}

io::OStream& ContainerFrameSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    MaterialSceneObject::save(out);
    // The material record comes first, then style and box in the order load reads them. The
    // pending flag is not saved, since making a renderable sets it again.
    out.write_std_string(container_name_);
    out.write_std_string(frame_style_);
    out.write_int(box_position_.x);
    out.write_int(box_position_.y);
    out.write_int(box_size_.width);
    out.write_int(box_size_.height);
    return out;
}

io::IStream& ContainerFrameSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    MaterialSceneObject::load(in);
    in.read_string(container_name_);
    in.read_string(frame_style_);
    in.read_int(box_position_.x);
    in.read_int(box_position_.y);
    in.read_int(box_size_.width);
    in.read_int(box_size_.height);
    return in;
}

RenderableSceneObject::RenderablePtr ContainerFrameSceneObject::create_renderable(SceneResourcesObject* /*resources*/) {
    // Set on every call, so a renderable made anew gets its picture drawn again.
    build_pending_ = true;
    return boost::make_shared<SceneObjectRenderable>(nullptr, nullptr, std::weak_ptr<kestrel::KestrelPropertyHolder>(),
                                                     deep_level());
}

void ContainerFrameSceneObject::on_update(float seconds) {
    MaterialSceneObject::on_update(seconds);
    // The flag stays set while there is no renderable, so the drawing waits for one.
    if (!build_pending_ || !renderable()) return;
    // Cleared before the build, so a build that gives up early is not retried on every update.
    build_pending_ = false;
    build_frame();
}

// Wraps an empty control of the box's size in a tooltip of the chosen style, renders it to an
// image and gives that to the renderable. If the target or the picture is missing, it returns with
// the position unchanged.
void ContainerFrameSceneObject::build_frame() {
    auto content = std::make_shared<kestrel::Control>();
    content->set_dimensions(box_size_);
    kestrel::KestrelPropertyHolder style("root/common/tooltips/" + frame_style_, kestrel::kCommonPropertyManagerId);
    const std::string image_id = style.get_string("frame_image", "");
    kestrel::Tooltip tooltip("root/common/tooltips/" + frame_style_, content, kestrel::kCommonPropertyManagerId);
    const auto* owner = wander_trail_scene();
    const auto resources = owner ? owner->game_resources() : nullptr;
    if (resources && !image_id.empty())
        if (const boost::shared_ptr<Brio::Image> frame = resources->image(image_id))
            tooltip.set_image(std::shared_ptr<Brio::Image>(frame.get(), [frame](Brio::Image*) {}));
    // Comes after the image is set and before the rendering and the padding reads below, which use
    // the finished layout.
    tooltip.update_layout();
    const boost::shared_ptr<Brio::MemoryImage> picture = kestrel_game::render_control_to_image(tooltip);
    const auto target = boost::dynamic_pointer_cast<SceneObjectRenderable>(renderable());
    if (!target || !picture) return;
    target->set_image(picture);
    // The frame lies around the box whatever the document holds; designers get the values written.
    const Point at(box_position_.x - tooltip.padding_left(), box_position_.y - tooltip.padding_top());
    set_position(at);
    set_position_set(true);
    if (is_design_mode())
        if (const auto& holder = property_holder()) {
            holder->set_position(at);
            // This is the size of the rendered picture, not of the box it surrounds.
            holder->set_dimensions(Dimensions(picture->GetWidth(), picture->GetHeight()));
        }
}

bool ContainerFrameSceneObject::hit_test(const Point& point) const {
    if (!MaterialSceneObject::hit_test(point)) return false;
    // The box is kept in the same coordinates as the point. With a box at (100, 100) sized 50 by
    // 50, a click at (120, 120) misses the frame even where its picture covers that spot.
    return !math::Box2<int>(box_position_, box_size_).contains(point);
}

// ---- lookup

boost::shared_ptr<ContainerFaderSceneObject> find_container_fader(const kestrel_game::logic::BaseScene& scene) {
    // Both type and name must match, so a fader under another name is passed over; the first match
    // in index order is returned and shares ownership with the scene.
    for (std::int32_t index = 0; index < scene.object_count(); ++index)
        if (auto fader = boost::dynamic_pointer_cast<ContainerFaderSceneObject>(scene.object_at(index)))
            if (fader->name() == "container/fader") return fader;
    return nullptr;
}

}  // namespace quill::wander_trail

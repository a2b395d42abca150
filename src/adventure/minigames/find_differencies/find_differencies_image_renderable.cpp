// The find-the-differences piece's loading and its designer rectangle.
#include "adventure/minigames/find_differencies/find_differencies_image_renderable.h"

#include "adventure/core/debug_values.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"

namespace quill::wander_trail {

// Supplies the base class with the resource names and property path of one picture, and in design
// mode keeps the designer's rectangle as large as that picture. The size is copied on update, not
// here, because the picture may arrive later; until then, or without a holder, nothing is copied.
// It is written only when it differs, so an unchanged picture causes no property writes.
FindDifferenciesImageRenderable::FindDifferenciesImageRenderable(
    const std::string& resource_id, const std::string& shadow_resource_id,
    const std::shared_ptr<kestrel::RectanglePropertyHolder>& holder,
    const boost::weak_ptr<SceneResourcesObject>& resources, std::int32_t level)
    : DelayLoadImageWithShadowRenderable(resources, level),
      resource_id_(resource_id),
      shadow_resource_id_(shadow_resource_id),
      holder_(holder) {}

FindDifferenciesImageRenderable::~FindDifferenciesImageRenderable() = default;

std::string FindDifferenciesImageRenderable::properties_path() const {
    return holder_ ? holder_->name() : std::string();
}

void FindDifferenciesImageRenderable::on_update(float seconds) {
    DelayLoadImageWithShadowRenderable::on_update(seconds);
    if (!is_design_mode() || !image() || !holder_) return;
    const math::Dimensions2<int> size = dimensions();
    if (holder_->dimensions() != size) holder_->set_dimensions(size);
}

}  // namespace quill::wander_trail

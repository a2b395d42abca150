// Showing an input mask half transparent just above its object.
#include "adventure/objects/material_object_input_mask_renderable.h"

#include "adventure/objects/input_mask_image.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure/objects/scene_object_renderable_interface.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/graphics/image_drawing.h"

namespace quill::wander_trail {

namespace {

// Draws a material object's input mask over the place where hit tests look for it. The picture is
// chosen once, in the constructor, while each update follows the object's level and each draw
// reads its position and offset afresh. The object is held weakly, so this renderable does not
// keep it alive.
constexpr float kInputMaskOpacity = 0.5f;

}  // namespace

MaterialObjectInputMaskRenderable::MaterialObjectInputMaskRenderable(const boost::weak_ptr<MaterialSceneObject>& object)
    : object_(object) {
    const boost::shared_ptr<MaterialSceneObject> owner = object_.lock();
    if (!owner || !owner->input_mask()) return;
    if (const auto* mask = dynamic_cast<const InputMaskImage*>(owner->input_mask().get()))
        picture_ = mask->make_image();
    else picture_ = owner->input_mask();
}

MaterialObjectInputMaskRenderable::~MaterialObjectInputMaskRenderable() = default;

void MaterialObjectInputMaskRenderable::on_update(float /*seconds*/) {
    const boost::shared_ptr<MaterialSceneObject> owner = object_.lock();
    if (!owner) {
        remove();
        return;
    }
    // Repeated on every update so that the mask follows a change of the object's level; while the
    // object has no renderable, the last level stays.
    if (const auto& renderable = owner->renderable()) set_level(renderable->level() + 1);
}

void MaterialObjectInputMaskRenderable::on_draw(Brio::Graphics& g) {
    const boost::shared_ptr<MaterialSceneObject> owner = object_.lock();
    if (!owner || !owner->is_visible() || !picture_) return;
    const auto at = owner->position();
    kestrel::draw_image_with_alpha(picture_.get(), &g, at.x + owner->input_offset().x, at.y + owner->input_offset().y,
                                   kInputMaskOpacity, 0);
}

}  // namespace quill::wander_trail

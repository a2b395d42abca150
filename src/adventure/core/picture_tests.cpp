// Covering, crossing and reach of scene objects' pictures.
#include "adventure/core/picture_tests.h"

#include "adventure/core/scene_utilities.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/animation3d_scene_object_renderable.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure/objects/scene_object_renderable.h"
#include "framework/graphics/image.h"
#include "game_base/effects/image_effects.h"

namespace quill::wander_trail {

namespace {

using Box = math::Box2<int>;
using Point = math::Point2<int>;

// An image at a place, or a bare rectangle; nothing when both are missing.
struct ObjectPicture {
    // Null when the picture is known only by its rectangle, as for an animation in a covering
    // test.
    boost::shared_ptr<Brio::Image> image;
    Point at;
    // Filled for images too, so that an image can be compared with a bare rectangle.
    Box rectangle;
    bool present = false;
};

ObjectPicture image_picture(const boost::shared_ptr<Brio::Image>& image, const Point& at) {
    ObjectPicture picture;
    if (!image) return picture;
    picture.image = image;
    picture.at = at;
    picture.rectangle = Box(at, image->GetWidth(), image->GetHeight());
    picture.present = true;
    return picture;
}

// The mask, when the object has one; with `any_kind` every renderable gives the image it
// draws, otherwise only pictures give an image and animations their rectangle.
ObjectPicture object_picture(const RenderableSceneObject& object, bool any_kind) {
    // The mask wins over whatever the renderable shows. It is placed from the object's position,
    // not the renderable's: position (100, 50) with offset (5, -3) puts it at (105, 47).
    const auto* material = dynamic_cast<const MaterialSceneObject*>(&object);
    if (material && material->input_mask()) {
        const Point at = object.position();
        return image_picture(material->input_mask(),
                             Point(at.x + material->input_offset().x, at.y + material->input_offset().y));
    }
    const RenderableSceneObject::RenderablePtr& renderable = object.renderable();
    if (!renderable) return ObjectPicture();
    if (const auto image = boost::dynamic_pointer_cast<SceneObjectRenderable>(renderable))
        return image_picture(image->image(), renderable->position());
    // This return must stay ahead of the animation case: with `any_kind` an animation gives the
    // image it draws, and its rectangle serves only when the flag is off.
    if (any_kind) return image_picture(renderable_to_image(*renderable), renderable->position());
    ObjectPicture picture;
    if (boost::dynamic_pointer_cast<Animation3dSceneObjectRenderable>(renderable)) {
        const auto size = renderable->dimensions();
        picture.rectangle = Box(renderable->position(), size.width, size.height);
        picture.present = true;
    }
    // Still not present for a renderable that is neither a picture nor an animation, so such an
    // object covers nothing and is not covered.
    return picture;
}

// Shared edges count as within, so a box lies within an equal one.
bool box_within(const Box& inner, const Box& outer) {
    return inner.min_x >= outer.min_x && inner.min_y >= outer.min_y && inner.max_x <= outer.max_x &&
           inner.max_y <= outer.max_y;
}

}  // namespace

bool is_below(const boost::shared_ptr<RenderableSceneObject>& candidate, const RenderableSceneObject& object) {
    // The empty test comes first because the others dereference the candidate. An object at an
    // equal deep level is not below.
    return !candidate || !candidate->is_visible() || candidate->deep_level() < object.deep_level();
}

bool object_reachable(const WanderTrailScene& scene, const RenderableSceneObject& object) {
    // While a mini-game runs, objects on render layer 0 cannot be reached and those on another
    // layer still can.
    return !scene.current_mini_game() || object.render_layer() != 0;
}

bool picture_covers(const RenderableSceneObject& upper, const RenderableSceneObject& lower) {
    const ObjectPicture a = object_picture(upper, false);
    const ObjectPicture b = object_picture(lower, false);
    if (!a.present || !b.present) return false;
    if (a.image && b.image) return kestrel_game::image_covers(*a.image, a.at, *b.image, b.at, 1, true);
    // With an image on one side only, its whole rectangle is compared, clear pixels included. The
    // lower box is the inner one.
    return box_within(b.rectangle, a.rectangle);
}

bool is_uncovered(const std::vector<boost::shared_ptr<RenderableSceneObject>>& objects,
                  const RenderableSceneObject& object) {
    // Only objects later in the list can cover this one, so the flag turns on when it is met. If
    // it is not in the list, the flag stays off and the answer is true. Each later object is
    // tested alone: two that hide one half each leave it uncovered.
    bool after = false;
    for (const auto& other : objects) {
        if (!other) continue;
        if (other.get() == &object) {
            after = true;
            continue;
        }
        if (after && other->is_visible() && picture_covers(*other, object)) return false;
    }
    return true;
}

bool pictures_cross(const RenderableSceneObject& a, const RenderableSceneObject& b) {
    // Asking for any kind means each side has either an image or no picture at all, so rectangles
    // are never compared here.
    const ObjectPicture first = object_picture(a, true);
    const ObjectPicture second = object_picture(b, true);
    if (!first.image || !second.image) return false;
    return kestrel_game::images_overlap(*first.image, first.at, *second.image, second.at, 1);
}

}  // namespace quill::wander_trail

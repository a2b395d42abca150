// Loading the pictures of the delay-load renderables, their placeholder and their shadow.
#include "adventure/interface/delay_load_image_renderables.h"

#include "adventure/core/scene_utilities.h"
#include "adventure/objects/scene_resources_object.h"
#include "framework/graphics/image.h"
#include "game_base/logic/base_scene.h"
#include "kestrel/graphics/image_drawing.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/properties/property_value_updater.h"

namespace quill::wander_trail {

// Polls the scene's resources on each update until they are complete, then sets the picture or a
// placeholder and calls on_picture_loaded. The subclasses supply the id through resource_id, and
// the shadow variant uses the hook to fetch its second picture and bind its offset. A set image is
// what ends the polling, so clearing it starts the lookup again. The resources are held weakly, so
// they may go away before the picture arrives.
DelayLoadImageRenderable::DelayLoadImageRenderable(const boost::weak_ptr<SceneResourcesObject>& resources,
                                                   std::int32_t level)
    : ImageRenderable(nullptr, level), resources_(resources) {}

DelayLoadImageRenderable::~DelayLoadImageRenderable() = default;

void DelayLoadImageRenderable::on_update(float seconds) {
    ImageRenderable::on_update(seconds);
    if (image()) return;
    const boost::shared_ptr<SceneResourcesObject> resources = resources_.lock();
    // It waits for the whole set, not just its own picture: a null from resource() below then
    // means the id is missing, not that it is still loading.
    if (!resources || resources->loaded_count() != resources->resource_count()) return;
    const std::string id = resource_id();
    // An empty id names no picture: the renderable stays empty (a mini-game item without a
    // picture is neither drawn nor grabbed), where a wrong id gets the designer's placeholder.
    if (id.empty()) return;
    boost::shared_ptr<Brio::Image> picture = resources->resource(id);
    if (!picture) {
        std::string text;
        // The placeholder shows the resource's path if the id is known but has no picture, else
        // the id itself.
        if (!resources->resource_path(id, text)) text = id;
        picture = missing_picture_placeholder(text, 0xFFFFFFFFu);
    }
    set_image(picture);
    on_picture_loaded();
}

DelayLoadSimpleImageRenderable::DelayLoadSimpleImageRenderable(const std::string& resource_id,
                                                               const boost::weak_ptr<SceneResourcesObject>& resources,
                                                               std::int32_t level)
    : DelayLoadImageRenderable(resources, level), resource_id_(resource_id) {}

void DelayLoadSimpleImageRenderable::set_resource_id(const std::string& resource_id) {
    resource_id_ = resource_id;
    set_image(nullptr);
}

DelayLoadImageWithShadowRenderable::DelayLoadImageWithShadowRenderable(
    const boost::weak_ptr<SceneResourcesObject>& resources, std::int32_t level)
    : DelayLoadImageRenderable(resources, level) {}

DelayLoadImageWithShadowRenderable::~DelayLoadImageWithShadowRenderable() = default;

void DelayLoadImageWithShadowRenderable::on_remove() {
    DelayLoadImageRenderable::on_remove();
    // The holder was given an updater that points straight at shadow_offset_, so it is released on
    // removal and does not wait for the destructor.
    shadow_properties_.reset();
}

void DelayLoadImageWithShadowRenderable::on_picture_loaded() {
    const boost::shared_ptr<SceneResourcesObject> resources = this->resources().lock();
    if (!resources) return;
    // A missing shadow gets no placeholder: the picture is simply drawn alone, and no offset is
    // read.
    shadow_ = resources->resource(shadow_resource_id());
    if (!shadow_) return;
    // The scene's own document holds the offset; outside a scene there is nothing to bind it to.
    const kestrel_game::logic::BaseScene* scene = resources->scene();
    if (!scene) return;
    shadow_properties_ = std::make_shared<kestrel::KestrelPropertyHolder>(properties_path(), scene->name());
    // The current offset is passed as the default, so one set earlier through set_shadow_offset
    // serves where the document has none.
    shadow_properties_->get_point("shadow_offset", shadow_offset_, properties::make_value_updater(&shadow_offset_));
}

void DelayLoadImageWithShadowRenderable::on_draw(Brio::Graphics& g) {
    const float opacity = alpha();
    // The shadow is drawn before the base class draws the picture, so that it lies beneath, and
    // therefore needs its own checks here.
    if (shadow_ && is_visible() && scale() > 0 && opacity > 0) {
        const Point at = position();
        // The offset is added unscaled: position (100, 50) and offset (4, 6) give (104, 56) at
        // scale 0.5 as well.
        const int x = at.x + shadow_offset_.x;
        const int y = at.y + shadow_offset_.y;
        if (scale() != 1.0f)
            kestrel::draw_image_scaled_with_alpha(shadow_.get(), &g, x, y, opacity, scale(), draw_mode());
        else kestrel::draw_image_with_alpha(shadow_.get(), &g, x, y, opacity, draw_mode());
    }
    DelayLoadImageRenderable::on_draw(g);
}

}  // namespace quill::wander_trail

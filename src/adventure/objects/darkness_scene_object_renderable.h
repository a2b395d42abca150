// The picture of a darkness object: a dark overlay that the lit lantern's ray, scaled and centred
// on the cursor, opens. The least the darkness object needs of it so far (its settings and the
// plain picture); the ray drawn as a second texture comes with the scene renderables' own work.
#pragma once

#include <boost/smart_ptr/weak_ptr.hpp>

#include "adventure/objects/scene_object_renderable.h"

namespace quill::kestrel_game::logic {
class BaseInputHandler;
}

namespace quill::wander_trail {

class DarknessSceneObjectRenderable : public SceneObjectRenderable {
public:
    DarknessSceneObjectRenderable(const ImagePtr& image, std::int32_t level);

    // The lantern is lit.
    void set_enabled(bool enabled) { enabled_ = enabled; }
    void disable() { set_enabled(false); }
    void set_cursor_source(const boost::weak_ptr<kestrel_game::logic::BaseInputHandler>& source) { cursor_ = source; }
    // The ray picture and the factor its size is drawn at.
    void set_light(const ImagePtr& light, float scale) {
        light_ = light;
        light_scale_ = scale;
    }

    bool is_enabled() const { return enabled_; }
    const ImagePtr& light() const { return light_; }
    float light_scale() const { return light_scale_; }
    const boost::weak_ptr<kestrel_game::logic::BaseInputHandler>& cursor_source() const { return cursor_; }

private:
    bool enabled_ = false;
    ImagePtr light_;
    float light_scale_ = 1;
    boost::weak_ptr<kestrel_game::logic::BaseInputHandler> cursor_;
};

}  // namespace quill::wander_trail

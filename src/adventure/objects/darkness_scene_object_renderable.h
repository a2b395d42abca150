// The picture of a darkness object: a dark overlay that the lit lantern's ray, scaled and centred
// on the cursor, opens. The ray is drawn as the second texture of two triangles over the picture:
// the second texture's alpha multiplies the darkness's, so the ray goes in with its alpha turned
// over (the ray is opaque where it shines, as the ultraviolet objects read it).
#pragma once

#include <boost/smart_ptr/weak_ptr.hpp>

#include <string>

#include "adventure/objects/scene_object_renderable.h"

namespace quill::kestrel_game::logic {
class BaseInputHandler;
}

namespace quill::wander_trail {

class DarknessSceneObjectRenderable : public SceneObjectRenderable {
public:
    // Pictures whose sides are not powers of two are padded (textures repeat the light outside
    // its own square, so it must fill it).
    DarknessSceneObjectRenderable(const ImagePtr& image, std::int32_t level);
    ~DarknessSceneObjectRenderable() override;

    // The lantern is lit.
    void set_enabled(bool enabled) { enabled_ = enabled; }
    void disable() { set_enabled(false); }
    void set_cursor_source(const boost::weak_ptr<kestrel_game::logic::BaseInputHandler>& source) { cursor_ = source; }
    // The ray picture (padded as the picture is) and the factor its size is drawn at.
    void set_light(const ImagePtr& light, float scale);

    bool is_enabled() const { return enabled_; }
    const ImagePtr& light() const { return light_; }
    // The second texture drawn: the ray with its alpha turned over, opaque where no light falls.
    const ImagePtr& shade() const { return shade_; }
    float light_scale() const { return light_scale_; }
    const boost::weak_ptr<kestrel_game::logic::BaseInputHandler>& cursor_source() const { return cursor_; }

protected:
    void on_draw(Brio::Graphics& g) override;

private:
    bool enabled_ = false;
    ImagePtr light_;
    ImagePtr shade_;
    float light_scale_ = 1;
    boost::weak_ptr<kestrel_game::logic::BaseInputHandler> cursor_;
};

// The image itself when both sides are powers of two (or it is empty); else a new transparent
// image of the sides rounded up with the image in its top-left corner, after a message box with
// the text in design mode.
SceneObjectRenderable::ImagePtr power_of_two_image(const SceneObjectRenderable::ImagePtr& image,
                                                   const std::string& message);

}  // namespace quill::wander_trail

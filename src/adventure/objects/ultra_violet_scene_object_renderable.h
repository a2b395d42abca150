// The picture of an ultraviolet object: nothing while the ultraviolet lantern is out. The least
// the ultraviolet object needs of it so far (its settings, and the whole picture while lit); the
// part cut out under the ray around the cursor comes with the scene renderables' own work.
#pragma once

#include <boost/smart_ptr/weak_ptr.hpp>

#include "adventure/objects/scene_object_renderable.h"

namespace quill::kestrel_game::logic {
class BaseInputHandler;
}

namespace quill::wander_trail {

class UltraVioletSceneObjectRenderable : public SceneObjectRenderable {
public:
    UltraVioletSceneObjectRenderable(const ImagePtr& image, std::int32_t level);

    void set_enabled(bool enabled) { enabled_ = enabled; }
    void disable() { set_enabled(false); }
    void set_cursor_source(const boost::weak_ptr<kestrel_game::logic::BaseInputHandler>& source) { cursor_ = source; }
    void set_light(const ImagePtr& light) { light_ = light; }

    bool is_enabled() const { return enabled_; }
    const ImagePtr& light() const { return light_; }
    const boost::weak_ptr<kestrel_game::logic::BaseInputHandler>& cursor_source() const { return cursor_; }

protected:
    void on_draw(Brio::Graphics& g) override;

private:
    bool enabled_ = false;
    ImagePtr light_;
    boost::weak_ptr<kestrel_game::logic::BaseInputHandler> cursor_;
};

}  // namespace quill::wander_trail

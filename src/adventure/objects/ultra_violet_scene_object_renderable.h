// The picture of an ultraviolet object: shown only where the lantern's ray, centred on the
// cursor, falls on it, the ray's alpha multiplied into the object's own.
#pragma once

#include <boost/smart_ptr/weak_ptr.hpp>

#include "adventure/objects/scene_object_renderable.h"
#include "framework/graphics/rect.h"

namespace Brio {
class MemoryImage;
}

namespace quill::kestrel_game::logic {
class BaseInputHandler;
}

namespace quill::wander_trail {

class UltraVioletSceneObjectRenderable : public SceneObjectRenderable {
public:
    UltraVioletSceneObjectRenderable(const ImagePtr& image, std::int32_t level);
    ~UltraVioletSceneObjectRenderable() override;

    // Also the shown flag: a newly enabled picture draws until the next update decides.
    void set_enabled(bool enabled) {
        enabled_ = enabled;
        shown_ = enabled;
    }
    void disable() { set_enabled(false); }
    void set_cursor_source(const boost::weak_ptr<kestrel_game::logic::BaseInputHandler>& source) { cursor_ = source; }
    void set_light(const ImagePtr& light) { light_ = light; }

    bool is_enabled() const { return enabled_; }
    bool is_shown() const { return shown_; }
    const ImagePtr& light() const { return light_; }
    const boost::weak_ptr<kestrel_game::logic::BaseInputHandler>& cursor_source() const { return cursor_; }
    // The part of the lit picture the last rebuild wrote, relative to the picture.
    const Brio::Rect& lit_rect() const { return lit_rect_; }
    const ImagePtr& own_image() const { return own_; }

protected:
    // Rebuilds the lit picture when the cursor has moved since the last rebuild.
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    void rebuild(const Point& light_point);

    bool enabled_ = false;
    bool shown_ = false;
    ImagePtr own_;
    boost::shared_ptr<Brio::MemoryImage> lit_;
    ImagePtr light_;
    boost::weak_ptr<kestrel_game::logic::BaseInputHandler> cursor_;
    Point last_light_point_{-1, -1};
    Brio::Rect lit_rect_;
};

}  // namespace quill::wander_trail

// A button whose face is a 3D animation, one per look, drawn at a play time that the owner sets
// or lets run; and its form whose animations come from a property node through a loader.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

#include "kestrel/gui/buttons/basic_button.h"

namespace Brio {
class Image;
}

namespace quill::kestrel {

namespace a3d {
class Animation;
}

class Animation3dLoader;
class PropertyControlHolder;

class Animation3dButton : public BasicButton {
public:
    Animation3dButton();
    // No skin: no skin mask and no sound.
    explicit Animation3dButton(Control* parent);
    ~Animation3dButton() override;

    bool is_solid() const override { return true; }
    // Advances the play time while animating; no wrap, the animation decides what a late time shows.
    void on_update(float seconds) override;
    // The present look's animation at the origin at the play time; nothing when the look has none.
    void on_draw(Brio::Graphics& g) override;
    void on_selected() override;
    void on_deselected() override;
    void on_activated() override;
    void on_deactivated() override;

    // index is a BasicButton::State; the list grows with empty entries to reach it.
    void set_animation(int index, const boost::shared_ptr<a3d::Animation>& animation);
    // Empty past the end.
    boost::shared_ptr<a3d::Animation> animation(int index) const;
    // The play time of the present look's animation, 0 when it has none.
    float state_play_time() const;

    void set_time(float seconds) { time_ = seconds; }
    float time() const { return time_; }
    void set_animate(bool animate) { animate_ = animate; }
    bool animate() const { return animate_; }
    // Every look change starts the new look's animation from its beginning.
    void set_reset_time_on_state_change(bool reset) { reset_time_on_state_change_ = reset; }
    bool reset_time_on_state_change() const { return reset_time_on_state_change_; }

private:
    void state_changed();

    std::vector<boost::shared_ptr<a3d::Animation>> animations_;
    float time_ = 0.0f;
    bool reset_time_on_state_change_ = false;
    bool animate_ = false;
};

// Reads "animation_normal" ... "animation_disabled" and "reset_time_on_state_change" from its
// node, and again whenever the designer changes them.
class Animation3dButtonProp : public Animation3dButton {
public:
    // Turns an "input_mask" value into the mask image; empty when the name resolves to nothing.
    class ImageLoader {
    public:
        virtual ~ImageLoader() = default;
        virtual boost::shared_ptr<Brio::Image> load_image(const std::string& name) = 0;
    };

    // Without a loader every animation is empty.
    Animation3dButtonProp(const std::string& manager_id, boost::shared_ptr<Animation3dLoader> loader,
                          const std::string& holder_name);
    Animation3dButtonProp(Control* parent, const std::string& manager_id, boost::shared_ptr<Animation3dLoader> loader,
                          const std::string& holder_name);
    ~Animation3dButtonProp() override;

    // A loader binds "input_mask" once; an empty one binds nothing.
    void set_mask_loader(boost::shared_ptr<ImageLoader> loader);
    PropertyControlHolder* holder() const { return holder_.get(); }

private:
    void read_properties();
    void bind_animation(const char* key, int index);

    boost::shared_ptr<Animation3dLoader> animation_loader_;
    boost::shared_ptr<ImageLoader> mask_loader_;
    bool mask_bound_ = false;
    std::unique_ptr<PropertyControlHolder> holder_;
};

}  // namespace quill::kestrel

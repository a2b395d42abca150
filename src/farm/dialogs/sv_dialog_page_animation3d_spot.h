// The dialog spot of kind "sv_animation": one 3D animation at the spot's point, faded with the
// spot, that the command "set_time" jumps to a time; the town screen asks whether it may stay
// drawn under it.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <string>

#include "game_base/dialogs/dialog_page_spot.h"
#include "kestrel/gui/spots/basic_spot.h"

namespace quill::kestrel {
class Control;
class PropertySpotHolder;
namespace a3d {
class AnimationRender;
}
}  // namespace quill::kestrel

namespace quill::kestrel_game::gui {
class DialogResources;
}

namespace sun_vale {

// The animation is asked of the resources at the first draw or hit test, and again after a
// change of "animation"; a name that does not resolve is asked for again each time.
class SVDialogPageAnimation3dSpot : public quill::kestrel_game::gui::DialogPageSpot {
public:
    // Keys, in this order: "unload_on_die" (true), "die_on_page" (1), "common_resource",
    // "draw_under_anim", "deep_level", "animation", "position"; "dimensions" is written with the
    // animation's frame box once it loads.
    SVDialogPageAnimation3dSpot(const boost::shared_ptr<quill::kestrel_game::gui::DialogResources>& resources,
                                quill::kestrel::Control* owner, const std::string& path, const std::string& manager_id);
    ~SVDialogPageAnimation3dSpot() override;

    // Drops the playing animation (time 0); with "unload_on_die" the animation is marked to be
    // released first by the threaded resource manager.
    void set_animation_name(const std::string& name);
    // Makes the playing animation when there is none and the resources have it.
    void load_animation();

    unsigned die_on_page() const override { return die_on_page_; }
    // The animation's pixel under the point at its current time is not transparent.
    bool contains(const Point& point) override;
    // "set_time" with its "time" moves the playing animation there; other words do nothing.
    void on_command(const quill::kestrel_game::logic::Action& command) override;

    bool draw_under_anim() const { return draw_under_anim_; }
    const std::string& animation_name() const { return animation_name_; }
    // The time of the playing animation after its last update.
    float time() const { return time_; }
    // Null until loaded.
    quill::kestrel::a3d::AnimationRender* animation() const { return animation_.get(); }

protected:
    // Advances the animation only while the spot is seen (alpha above 0).
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    void mark_for_release() const;

    boost::shared_ptr<quill::kestrel_game::gui::DialogResources> resources_;
    quill::kestrel::BasicSpot editing_spot_;
    float time_ = 0.0f;
    unsigned die_on_page_ = 1;
    bool common_resource_ = false;
    bool unload_on_die_ = true;
    std::unique_ptr<quill::kestrel::PropertySpotHolder> holder_;
    std::string animation_name_;
    bool draw_under_anim_ = false;
    std::shared_ptr<quill::kestrel::a3d::AnimationRender> animation_;
};

}  // namespace sun_vale

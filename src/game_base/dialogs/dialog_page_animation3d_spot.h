// The dialog spot of kind "animation_3d": one 3D animation from the dialog resources, played by
// its own render at the spot's position with the spot's opacity and hit-tested by the pixels of
// its current frame.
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

// Loaded on the first draw or hit test, and again after a change of "animation", from time 0;
// a name that does not resolve is asked for again at every draw and hit test.
class DialogPageAnimation3dSpot : public DialogPageSpot {
public:
    // Keys: "position", "dimensions" (written with the frame's extent in an editable dialog),
    // "unload_resource_on_die", "die_on_page", "common_resource", "deep_level", "animation".
    DialogPageAnimation3dSpot(const boost::shared_ptr<DialogResources>& resources, kestrel::Control* owner,
                              const std::string& path, const std::string& manager_id, bool editable);
    ~DialogPageAnimation3dSpot() override;

    void set_animation_name(const std::string& name);
    const std::string& animation_name() const { return animation_name_; }
    // Null while not loaded.
    kestrel::a3d::AnimationRender* render() const { return render_.get(); }

    void on_page_end() override;
    unsigned die_on_page() const override { return die_on_page_; }
    bool contains(const Point& point) override;

protected:
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    void load();

    boost::shared_ptr<DialogResources> resources_;
    bool editable_;
    kestrel::BasicSpot box_;
    unsigned die_on_page_ = 1;
    bool common_resource_ = false;
    bool unload_resource_on_die_ = false;
    std::unique_ptr<kestrel::PropertySpotHolder> spot_holder_;
    std::string animation_name_;
    std::shared_ptr<kestrel::a3d::AnimationRender> render_;
};

}  // namespace quill::kestrel_game::gui

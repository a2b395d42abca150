// The 3D-animation spot holder's bindings.
#include "farm/hud/animation3d_spot_holder.h"

#include "farm/base/sv_resources_loader.h"
#include "game_base/gui/spot_property_binding.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

// Ties a 3D animation spot to a property node: the holder is given the spot to place, and two
// bindings feed it an animation and its centring. The callbacks use spot_ through this, so it is
// declared before holder_.
Animation3dSpotHolder::Animation3dSpotHolder(quill::kestrel::Control* owner, const std::string& path,
                                             const std::string& name)
    : name_(name),
      spot_(std::make_shared<Animation3dSpot>()),
      holder_(spot_.get(), owner, path, false, std::string(quill::kestrel::kCommonPropertyManagerId)) {
    using namespace quill::kestrel_game::gui::spot_binding;
    // An empty path clears the animation without going to the loader.
    bind_text(holder_, "a3d_image", "", [this](const std::string& file) {
        // A missing or damaged file leaves the spot without an animation.
        spot_->set_animation(file.empty() ? nullptr : SVResourcesLoader().load_animation(file));
        spot_->set_looped(true);
        spot_->restart();
    });
    bind_bool(holder_, "centred", false, [this](bool centred) { spot_->set_centred(centred); });
}

}  // namespace sun_vale

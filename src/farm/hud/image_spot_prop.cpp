// The property image spot's bindings.
#include "farm/hud/image_spot_prop.h"

#include "game_base/gui/spot_property_binding.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

// Ties one image spot to a node of the language document: each bound property ends in the same
// setter that direct callers use. The spot is built before the holder, which takes its raw
// pointer. The bindings come in the body, when group_ and image_ exist, because set_image uses
// both.
ImageSpotProp::ImageSpotProp(quill::kestrel::Control* owner, const std::string& path, const std::string& group)
    : group_(group),
      spot_(std::make_shared<quill::kestrel::ImageSpot>()),
      holder_(spot_.get(), owner, path, false, std::string(quill::kestrel::kLangPropertyManagerId)) {
    using namespace quill::kestrel_game::gui::spot_binding;
    bind_text(holder_, "image", "", [this](const std::string& name) { set_image(name); });
    bind_float(holder_, "scale", 1.0f, [this](float scale) { set_scale(scale); });
    bind_bool(holder_, "centred", false, [this](bool centred) { set_centred(centred); });
    bind_bool(holder_, "mirrored", false, [this](bool mirrored) { set_mirrored(mirrored); });
}

// An empty name skips the lookup and stores an empty handle.
void ImageSpotProp::set_image(const std::string& name) {
    image_ = name.empty() ? ImageHandle() : SVResourceManager::instance().get_image(group_, name);
    spot_->set_image(image_.get());
}

}  // namespace sun_vale

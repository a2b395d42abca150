// The button spots' loaders over the farm's resource manager.
#include "farm/hud/button_spot_loaders.h"

#include "farm/base/sv_resource_manager.h"

namespace sun_vale {

namespace {

// The three loaders fetch a button spot's images, fonts and 3D animations by name through the
// shared resource manager, with this one group name for images and animations, while fonts are
// looked up by name alone, without a group.
constexpr char kButtonSpotsGroup[] = "common_interface";

}  // namespace

boost::shared_ptr<Brio::Image> CommonInterfaceImageLoader::load_image(const std::string& name) {
    return SVResourceManager::instance().get_image(kButtonSpotsGroup, name);
}

boost::shared_ptr<Brio::Font> FarmFontByNameLoader::load_font(const std::string& name) {
    return SVResourceManager::instance().get_font(name);
}

boost::shared_ptr<quill::kestrel::a3d::Animation> CommonInterfaceA3dLoader::load_animation(const std::string& name) {
    return SVResourceManager::instance().get_animation(kButtonSpotsGroup, name);
}

}  // namespace sun_vale

// The mini-game's resources over the farm's resource manager.
#include "farm/minigames/mini_game_resources.h"

#include "farm/base/sv_resource_manager.h"

namespace sun_vale {

MiniGameResources::MiniGameResources(const std::string& name) : name_(name) {}

MiniGameResources::~MiniGameResources() {
    if (SVResourceManager::has_instance()) {
        SVResourceManager& resources = SVResourceManager::instance();
        // The group its images and animations were asked under, and the host's skip animation.
        resources.release_group(group());
        resources.release_group("mini_game");
    }
    kept_images_.clear();
    kept_fonts_.clear();
}

Brio::Font* MiniGameResources::font(const std::string& name) {
    FontHandle font = SVResourceManager::instance().get_font(name);
    if (!font) return nullptr;
    kept_fonts_.push_back(font);
    return font.get();
}

Brio::Image* MiniGameResources::image(const std::string& name) {
    ImageHandle image = SVResourceManager::instance().get_image(group(), name);
    if (!image) return nullptr;
    kept_images_.push_back(image);
    return image.get();
}

boost::shared_ptr<quill::kestrel::a3d::Animation> MiniGameResources::animation(const std::string& name) {
    return SVResourceManager::instance().get_animation(group(), name);
}

}  // namespace sun_vale

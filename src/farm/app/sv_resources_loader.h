// Makes the game's images, 3D animations and fonts from their files for the threaded resource
// manager.
#pragma once

#include "farm/app/resource_services.h"

namespace sun_vale {

// Holds no state: its operations run on the resource worker or on the main thread, never two at
// once, and touch nothing of their own.
class SVResourcesLoader : public ResourcesLoader {
public:
    // Missing textures are not reported; empty when the file does not exist or cannot be read.
    AnimationHandle load_animation(const std::string& path) override;
    // The image of that name (without extension) with its pixels in memory; empty when none.
    ImageHandle load_image(const std::string& path) override;
    // A bitmap font from its descriptor file.
    FontHandle load_font(const std::string& path) override;
    // The game uses neither kind: a number 0, so such a resource counts as loaded with content.
    GenericHandle load_kind0(const std::string& path) override;
    GenericHandle load_kind1(const std::string& path) override;
};

}  // namespace sun_vale

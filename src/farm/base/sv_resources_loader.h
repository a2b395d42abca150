// Makes the game's images, 3D animations and fonts from their files for the engine's threaded
// resource manager.
#pragma once

#include "kestrel/resources/thread_resources_manager.h"

namespace sun_vale {

// The engine's threaded resource manager, which the game's resource manager stands on.
namespace thread_resources = quill::kestrel::thread_resources_manager;
using ThreadResources = thread_resources::ThreadResourcesManager;

// Holds no state: its operations run on the resource worker or on the main thread, never two at
// once, and touch nothing of their own.
class SVResourcesLoader : public ThreadResources::BaseResourcesLoader {
public:
    using AnimationPtr = ThreadResources::AnimationPtr;
    using ImagePtr = ThreadResources::ImagePtr;
    using FontPtr = ThreadResources::FontPtr;
    using GenericPtr = ThreadResources::GenericPtr;

    // Missing textures are not reported; empty when the file does not exist or cannot be read
    // (a damaged file is logged by the reader).
    AnimationPtr load_animation(const std::string& path) override;
    // The image of that name (without extension) with its pixels in memory; empty when none.
    ImagePtr load_image(const std::string& path) override;
    // A bitmap font from its descriptor file.
    FontPtr load_font(const std::string& path) override;
    // The game uses neither kind: a number 0, so such a resource counts as loaded with content.
    GenericPtr load_kind0(const std::string& path) override;
    GenericPtr load_kind1(const std::string& path) override;
};

}  // namespace sun_vale

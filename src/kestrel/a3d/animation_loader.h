// Loading an animation file: the records, the textures of its materials, and the sound cues of
// the ".snd" file beside it bound to their sound files.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <string>

#include "kestrel/a3d/animation_loader_base.h"

namespace quill::kestrel::a3d {

class Animation;

// Reads images through the application object's image reading.
class DefaultAnimationLoader : public AnimationLoaderBase {
public:
    boost::shared_ptr<Brio::Image> load_image(const std::string& path) override;
};

// The animation of an ".a3d" path, or an empty pointer when the file does not exist or cannot
// be opened. `mode` says how a missing texture is reported (0 log, 1 message box, 2 nothing);
// the one-argument form uses 1, and both forms read images with a DefaultAnimationLoader. A
// damaged file throws quill::io::Failure after logging what is wrong; nothing is kept of it.
boost::shared_ptr<Animation> load_animation(const std::string& path);
boost::shared_ptr<Animation> load_animation(const std::string& path, std::int32_t mode);
boost::shared_ptr<Animation> load_animation(const std::string& path, std::int32_t mode, AnimationLoaderBase& loader);

// Binds each cue of the animation to its sound files in folder ("" or ending in "/"):
// <name>_0, <name>_1 ... (.wav, .ogg, .mp3 or .au) up to the first number missing (at most 256), else <name>
// itself; a cue left without a sound is dropped. Names with "loop" loop and fade in.
void bind_sound_cues(Animation& animation, const std::string& folder);

}  // namespace quill::kestrel::a3d

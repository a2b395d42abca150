// The animation loader and the binding of sound cues to sound files.
#include "kestrel/a3d/animation_loader.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <memory>

#include "framework/graphics/image.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/imagelib/image_lib.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/texture_names.h"
#include "kestrel/io/pak_ifstream.h"
#include "kestrel/sound/sound_functions.h"

namespace quill::kestrel::a3d {

// With a process host the reading is left to it, and the shared pointer takes over the image it
// returns.
boost::shared_ptr<Brio::Image> DefaultAnimationLoader::load_image(const std::string& path) {
    if (Brio::ImageHost* host = Brio::ImageHost::GetProcessHost())
        return boost::shared_ptr<Brio::Image>(host->ImageFromFile(path, true));
    // No application: the file decoded into an image of no host.
    std::unique_ptr<ImageLib::Image> decoded(ImageLib::ReadImage(path, true));
    // A file that cannot be decoded gives an empty pointer rather than an image without bits.
    if (!decoded) return {};
    auto image = boost::make_shared<Brio::MemoryImage>(nullptr);
    image->SetBits(decoded->mBits, decoded->mWidth, decoded->mHeight, true);
    image->mPath = path;
    return image;
}

boost::shared_ptr<Animation> load_animation(const std::string& path) { return load_animation(path, 1); }

boost::shared_ptr<Animation> load_animation(const std::string& path, std::int32_t mode) {
    DefaultAnimationLoader loader;
    return load_animation(path, mode, loader);
}

boost::shared_ptr<Animation> load_animation(const std::string& path, std::int32_t mode, AnimationLoaderBase& loader) {
    if (!animation_file_exists(path)) return {};
    std::string texture_folder;
    std::string stem;
    {
        // Either slash ends the folder: "anim/run.a3d" gives the texture folder "anim/" and the
        // stem "run", and so the cue file "anim/run.snd".
        const std::size_t separator = path.find_last_of("/\\");
        const std::string folder = separator == std::string::npos ? std::string() : path.substr(0, separator);
        const std::string file = separator == std::string::npos ? path : path.substr(separator + 1);
        // The dot is searched in the file name alone, so a dot in a folder name does not cut the
        // stem.
        const std::size_t dot = file.rfind('.');
        stem = dot == std::string::npos ? file : file.substr(0, dot);
        if (!folder.empty()) texture_folder = folder + "/";
    }
    boost::shared_ptr<Animation> animation;
    {
        // The inner scope closes the animation file before the cue file is opened.
        PakIFStream in(path);
        if (!in.is_open()) return {};
        animation = boost::make_shared<Animation>();
        animation->read(in);
        // Textures come after the records, because reading the materials supplies the names to
        // load.
        animation->load_textures(loader, texture_folder, mode);
    }
    PakIFStream sounds(texture_folder + stem + ".snd");
    // A missing cue file is no failure; the animation is returned without bound sounds.
    if (sounds.is_open()) {
        animation->read_sounds(sounds);
        sounds.close();
        bind_sound_cues(*animation, texture_folder);
    }
    return animation;
}

void bind_sound_cues(Animation& animation, const std::string& folder) {
    static const char* const kExtensions[] = {".wav", ".ogg", ".mp3", ".au"};
    // Far more variants than any cue has; a damaged list cannot keep the loader counting.
    constexpr int kMostNumberedSounds = 256;
    Animation::SoundList& cues = animation.sounds();
    // The iterator moves on only when a cue is kept; erase already returns the next position.
    for (auto it = cues.begin(); it != cues.end();) {
        if (!*it) {
            it = cues.erase(it);
            continue;
        }
        Animation::SoundInfo& cue = **it;
        // The test ignores case, and it only turns the flags on: a cue whose record sets them
        // keeps them whatever its name.
        if (lower_case(cue.name).find("loop") != std::string::npos) cue.loop = cue.fade_in = true;
        // A name holding a NUL names no file: the system would read only the part before it.
        if (cue.name.find('\0') != std::string::npos) {
            it = cues.erase(it);
            continue;
        }
        for (int n = 0; n < kMostNumberedSounds; ++n) {
            // The extension serves to test existence; load_sound gets the base name. With
            // engine_0.wav, engine_1.ogg and engine_3.wav present, the count stops at 2 and
            // engine_3 is not reached.
            const std::string base = folder + cue.name + "_" + std::to_string(n);
            bool exists = false;
            for (const char* extension : kExtensions) {
                if (animation_file_exists(base + extension)) {
                    exists = true;
                    break;
                }
            }
            if (!exists) break;
            const int id = load_sound(base, true);
            // A file that exists but fails to load is left out, and the numbering goes on past it.
            if (id != -1) cue.sound_ids.push_back(id);
        }
        // Also reached when numbered files exist but none of them could be loaded.
        if (cue.sound_ids.empty()) {
            const int id = load_sound(folder + cue.name, true);
            if (id != -1) cue.sound_ids.push_back(id);
        }
        if (cue.sound_ids.empty()) {
            it = cues.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace quill::kestrel::a3d

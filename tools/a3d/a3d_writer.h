// Writes animations built in memory as ".a3d" and ".snd" files, at the highest record versions or
// at older ones named for a fixture (the content tools' formats, which the game only reads).
#pragma once

#include <cstdint>
#include <string>

#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/transformation_controller.h"

namespace quill::io {
class OStream;
}

namespace a3d_writer {

using quill::kestrel::a3d::Animation;

// The version of each record kind.
struct Versions {
    std::int32_t animation = 7;
    std::int32_t object = 7;
    std::int32_t mesh = 2;
    std::int32_t morph = 3;
    std::int32_t material = 6;
    std::int32_t map = 2;
    std::int32_t frame = 2;
    std::int32_t sound = 3;
    std::int32_t cue = 3;
};

// What an object of versions 1 to 6 stores beside the newer fields: the legacy frame track and
// the sprite flag. Objects without an entry store an empty track and no sprite.
struct LegacySprite {
    quill::g::DiscreteTransformationController frames;
    bool sprite = true;
};

void write_object(quill::io::OStream& out, const quill::kestrel::a3d::Object& object, const Versions& versions,
                  const LegacySprite* legacy = nullptr);
void write_animation(quill::io::OStream& out, const Animation& animation, const Versions& versions = Versions());
void write_sounds(quill::io::OStream& out, const Animation& animation, const Versions& versions = Versions());

// Whether the animation needs its ".snd" file: it has cues, or it loops (the looping flag is the
// sound file's last byte, so a looping animation without cues still needs one).
bool has_sound_file(const Animation& animation);

// The whole file, with the stream header when asked.
std::string animation_file(const Animation& animation, const Versions& versions = Versions(), bool header = true);
std::string sound_file(const Animation& animation, const Versions& versions = Versions(), bool header = true);

}  // namespace a3d_writer

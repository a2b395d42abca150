// Fuzzes animation files: the input is the length of an animation record (4 bytes), the record,
// then a sound file.
// Damaged input may only fail the stream (quill::io::Failure); a record that reads is posed,
// measured and hit-tested, and its cues are bound to sound files in a folder that holds
// "cue_0.wav", "cue_1.ogg" and "cue.wav".
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz_folder.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_loader.h"
#include "quill/exception.h"
#include "quill/io/file_stream.h"
#include "quill/io/stream.h"

namespace {

template <class Read>
bool read_part(const std::string& bytes, Read read) {
    std::stringbuf buffer(bytes);
    quill::io::IStream in(&buffer);
    in.exceptions(quill::io::kDefaultExceptionMask);
    try {
        read(in);
    } catch (const quill::io::Failure&) {
        return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const std::string input(reinterpret_cast<const char*>(data + 4), size - 4);
    const std::size_t split =
        std::min<std::size_t>(quill::io::load_le32(reinterpret_cast<const char*>(data)), input.size());
    const std::string record = input.substr(0, split);
    quill::kestrel::a3d::Animation animation;
    if (!read_part(record, [&](quill::io::IStream& in) { animation.read(in); })) return 0;
    if (split < input.size()) {
        read_part(input.substr(split), [&](quill::io::IStream& in) { animation.read_sounds(in); });
        static const std::string sounds = [] {
            const std::string folder = fuzz_support::run_folder() + "/";
            for (const char* name : {"cue_0.wav", "cue_1.ogg", "cue.wav"}) std::ofstream(folder + name) << "RIFF";
            return folder;
        }();
        quill::kestrel::a3d::bind_sound_cues(animation, sounds);
    }
    animation.play_time();
    for (float t : {0.0f, 0.5f, 2.0f}) {
        animation.dimensions(t);
        quill::kestrel::a3d::HitLine line;
        line.start = quill::math::Vector3f(1, 1, -100);
        line.end = quill::math::Vector3f(1, 1, 100);
        animation.hit_object(t, line, quill::kestrel::a3d::HitPredicate());
    }
    return 0;
}

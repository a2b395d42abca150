// The player's files as the farm game reads them: a high-score file, a slot table and the head
// of a saved game. Whatever was read is written back out.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "farm/base/saved_slots.h"
#include "farm/base/score_table.h"
#include "farm/rules/game_holder.h"
#include "quill/exception.h"
#include "quill/io/stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the file kind (low two bits) and whether the stream throws (bit 2),
    // as the store's files do, or goes on failed.
    const int kind = data[0] & 3;
    const std::uint32_t mask = (data[0] & 4) ? quill::io::bad | quill::io::fail | quill::io::skipped : 0;
    std::stringbuf input(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    sun_vale::ScoreTable scores;
    sun_vale::SavedSlots slots;
    quill::SharedRef<sun_vale::GameHolder> holder;
    try {
        quill::io::IStream in(&input);
        in.exceptions(mask);
        in.read_header();
        if (kind == 0) {
            scores.read_records(in);
        } else if (kind == 1) {
            std::int32_t version = 0;
            in.read_int(version);
            slots.load(in);
        } else {
            sun_vale::read_game_head(in, holder, nullptr);
        }
    } catch (const quill::io::Failure&) {
    }
    std::stringbuf output;
    quill::io::OStream out(&output);
    out.write_header();
    scores.write_records(out);
    slots.save(out);
    if (holder) sun_vale::write_game_head(out, holder);
    return 0;
}

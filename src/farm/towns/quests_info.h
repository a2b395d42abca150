// The game's quest overview (script name "quests_info"): what the quest screens show of the
// quests. The least the running game asks: one counter, made with the game and saved with it.
#pragma once

#include <cstdint>

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace sun_vale {

class QuestsInfo {
public:
    // The counter a new game starts from (0).
    std::int32_t new_quests() const { return new_quests_; }
    void set_new_quests(std::int32_t count) { new_quests_ = count; }

    // Version 0 and the counter.
    void save(quill::io::OStream& out) const;
    void load(quill::io::IStream& in);

private:
    std::int32_t new_quests_ = 0;
};

}  // namespace sun_vale

// The town's hidden items control.
#include "farm/towns/hidden_items_control.h"

#include "quill/io/stream.h"

namespace sun_vale {

// Keeps a town's name, action reader and game, and writes a record laid out like that of
// HiddenItems but with an item count of zero; reading takes the town back and fails the stream on
// a positive count.
HiddenItemsControl::HiddenItemsControl(const std::string& town,
                                       const quill::kestrel_game::logic::ActionListReader& read_actions, Game& game)
    : town_(town), read_actions_(read_actions), game_(&game) {}

void HiddenItemsControl::write(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_std_string(town_);
    out.write_int(std::int32_t{0});
}

void HiddenItemsControl::read(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_string(town_);
    std::int32_t count = 0;
    in.read_count(count, true);
    if (count > 0) in.fail_logged("hidden items record: saved items cannot be read");
}

}  // namespace sun_vale

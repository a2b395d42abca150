// Dialog spot overrides: applying them to a dialog's pages, and their stream form.
#include "game_base/dialogs/dialog_spot_overrides.h"

#include <cstdint>

#include "game_base/dialogs/dialog_page.h"
#include "game_base/dialogs/dialog_page_baloon_spot.h"
#include "game_base/dialogs/dialog_page_image_spot.h"
#include "game_base/dialogs/dialog_page_text_spot.h"
#include "quill/io/stream.h"

namespace quill::kestrel_game::gui {

namespace {

// Each value to the spot of its key on the page when that spot is a T.
template <class T, class Setter>
void apply_override_map(const DialogPage& page, const DialogSpotOverrides::Map& values, Setter setter) {
    const DialogPage::Spots& spots = page.spots();
    for (const auto& entry : values) {
        const auto found = spots.find(entry.first);
        // A page need not hold every key, so one set of overrides can be run over all pages of a
        // dialog.
        if (found == spots.end()) continue;
        // The cast also accepts derived kinds, so a balloon key reaches a question spot; a spot of
        // another kind, or an empty pointer, is passed over.
        if (T* spot = dynamic_cast<T*>(found->second.get())) (spot->*setter)(entry.second);
    }
}

// The count comes first, then key and value in turn; read_override_map relies on this order.
void write_override_map(io::OStream& out, const DialogSpotOverrides::Map& values) {
    out.write_int(static_cast<std::int32_t>(values.size()));
    for (const auto& entry : values) {
        if (!out) return;
        out.write_std_string(entry.first);
        out.write_std_string(entry.second);
    }
}

void read_override_map(io::IStream& in, DialogSpotOverrides::Map& values) {
    values.clear();
    std::int32_t count = 0;
    // The map was emptied first, so a failed count leaves no old entries behind.
    if (!in.read_count(count, false)) return;
    for (std::int32_t i = 0; i < count; ++i) {
        std::string key;
        std::string value;
        // A record that breaks off keeps the pairs read in full so far and drops the incomplete
        // one.
        if (!in.read_string(key) || !in.read_string(value)) return;
        // Of two entries with the same key, the later one wins.
        values[key] = value;
    }
}

}  // namespace

void DialogSpotOverrides::clear() {
    baloon_text_keys.clear();
    text_keys.clear();
    images.clear();
}

// A spot carried over several pages gets its value once for each page that holds it.
void DialogSpotOverrides::apply(const std::list<boost::shared_ptr<DialogPage>>& pages) const {
    for (const auto& page : pages) {
        if (!page) continue;
        apply_override_map<DialogPageBaloonSpot>(*page, baloon_text_keys, &DialogPageBaloonSpot::set_text_key);
        apply_override_map<DialogPageTextSpot>(*page, text_keys, &DialogPageTextSpot::set_text_key);
        apply_override_map<DialogPageImageSpot>(*page, images, &DialogPageImageSpot::set_image_name);
    }
}

// Version 0, then the three maps. They carry no labels in the stream, so read must take them in
// this same order.
void DialogSpotOverrides::write(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    write_override_map(out, baloon_text_keys);
    write_override_map(out, text_keys);
    write_override_map(out, images);
}

void DialogSpotOverrides::read(io::IStream& in) {
    std::int32_t version = 0;
    // Read to move past it; the value does not alter how the maps are read.
    in.read_int(version);
    read_override_map(in, baloon_text_keys);
    read_override_map(in, text_keys);
    read_override_map(in, images);
}

}  // namespace quill::kestrel_game::gui

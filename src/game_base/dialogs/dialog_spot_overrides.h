// Replacements that travel with one request to show a dialog: per spot key, the text key of a
// balloon or text spot, or the picture of an image spot.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <list>
#include <map>
#include <string>

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::kestrel_game::gui {

class DialogPage;

// A plain value: copies are independent. A key names a spot in its page's spot map (its name on
// the page that defines it).
class DialogSpotOverrides {
public:
    using Map = std::map<std::string, std::string>;

    // Each replaces a value already stored under the name.
    void set_baloon_value(const std::string& spot, const std::string& text_key) { baloon_text_keys[spot] = text_key; }
    void set_text_value(const std::string& spot, const std::string& text_key) { text_keys[spot] = text_key; }
    void set_image_value(const std::string& spot, const std::string& image) { images[spot] = image; }
    void clear();
    bool is_empty() const { return baloon_text_keys.empty() && text_keys.empty() && images.empty(); }

    // For every page in order: the balloon keys, then the text keys, then the images, each to the
    // spot of that key when it is of the map's kind; other spots and missing keys are skipped.
    void apply(const std::list<boost::shared_ptr<DialogPage>>& pages) const;

    // Version 0, then the three maps, each a count and its (key, value) pairs in key order.
    void write(io::OStream& out) const;
    // The version is not checked; each map replaces its content. A negative count fails the
    // stream; entries are read one at a time, so a damaged count stops at the first entry that
    // is not there, keeping the entries read before it.
    void read(io::IStream& in);

    bool operator==(const DialogSpotOverrides& other) const {
        return baloon_text_keys == other.baloon_text_keys && text_keys == other.text_keys && images == other.images;
    }

    Map baloon_text_keys;
    Map text_keys;
    Map images;
};

// The names other parts of the engine know the record by.
using DialogSpotValues = DialogSpotOverrides;

}  // namespace quill::kestrel_game::gui

// Language and relocated variants of data paths.
#include "kestrel/config/data_path.h"

#include <optional>

#include "framework/services/text_utils.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/text/path_text.h"
#include "kestrel/xml/document.h"
#include "platform/os/path.h"

namespace quill::kestrel {

namespace {

bool is_separator(char c) { return c == '/' || c == '\\'; }

std::optional<std::string>& kept_language() {
    static std::optional<std::string> language;
    return language;
}

}  // namespace

std::string localize_data_path(const std::string& path) {
    // The first piece of the path named "data".
    std::size_t start = 0;
    std::size_t rest = std::string::npos;
    while (start < path.size()) {
        std::size_t end = start;
        while (end < path.size() && !is_separator(path[end])) ++end;
        if (end == start + 4 && platform::os::equal_ignoring_case(std::string_view(path).substr(start, 4), "data")) {
            rest = end < path.size() ? end + 1 : end;
            break;
        }
        start = end + 1;
    }
    if (rest == std::string::npos) return path;
    const std::string tail = path.substr(rest);
    const std::string root = data_root();
    if (!root.empty()) {
        std::string resolved;
        if (!platform::os::resolve_in_root(root, tail, resolved)) return path;
        return root + "/" + tail;
    }
    const std::string& language = skin_language();
    if (language.empty()) return path;
    return "data/" + language + "/" + tail;
}

const std::string& language_id() {
    std::optional<std::string>& language = kept_language();
    if (!language) {
        language.emplace();
        xml::Document document;
        if (document.load("publisher/language_id.xml")) {
            std::u16string value;
            if (xml::get_attribute(document.roots, "language", "lang", value)) *language = Brio::WideToNarrow(value);
        }
    }
    return *language;
}

void reset_language_id() { kept_language().reset(); }

}  // namespace quill::kestrel

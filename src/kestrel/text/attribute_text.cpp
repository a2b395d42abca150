// Entity escaping of attribute values.
#include "kestrel/text/attribute_text.h"

namespace quill::kestrel {

// Copies the value in runs: an escaped character first flushes the plain text before it, then adds
// its entity, and the tail follows after the loop. For "a&b" the appends are "a", "&amp;" and "b".
void append_escaped(std::string& out, std::string_view value) {
    std::size_t plain = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char* entity = nullptr;
        switch (value[i]) {
        case '&': entity = "&amp;"; break;
        case '"': entity = "&quot;"; break;
        case '<': entity = "&lt;"; break;
        case '>': entity = "&gt;"; break;
        case '\'': entity = "&apos;"; break;
        case '\n': entity = "&cr;"; break;
        default: continue;
        }
        out.append(value.data() + plain, i - plain);
        out += entity;
        plain = i + 1;
    }
    out.append(value.data() + plain, value.size() - plain);
}

}  // namespace quill::kestrel

// Wide to narrow text through the platform's code-page converter.
#include "quill/wide_to_narrow.h"

#include "platform/text/conversion.h"

namespace quill {

std::string wide_to_narrow(std::u16string_view wide) {
    if (wide.empty()) return std::string();
    return platform::text::wide_to_narrow(wide);
}

}  // namespace quill

// Wide to narrow text through the ANSI code page's conversion.
#include "quill/wide_to_narrow.h"

#include "quill/text_conversion.h"

#include <climits>

namespace quill {

std::string wide_to_narrow(std::u16string_view wide) {
    std::string narrow;
    if (wide.size() <= INT_MAX) to_narrow(wide.data(), static_cast<std::int32_t>(wide.size()), narrow, kAnsiCodePage);
    return narrow;
}

}  // namespace quill

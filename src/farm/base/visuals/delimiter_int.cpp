// Numbers with a thousands delimiter.
#include "farm/base/visuals/delimiter_int.h"

#include "kestrel/gui/skin/skin.h"
#include "quill/profile/profiler.h"

namespace sun_vale {

namespace {

constexpr char kDelimiterKey[] = "root/delimiter/@text";

// The skin echoes a missing key back as its text, so the key is looked up first.
std::u16string skin_delimiter() {
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    if (!skin || !skin->string_value_exists(kDelimiterKey)) return std::u16string();
    return skin->string_value(kDelimiterKey);
}

}  // namespace

std::u16string delimiter_int(std::int32_t value) {
    quill::ProfileScope profile("delimiter_int()");
    const std::string digits = std::to_string(value);
    std::u16string text(digits.begin(), digits.end());
    const std::u16string delimiter = skin_delimiter();
    if (delimiter.empty() || value < 1000) return text;
    const int n = static_cast<int>(text.size());
    for (int i = 0; i < (n - 1) / 3; ++i) text.insert(static_cast<std::size_t>(n - 3 * i - 3), 1, delimiter[0]);
    return text;
}

void add_number_substitution(std::map<std::u16string, std::u16string>& substitutions, const std::u16string& key,
                             std::int32_t value) {
    const std::string digits = std::to_string(value);
    substitutions[key] = std::u16string(digits.begin(), digits.end());
}

}  // namespace sun_vale

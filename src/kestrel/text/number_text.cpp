// Number lists in texts.
#include "kestrel/text/number_text.h"

#include <cstdio>

#include "quill/properties/value_text.h"

namespace quill::kestrel {

std::size_t read_number_list(std::string_view text, int* numbers, std::size_t capacity) {
    return properties::read_number_list(text, numbers, capacity);
}

std::string pair_to_string(int first, int second) { return std::to_string(first) + "; " + std::to_string(second); }

std::string padded_number(int number) {
    char text[16];
    const int length = std::snprintf(text, sizeof(text), "%05d", number);
    return std::string(text, length > 0 ? static_cast<std::size_t>(length) : 0);
}

}  // namespace quill::kestrel

namespace sun_vale {

void parse_number_list(const std::string& text, std::vector<int>& numbers) {
    // Every number but the last takes a digit and a separator: the bound is never reached.
    numbers.assign(text.size() / 2 + 1, 0);
    numbers.resize(quill::kestrel::read_number_list(text, numbers.data(), numbers.size()));
}

}  // namespace sun_vale

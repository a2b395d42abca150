// Number lists in texts.
#include "kestrel/number_text.h"

#include <climits>
#include <cstdio>

namespace quill::kestrel {

namespace {

bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// One integer at `i` (blanks before it skipped); false when there is none or it is out of range.
bool read_integer(std::string_view text, std::size_t& i, int& out) {
    while (i < text.size() && is_space(text[i])) ++i;
    std::size_t j = i;
    bool negative = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) negative = text[j++] == '-';
    if (j >= text.size() || text[j] < '0' || text[j] > '9') return false;
    long long value = 0;
    for (; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j) {
        value = value * 10 + (text[j] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) return false;
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) return false;
    out = static_cast<int>(value);
    i = j;
    return true;
}

}  // namespace

std::size_t read_number_list(std::string_view text, int* numbers, std::size_t capacity) {
    std::size_t count = 0;
    std::size_t i = 0;
    int value = 0;
    while (count < capacity && read_integer(text, i, value)) {
        numbers[count++] = value;
        while (i < text.size() && is_space(text[i])) ++i;
        if (i >= text.size()) break;
        ++i;  // the separator, whatever it is
    }
    return count;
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

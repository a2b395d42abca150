// Number texts of property values.
#include "quill/properties/value_text.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

namespace quill::properties {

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

int text_to_int(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && is_space(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Past the range: keep reading digits but hold the value where it clamps.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

float text_to_float(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && is_space(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Only digits or a point may start the number (no "inf" or "nan" from data).
    if (i >= text.size() || !((text[i] >= '0' && text[i] <= '9') || text[i] == '.')) return 0.0f;
    double value = 0.0;
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Either too large (an infinity) or too small (zero); tell them apart by the exponent.
        const std::string_view rest = text.substr(i);
        const std::size_t e = rest.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < rest.size() && rest[e + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (result.ec != std::errc()) {
        return 0.0f;
    }
    if (negative) value = -value;
    if (value > FLT_MAX) return std::numeric_limits<float>::infinity();
    if (value < -FLT_MAX) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

std::string int_to_text(int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

std::string float_to_text(float value) {
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof(buffer), "%g", static_cast<double>(value));
    return std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
}

}  // namespace quill::properties

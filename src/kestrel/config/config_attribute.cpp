// Configuration value conversions.
#include "kestrel/config/config_attribute.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

#include "quill/assertion.h"

namespace quill::kestrel {

namespace {

// Converts between typed values and the text a configuration attribute holds. The assignments go
// through config_text, so an attribute and a store's set write the same form for a number or a
// bool. Reading back is strict for numbers: both integer conversions share whole_integer and
// differ only in their range, while float uses std::from_chars with its own sign handling. The
// bool conversion accepts any text and does not throw.
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Optional sign and digits, the whole text; false for anything else or a number beyond
// [low, high].
bool whole_integer(const std::string& text, long long low, long long high, long long& out) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Refuses an empty text and a lone sign.
    if (i == text.size()) return false;
    unsigned long long value = 0;
    for (; i < text.size(); ++i) {
        if (!is_digit(text[i])) return false;
        value = value * 10 + unsigned(text[i] - '0');
        // Checked at each digit so that the next multiplication by ten cannot overflow 64 bits,
        // however long the text is.
        if (value > (1ull << 33)) return false;  // far beyond every range asked for
    }
    const long long signed_value = negative ? -static_cast<long long>(value) : static_cast<long long>(value);
    // Compared after the sign is applied, so "-2147483648" still fits an int while "2147483648"
    // does not.
    if (signed_value < low || signed_value > high) return false;
    out = signed_value;
    return true;
}

}  // namespace

std::string config_text(bool value) { return value ? "true" : "false"; }

std::string config_text(int value) { return std::to_string(value); }

std::string config_text(unsigned int value) { return std::to_string(value); }

std::string config_text(float value) {
    char buffer[32];
    // 0.1f becomes "0.100000001": nine digits are enough to tell any two floats apart.
    const int n = std::snprintf(buffer, sizeof(buffer), "%.9g", static_cast<double>(value));
    return std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
}

ConfigAttribute& ConfigAttribute::operator=(bool value) {
    text_ = config_text(value);
    return *this;
}

ConfigAttribute& ConfigAttribute::operator=(int value) {
    text_ = config_text(value);
    return *this;
}

ConfigAttribute& ConfigAttribute::operator=(unsigned int value) {
    text_ = config_text(value);
    return *this;
}

ConfigAttribute& ConfigAttribute::operator=(float value) {
    text_ = config_text(value);
    return *this;
}

ConfigAttribute& ConfigAttribute::operator=(const std::string& value) {
    text_ = value;
    return *this;
}

ConfigAttribute& ConfigAttribute::operator=(const char* value) {
    // Null is stored as an empty text; assigning a null pointer to a std::string is undefined.
    text_ = value ? value : "";
    return *this;
}

ConfigAttribute::operator bool() const { return text_ == "true" || text_ == "1"; }

ConfigAttribute::operator int() const {
    long long value = 0;
    if (!whole_integer(text_, INT_MIN, INT_MAX, value)) {
        raise_domain_error({"ConfigAttribute", 49, "quill::kestrel::ConfigAttribute::operator int"},
                           "Cannot convert value to Int");
    }
    return static_cast<int>(value);
}

ConfigAttribute::operator unsigned int() const {
    long long value = 0;
    // A negative text is out of range too (a stream would wrap it round).
    if (!whole_integer(text_, 0, UINT_MAX, value)) {
        raise_domain_error({"ConfigAttribute", 61, "quill::kestrel::ConfigAttribute::operator unsigned int"},
                           "Cannot convert value to UInt");
    }
    return static_cast<unsigned int>(value);
}

ConfigAttribute::operator float() const {
    const char* first = text_.data();
    const char* last = first + text_.size();
    bool negative = false;
    // Taken off by hand because from_chars does not accept a leading plus. What follows must start
    // with a digit or a point, so "+-5" is refused.
    if (first != last && (*first == '+' || *first == '-')) negative = *first++ == '-';
    float value = 0.0f;
    // Digits or a point must start it: no blanks, no "inf" or "nan".
    const bool starts = first != last && (is_digit(*first) || *first == '.');
    const auto result =
        starts ? std::from_chars(first, last, value) : std::from_chars_result{first, std::errc::invalid_argument};
    // The end pointer catches trailing text such as "1.5x", and the error code catches numbers no
    // float can hold, such as "1e99".
    if (!starts || result.ec != std::errc() || result.ptr != last) {
        raise_domain_error({"ConfigAttribute", 73, "quill::kestrel::ConfigAttribute::operator float"},
                           "Cannot convert value to float");
    }
    return negative ? -value : value;
}

}  // namespace quill::kestrel

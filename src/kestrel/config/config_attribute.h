// One configuration value as the text its file holds, with the typed conversions.
#pragma once

#include <string>

namespace quill::kestrel {

class ConfigAttribute {
public:
    ConfigAttribute() = default;
    explicit ConfigAttribute(std::string text) : text_(std::move(text)) {}

    // "true" or "false"; decimal; float in the general format with 9 significant digits (so
    // it reads back as the same float); texts as they are.
    ConfigAttribute& operator=(bool value);
    ConfigAttribute& operator=(int value);
    ConfigAttribute& operator=(unsigned int value);
    ConfigAttribute& operator=(float value);
    ConfigAttribute& operator=(const std::string& value);
    ConfigAttribute& operator=(const char* value);

    // True exactly for "true" and "1".
    explicit operator bool() const;
    // The whole text as one decimal number in the type's range (an optional sign, no blanks,
    // nothing after it); anything else is logged and thrown as std::domain_error.
    explicit operator int() const;
    explicit operator unsigned int() const;
    explicit operator float() const;
    explicit operator std::string() const { return text_; }

    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// The texts the assignments write.
std::string config_text(bool value);
std::string config_text(int value);
std::string config_text(unsigned int value);
std::string config_text(float value);

}  // namespace quill::kestrel

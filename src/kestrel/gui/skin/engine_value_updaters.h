// Value conversions of the engine's own types for property updaters: colours and skin fonts.
#pragma once

#include <string>

#include "framework/graphics/color.h"
#include "quill/properties/property_value_updater.h"
#include "quill/properties/value_text.h"

namespace Brio {
class Font;
}

namespace quill::kestrel {
// The main skin's loaded font of that id, or null.
Brio::Font* skin_font_of(const std::string& id);
}  // namespace quill::kestrel

namespace quill::properties {

// Colour components keep their low 8 bits (300 gives 44).
inline Brio::Color color_of_numbers(const int* numbers, std::size_t count) {
    return Brio::Color(numbers[0] & 255, numbers[1] & 255, numbers[2] & 255, count >= 4 ? numbers[3] & 255 : 255);
}

// A callback takes a colour from at least three numbers (a fifth and later are ignored).
template <>
struct ValueConversion<Brio::Color> {
    static bool read(const std::string& text, Brio::Color& out) {
        int numbers[4];
        const std::size_t count = read_number_list(text, numbers, 4);
        if (count < 3) return false;
        out = color_of_numbers(numbers, count);
        return true;
    }
};

// A variable takes a colour only from exactly three or four numbers.
template <>
struct VariableConversion<Brio::Color> {
    static bool read(const std::string& text, Brio::Color& out) {
        int numbers[5];
        const std::size_t count = read_number_list(text, numbers, 5);
        if (count != 3 && count != 4) return false;
        out = color_of_numbers(numbers, count);
        return true;
    }
};

template <>
struct ValueConversion<Brio::Font*> {
    static bool read(const std::string& text, Brio::Font*& out) {
        out = kestrel::skin_font_of(text);
        return true;
    }
};

}  // namespace quill::properties

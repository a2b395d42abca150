// The flying text of a money or experience change: the difference, in the font, colour and text
// of an increase or of a decrease, centred on a point or on the mouse and handed to the game's
// flying texts.
#pragma once

#include <cstdint>
#include <string>

#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/math/point2.h"

namespace sun_vale {

class Game;

class ChangeValueEffect {
public:
    using Point = quill::math::Point2<int>;

    // Settings of "root/common/change_value_effects/" + name: "font_add", "font_take" (both
    // "default"), "add_font_color" (green) and "take_font_color" (red) in the language document,
    // "add_text_base" and "take_text_base" (skin text paths, empty) in the common one. They are
    // read at every change, so a designer's edit shows at the next.
    ChangeValueEffect(Game& game, const std::string& name, std::int32_t previous);

    // The value the next change is measured from; nothing is shown.
    void set_previous(std::int32_t value) { value_ = value; }
    std::int32_t previous() const { return value_; }
    // Nothing when the value is unchanged. Otherwise the text of an increase or a decrease, with
    // "%value%" the difference (grouped by thousands) and "%money%" the current location's money
    // name, flies from the point (at_point) or from the mouse; the value becomes the new one.
    void show_change(std::int32_t value, bool at_point, const Point& point);

private:
    Game* game_;
    std::int32_t value_;
    quill::kestrel::KestrelPropertyHolder holder_;
    quill::kestrel::KestrelPropertyHolder lang_holder_;
};

// The last mouse position the framework knows; the origin without a widget manager.
ChangeValueEffect::Point last_mouse_point();

}  // namespace sun_vale

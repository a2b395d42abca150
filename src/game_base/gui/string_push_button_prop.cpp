// The property-bound string push button: style binding, node binding, fonts by name, centring.
#include "game_base/gui/string_push_button_prop.h"

#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/skin/engine_value_updaters.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/property_value_updater.h"

namespace quill::kestrel_game::gui {

using kestrel::Control;
using properties::make_property_value_updater;

// Ties the frame to the node in the given document and opens a second holder under the same node
// name in the language document, where bind_style looks for the style. Both holders must exist
// before the two bind calls, which dereference them. No font loader is set at this point, so a
// font name that arrives during binding is stored with a null font until set_font_loader applies
// it again.
StringPushButtonProp::StringPushButtonProp(Control* parent, const std::string& node_name, const std::string& manager_id)
    : StringPushButton(parent) {
    frame_holder_ = std::make_unique<kestrel::ControlPropertyHolder>(&frame_, node_name, manager_id);
    if (parent) parent->add_child(&frame_);
    holder_ = std::make_unique<kestrel::KestrelPropertyHolder>(node_name, kestrel::kLangPropertyManagerId);
    bind_style();
    bind_node();
}

StringPushButtonProp::~StringPushButtonProp() {
    // The updaters point at this button; they go before anything they touch.
    style_.reset();
    holder_.reset();
    frame_holder_.reset();
}

void StringPushButtonProp::bind_style() {
    // An empty name would make a nameless style node; without a name there is no style.
    const std::string style_name = holder_->get_string("button_style", "");
    if (style_name.empty()) return;
    style_ = holder_->sub_holder("button_style", style_name);
    if (!style_) return;
    kestrel::KestrelPropertyHolder& style = *style_;
    style.get_string("normal_font", "", make_property_value_updater<std::string>([this](std::string name) {
                         set_normal_font_name(name);
                     }));
    style.get_string("active_font", "", make_property_value_updater<std::string>([this](std::string name) {
                         set_active_font_name(name);
                     }));
    style.get_string("disabled_font", "", make_property_value_updater<std::string>([this](std::string name) {
                         set_disabled_font_name(name);
                     }));
    // These defaults serve a style node that leaves a colour out. When there is no style at all,
    // bind_style has already returned and the button's own colours stay.
    const Brio::Color white(255, 255, 255, 255);
    style.get_color("normal_color", white,
                    make_property_value_updater<Brio::Color>([this](Brio::Color c) { set_normal_color(c); }));
    style.get_color("active_color", white,
                    make_property_value_updater<Brio::Color>([this](Brio::Color c) { set_active_color(c); }));
    style.get_color("disabled_color", white,
                    make_property_value_updater<Brio::Color>([this](Brio::Color c) { set_disabled_color(c); }));
    style.get_float("on_select_scale", 0.95f,
                    make_property_value_updater<float>([this](float scale) { set_select_scale(scale); }));
    style.get_string("sound", "",
                     make_property_value_updater<std::string>([this](std::string name) { set_sound(name); }));
}

// The label decides the size of the button, and the position and dimensions decide the rectangle
// around it, so each updater here has to end in recentre or the button would stay where the old
// values put it.
void StringPushButtonProp::bind_node() {
    kestrel::ControlPropertyHolder& node = *frame_holder_;
    node.get_string("text_key", "", make_property_value_updater<std::string>([this](std::string key) {
                        kestrel::Skin* main = kestrel::skin();
                        // With no main skin or an empty key the label is cleared instead of
                        // keeping the previous text.
                        set_label(main && !key.empty() ? main->string_value(key) : std::u16string());
                        recentre();
                    }));
    node.get_point("position", Point(0, 0), make_property_value_updater<const Point&>([this](const Point& p) {
                       frame_.set_position(p);
                       recentre();
                   }));
    node.get_dimensions("dimensions", Dimensions{50, 50},
                        make_property_value_updater<const Dimensions&>([this](const Dimensions& d) {
                            frame_.set_dimensions(d);
                            recentre();
                        }));
}

Brio::Font* StringPushButtonProp::font_of(const std::string& name) const {
    return font_loader_ ? font_loader_->load_font(name) : nullptr;
}

// The name is kept even when no font comes back, so that a later loader can resolve it. The font
// has to be set before recentre, which measures the button.
void StringPushButtonProp::set_normal_font_name(const std::string& name) {
    normal_font_name_ = name;
    set_normal_font(font_of(name));
    recentre();
}

void StringPushButtonProp::set_active_font_name(const std::string& name) {
    active_font_name_ = name;
    set_active_font(font_of(name));
}

void StringPushButtonProp::set_disabled_font_name(const std::string& name) {
    disabled_font_name_ = name;
    set_disabled_font(font_of(name));
}

// Repeats the work of the style updaters with the new loader, since names bound earlier may have
// found none. An empty pointer sets all three fonts to null but keeps the names. Each setter
// receives its own member by reference and assigns it to itself, which std::string permits.
void StringPushButtonProp::set_font_loader(boost::shared_ptr<FontLoader> loader) {
    font_loader_ = std::move(loader);
    set_normal_font_name(normal_font_name_);
    set_active_font_name(active_font_name_);
    set_disabled_font_name(disabled_font_name_);
}

// A frame at (100, 40) of 50 x 50 with a button of 30 x 20 gives (100 + 10, 40 + 15) = (110, 55).
// A button wider than its frame gets a negative half and hangs over on both sides: width 80 in 50
// shifts it by -15.
void StringPushButtonProp::recentre() {
    const Point at = frame_.position();
    const Dimensions room = frame_.dimensions();
    const Dimensions size = dimensions();
    set_position(Point(at.x + (room.width - size.width) / 2, at.y + (room.height - size.height) / 2));
}

}  // namespace quill::kestrel_game::gui

// Static text: loading from the skin or from property holders.
#include "kestrel/gui/text/static_text.h"

#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/skin/engine_value_updaters.h"
#include "kestrel/gui/skin/property_mode.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/property_managers.h"

namespace quill::kestrel {

// Shows a text through one spot and fills it from a property holder or straight from the skin, as
// use_property_holders decides. Loading runs inside the constructors that get a non-empty path.
// Control and spot each keep a size of their own, so loading and fitting set both.
StaticText::StaticText() = default;

StaticText::StaticText(Control* parent) : BasicStatic(parent, std::string(), kLangPropertyManagerId) {}

StaticText::StaticText(Control* parent, const std::string& path) : BasicStatic(parent, path, kLangPropertyManagerId) {
    if (!path.empty()) load(path);
}

StaticText::StaticText(const std::string& path) : BasicStatic(path, kLangPropertyManagerId) {
    if (!path.empty()) load(path);
}

StaticText::~StaticText() = default;

void StaticText::fit_to_text() {
    // The spot takes the control's size first, so that fit() starts from the current width; the
    // fitted size then goes back to the control.
    spot_.set_dimensions(dimensions());
    spot_.fit();
    set_dimensions(spot_.dimensions());
}

void StaticText::load(const std::string& path) {
    if (use_property_holders) {
        // Destroys the old holder before the new one of the same name is built; assignment alone
        // would build the new one first.
        holder_.reset();
        holder_ = std::make_unique<PropertyControlHolder>(this, name(), kLangPropertyManagerId);
        // The updaters capture this and write to spot_, so they must not run once the control is
        // gone.
        holder_->get_string("font", "", properties::make_property_value_updater<std::string>([this](std::string font) {
                                spot_.set_font(skin_font_of(font));
                            }));
        holder_->get_color("color", Brio::Color(0, 0, 0, 255),
                           properties::make_property_value_updater<Brio::Color>(
                               [this](Brio::Color color) { spot_.set_color(color); }));
        const Dimensions size = holder_->dimensions();
        spot_.set_dimensions(size);
        set_dimensions(size);
        return;
    }
    Skin* main = skin();
    // Without a main skin the size, text, font and colour stay as they were.
    if (!main) return;
    const Dimensions size = main->dimensions(path);
    spot_.set_dimensions(size);
    set_dimensions(size);
    spot_.set_text(main->string_value(path));
    try {
        Brio::Font* font = main->node_font(path + "/font");
        // The second lookup is tried only when the first gives null. If both do, the spot keeps
        // its font, and the colour is still set.
        if (!font) font = main->find_font(path + "/font");
        if (font) spot_.set_font(font);
    } catch (const std::exception&) {
        // A font that does not read leaves the one the spot has.
    }
    spot_.set_color(main->color(path));
}

}  // namespace quill::kestrel

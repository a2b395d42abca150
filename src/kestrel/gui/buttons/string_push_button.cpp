// The string push button: rendering its label per look, switching looks, reading the skin.
#include "kestrel/gui/buttons/string_push_button.h"

#include "framework/graphics/font.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/graphics/rect.h"
#include "framework/graphics/transform2d.h"
#include "kestrel/gui/controls/event_receivers.h"
#include "kestrel/gui/skin/skin.h"

namespace quill::kestrel {

// Keeps four pictures of one text label and lets the state hooks pick which is shown. The setters
// and the skin reader change the fields here and then call render(), which rebuilds the pictures,
// resizes the control and points current_image at the normal one. The hooks only move that
// pointer, and on_draw() reads it. current_image is a bare pointer into one of the four owned
// images, so code that replaces an image must set the pointer again.
struct StringPushButton_Impl_ {
    std::unique_ptr<Brio::MemoryImage> normal_image;
    std::unique_ptr<Brio::MemoryImage> active_image;
    std::unique_ptr<Brio::MemoryImage> selected_image;
    std::unique_ptr<Brio::MemoryImage> disabled_image;
    Brio::Image* current_image = nullptr;
    Brio::Font* normal_font = nullptr;
    Brio::Font* active_font = nullptr;
    Brio::Font* disabled_font = nullptr;
    Brio::Color normal_color{0, 0, 0, 255};
    Brio::Color active_color{0, 0, 0, 255};
    Brio::Color disabled_color{0, 0, 0, 255};
    float select_scale = 0.95f;
    std::u16string label;
    StringPushButton* button = nullptr;
};

namespace {

// A w x h image holding the label drawn on its baseline `ascent` in the font and colour.
std::unique_ptr<Brio::MemoryImage> string_button_label(int w, int h, int ascent, Brio::Font* font,
                                                       const std::u16string& label, const Brio::Color& color) {
    // An empty label still yields an image object, never null; only the drawing is skipped when a
    // side is zero.
    auto image = std::make_unique<Brio::MemoryImage>();
    image->Create(w, h);
    if (w > 0 && h > 0) {
        Brio::Graphics g(image.get());
        font->DrawString(&g, 0, ascent, label, color, Brio::Rect(0, 0, 0, 0));
    }
    return image;
}

}  // namespace

StringPushButton::StringPushButton(Control* parent)
    : BasicButton(parent, std::string()), data_(std::make_unique<StringPushButton_Impl_>()) {
    data_->button = this;
    enable_hand_cursor();
}

StringPushButton::StringPushButton(Control* parent, const std::string& skin_path)
    : BasicButton(parent, skin_path), data_(std::make_unique<StringPushButton_Impl_>()) {
    data_->button = this;
    enable_hand_cursor();
    // One path serves as both style and label path; the position is not set here.
    read_skin(skin_path, skin_path);
}

StringPushButton::StringPushButton(Control* parent, const std::string& skin_path, const std::string& style_path)
    : StringPushButton(parent, skin_path, style_path, skin_path) {}

StringPushButton::StringPushButton(Control* parent, const std::string& skin_path, const std::string& style_path,
                                   const std::string& label_path)
    : BasicButton(parent, skin_path), data_(std::make_unique<StringPushButton_Impl_>()) {
    data_->button = this;
    enable_hand_cursor();
    // The position comes from the skin path, not the style path, so buttons sharing one style can
    // stand in different places. The size follows from render().
    if (Skin* main = skin()) set_position(main->position(skin_path));
    read_skin(style_path, label_path);
}

StringPushButton::~StringPushButton() = default;

void StringPushButton::read_skin(const std::string& style_path, const std::string& label_path) {
    Skin* main = skin();
    // Without a skin the button keeps its starting state: black colours, scale 0.95, no fonts and
    // no label.
    if (!main) return;
    StringPushButton_Impl_& d = *data_;
    // A missing normal font is the skin's error, raised from here.
    d.normal_font = main->font(style_path + "/font");
    // A null here is kept as null: render() falls back at each use, so a later change of the
    // normal font reaches these looks too.
    d.active_font = main->find_font(style_path + "/active_font");
    d.disabled_font = main->find_font(style_path + "/disabled_font");
    d.normal_color = main->color(style_path + "/normal");
    d.active_color = main->color(style_path + "/active");
    d.disabled_color = main->color(style_path + "/disabled");
    // A style without this value leaves the scale as it was.
    if (main->value_exist(style_path, "on_select_scale"))
        d.select_scale = main->float_variator_(style_path, "on_select_scale", false, d.select_scale);
    d.label = main->string_value(label_path + "/@label");
    // The fields above are assigned directly because each setter renders; this way one render
    // covers all eight values.
    render();
}

void StringPushButton::render() {
    StringPushButton_Impl_& d = *data_;
    Brio::Font* normal = d.normal_font;
    // With no normal font there is nothing to measure, so pictures, size and current_image stay as
    // they are. Values set earlier wait in the fields for the first render with a font.
    if (!normal) return;
    // If the label is 80 wide in the normal font and 90 in the active one, the active picture is
    // still 80 wide and the text is cut there.
    const int w = normal->StringWidth(d.label);
    const int h = normal->GetHeight();
    const int ascent = normal->GetAscent();
    // Every look is drawn into images of the normal label's size, whatever its own font.
    d.normal_image = string_button_label(w, h, ascent, normal, d.label, d.normal_color);
    d.active_image = string_button_label(w, h, ascent, d.active_font ? d.active_font : normal, d.label, d.active_color);
    d.disabled_image =
        string_button_label(w, h, ascent, d.disabled_font ? d.disabled_font : normal, d.label, d.disabled_color);

    // This look has no font or colour of its own: it is the active picture shrunk, so that one
    // must be made first.
    d.selected_image = std::make_unique<Brio::MemoryImage>();
    d.selected_image->Create(w, h);
    if (w > 0 && h > 0) {
        Brio::Graphics g(d.selected_image.get());
        Brio::Transform2D shrink;
        shrink.Scale(d.select_scale, d.select_scale);
        // Scaled about the centre: a 100 x 20 label at 0.95 becomes 95 x 19, leaving 2.5 pixels
        // free left and right and 0.5 above and below.
        g.DrawImageTransform(d.active_image.get(), shrink, static_cast<float>(w) / 2, static_cast<float>(h) / 2);
    }

    set_dimensions(Dimensions{w, h});
    // The assignments above freed the old pictures, so the pointer must be renewed before the next
    // draw.
    d.current_image = d.normal_image.get();
    mark_dirty();
}

void StringPushButton::on_draw(Brio::Graphics& g) {
    const StringPushButton_Impl_& d = *data_;
    Brio::Image* image = d.current_image;
    // The disabled look is chosen at draw time and not stored, so current_image() does not report
    // it and the former look returns on enabling.
    if (!is_enabled() && d.disabled_image) image = d.disabled_image.get();
    if (image) g.DrawImage(image, 0, 0);
}

void StringPushButton::on_selected() {
    BasicButton::on_selected();
    // Before the first render this is null, and on_draw() then draws nothing.
    data_->current_image = data_->selected_image.get();
    mark_dirty();
}

void StringPushButton::on_deselected() {
    BasicButton::on_deselected();
    data_->current_image = is_activated() ? data_->active_image.get() : data_->normal_image.get();
    mark_dirty();
}

void StringPushButton::on_activated() {
    // The activation handler may destroy the button.
    ControlGuard guard(*this);
    BasicButton::on_activated();
    // If the handler destroyed the button, data_ is gone too, so no member may be touched past
    // this point.
    if (!guard.alive()) return;
    // Selected outranks active: a button activated while selected keeps the shrunk picture.
    data_->current_image = is_selected() ? data_->selected_image.get() : data_->active_image.get();
    mark_dirty();
}

void StringPushButton::on_deactivated() {
    ControlGuard guard(*this);
    BasicButton::on_deactivated();
    if (!guard.alive()) return;
    data_->current_image = data_->normal_image.get();
    mark_dirty();
}

void StringPushButton::set_normal_font(Brio::Font* font) {
    // With null, render() returns early and the pictures made with the former font stay on show.
    data_->normal_font = font;
    render();
}

void StringPushButton::set_active_font(Brio::Font* font) {
    data_->active_font = font;
    render();
}

void StringPushButton::set_disabled_font(Brio::Font* font) {
    data_->disabled_font = font;
    render();
}

void StringPushButton::set_normal_color(const Brio::Color& color) {
    data_->normal_color = color;
    render();
}

void StringPushButton::set_active_color(const Brio::Color& color) {
    data_->active_color = color;
    render();
}

void StringPushButton::set_disabled_color(const Brio::Color& color) {
    data_->disabled_color = color;
    render();
}

void StringPushButton::set_select_scale(float scale) {
    data_->select_scale = scale;
    render();
}

void StringPushButton::set_label(const std::u16string& label) {
    data_->label = label;
    // A new text also resizes the control to its width.
    render();
}

Brio::Font* StringPushButton::normal_font() const { return data_->normal_font; }
Brio::Font* StringPushButton::active_font() const { return data_->active_font; }
Brio::Font* StringPushButton::disabled_font() const { return data_->disabled_font; }
Brio::Color StringPushButton::normal_color() const { return data_->normal_color; }
Brio::Color StringPushButton::active_color() const { return data_->active_color; }
Brio::Color StringPushButton::disabled_color() const { return data_->disabled_color; }
float StringPushButton::select_scale() const { return data_->select_scale; }
const std::u16string& StringPushButton::label() const { return data_->label; }
// Valid only until the next render that has a normal font, which frees the picture behind it.
Brio::Image* StringPushButton::current_image() const { return data_->current_image; }

}  // namespace quill::kestrel

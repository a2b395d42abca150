// The string button: properties and style, the four label images, drawing, hit tests and the
// layout editor's in-place label editing.
#include "kestrel/gui/buttons/string_button.h"

#include <algorithm>
#include <functional>
#include <type_traits>

#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "framework/graphics/memory_image.h"
#include "framework/graphics/transform2d.h"
#include "framework/host/image_host.h"
#include "kestrel/gui/controls/event_receivers.h"
#include "kestrel/gui/controls/visual_holders.h"
#include "kestrel/gui/skin/engine_value_updaters.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/text/text_spot.h"
#include "kestrel/properties/property_managers.h"
#include "platform/window/clipboard.h"
#include "quill/properties/property_value_selecter.h"
#include "quill/properties/property_value_updater.h"
#include "quill/wide_to_narrow.h"

namespace quill::kestrel {

class StringButton::Impl {
public:
    explicit Impl(StringButton* owner) : button(owner) {}

    void render();
    void drop_images() {
        normal_image.reset();
        active_image.reset();
        selected_image.reset();
        disabled_image.reset();
        current_image = nullptr;
    }
    // A w x h image of the label in that font and colour.
    std::unique_ptr<Brio::MemoryImage> label_image(int w, int h, Brio::Font* font, const Brio::Color& color);

    std::unique_ptr<Brio::MemoryImage> normal_image;
    std::unique_ptr<Brio::MemoryImage> active_image;
    std::unique_ptr<Brio::MemoryImage> selected_image;
    std::unique_ptr<Brio::MemoryImage> disabled_image;
    // The skin's cache keeps it too; held here so a cleared cache cannot pull it away.
    std::shared_ptr<Brio::Image> back_image;
    KestrelPropertyHolder::Vector back_offset;
    Brio::Image* current_image = nullptr;
    Brio::Font* normal_font = nullptr;
    Brio::Font* active_font = nullptr;
    Brio::Font* disabled_font = nullptr;
    Brio::Color normal_color{0, 0, 0, 255};
    Brio::Color active_color{0, 0, 0, 255};
    Brio::Color disabled_color{0, 0, 0, 255};
    float select_scale = 0.95f;
    TextSpot text_spot;
    bool laid_out = false;
    bool store_size = true;
    std::shared_ptr<StringButtonFontLoader> font_loader;
    bool auto_resize = false;
    bool use_by_mask = false;
    StringButton* button;
};

namespace {

constexpr char16_t kLabelCaret = u'_';
constexpr char kDefaultButtonSound[] = "data/sounds/buttons/simple_button_%state%";

// Fonts of the main skin by id.
class ResourceFontLoader : public StringButtonFontLoader {
public:
    using StringButtonFontLoader::StringButtonFontLoader;
    Brio::Font* load_normal_font(const std::string& name) override {
        Brio::Font* font = find(name);
        button()->set_normal_font(font);
        return font;
    }
    Brio::Font* load_active_font(const std::string& name) override {
        Brio::Font* font = find(name);
        button()->set_active_font(font);
        return font;
    }
    Brio::Font* load_disabled_font(const std::string& name) override {
        Brio::Font* font = find(name);
        button()->set_disabled_font(font);
        return font;
    }

private:
    static Brio::Font* find(const std::string& name) {
        Skin* main = skin();
        return main && !name.empty() ? main->find_font(name) : nullptr;
    }
};

// The designer's choices for "align" and "auto_resize_by_content".
class HorAligmentPropertyValueSelecter : public properties::StringListPropertyValueSelecter {
public:
    int count() const override { return 3; }
    const char* item(int index) const override {
        static const char* const kNames[] = {"left", "center", "right"};
        return index >= 0 && index < 3 ? kNames[index] : nullptr;
    }
};

class BooleanPropertyValueSelecter : public properties::StringListPropertyValueSelecter {
public:
    int count() const override { return 2; }
    const char* item(int index) const override {
        static const char* const kNames[] = {"true", "false"};
        return index >= 0 && index < 2 ? kNames[index] : nullptr;
    }
};

// Without a holder or a document the getters give their default and call no updater; the
// button still takes the default then.
template <class T>
void bind_button_property(KestrelPropertyHolder* holder, const char* name, const std::string& default_text,
                          std::function<void(T)> apply) {
    if (holder && holder->node()) {
        holder->get_string(name, default_text, properties::make_property_value_updater<T>(std::move(apply)));
        return;
    }
    std::remove_cv_t<std::remove_reference_t<T>> value{};
    if (properties::ValueConversion<decltype(value)>::read(default_text, value)) apply(value);
}

// Colours default to opaque white.
void bind_button_color(KestrelPropertyHolder* holder, const char* name, std::function<void(Brio::Color)> apply) {
    const Brio::Color white(255, 255, 255, 255);
    if (holder && holder->node())
        holder->get_color(name, white, properties::make_property_value_updater<Brio::Color>(apply));
    else apply(white);
}

int application_width() {
    const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    return host ? host->GetAppWidth() : 1024;
}

// Whether the image's pixel at (x, y) is not transparent; points beyond the image miss.
bool label_pixel_hits(Brio::Image* image, int x, int y) {
    if (!image || x < 0 || y < 0 || x >= image->GetWidth() || y >= image->GetHeight()) return false;
    return image->GetPixel(x, y).mAlpha != 0;
}

}  // namespace

// The layout editor's in-place editing of the label's skin text. While an edit is open the text
// holds the marker "_" at the caret; the clean text is the text without it.
class StringButtonPropEventListener : public KestrelVisualHoldersEventListener {
public:
    explicit StringButtonPropEventListener(StringButton* button) : button_(button) {}
    void forget() { button_ = nullptr; }

    void on_selected(RectanglePropertyHolderBase* /*holder*/) override {
        if (!button_) return;
        StringButton& b = *button_;
        const std::u16string text = b.skin_text();
        const int length = static_cast<int>(text.size());
        if (b.caret_ == -1 && !b.text_key_.empty()) b.caret_ = length;
        if (b.caret_ < 0 || b.editing_) return;
        // A caret left beyond a text that changed since goes to its end.
        if (static_cast<int>(b.impl_->text_spot.text().size()) < b.caret_ || b.caret_ > length) b.caret_ = length;
        std::u16string marked = text;
        marked.insert(static_cast<std::size_t>(b.caret_), 1, kLabelCaret);
        b.editing_ = true;
        b.store_skin_text(marked);
    }

    void on_deselected(RectanglePropertyHolderBase* /*holder*/) override {
        if (button_) button_->end_edit();
    }

    void on_key_char(RectanglePropertyHolderBase* /*holder*/, char16_t character) override {
        // Backspace, Enter and the Ctrl letters arrive as keys too and are handled there.
        std::u16string text;
        if (character < 32 || ctrl_down() || !marked_text(text)) return;
        StringButton& b = *button_;
        b.undo_redo_->push(clean(text));
        text.insert(static_cast<std::size_t>(b.caret_), 1, character);
        ++b.caret_;
        b.store_skin_text(text);
    }

    void on_key_down(RectanglePropertyHolderBase* /*holder*/, int key) override {
        if (!button_) return;
        StringButton& b = *button_;
        TextSpotProp::UndoRedo& history = *b.undo_redo_;
        std::u16string text;
        if (ctrl_down() && key == kPaste) {
            // No open edit, no place to paste at.
            if (!marked_text(text)) return;
            const std::u16string pasted = platform::window::clipboard_unicode_text();
            if (pasted.empty()) return;
            history.push(clean(text));
            text.insert(static_cast<std::size_t>(b.caret_), pasted);
            b.caret_ += static_cast<int>(pasted.size());
            b.store_skin_text(text);
            return;
        }
        if (ctrl_down() && shift_down() && key == kUndo) {
            if (history.can_redo()) restore(history.redo());
            return;
        }
        if (b.caret_ < 0 || shift_down()) return;
        if (ctrl_down() && key == kUndo) {
            if (history.can_undo()) restore(history.undo());
            return;
        }
        if (!marked_text(text)) return;
        int caret = b.caret_;
        const int length = static_cast<int>(text.size());
        switch (key) {
        case kBackspace:
            if (caret < 1) return;
            history.push(clean(text));
            if (caret > 1 && text[caret - 1] == u'n' && text[caret - 2] == u'\\') {
                text.erase(static_cast<std::size_t>(caret - 1), 1);
                --caret;
            }
            text.erase(static_cast<std::size_t>(caret - 1), 1);
            --caret;
            break;
        case kEnter:
            history.push(clean(text));
            text.insert(static_cast<std::size_t>(caret), 1, u'\n');
            ++caret;
            break;
        case kEnd:
            text = clean(text);
            caret = static_cast<int>(text.size());
            text.push_back(kLabelCaret);
            break;
        case kHome:
            text = clean(text);
            caret = 0;
            text.insert(0, 1, kLabelCaret);
            break;
        case kLeft:
            if (caret < 1) return;
            text = clean(text);
            caret -= caret > 1 && text[caret - 1] == u'n' && text[caret - 2] == u'\\' ? 2 : 1;
            text.insert(static_cast<std::size_t>(caret), 1, kLabelCaret);
            break;
        case kRight:
            if (caret >= length - 1) return;
            text = clean(text);
            caret +=
                caret + 1 < static_cast<int>(text.size()) && text[caret] == u'\\' && text[caret + 1] == u'n' ? 2 : 1;
            text.insert(static_cast<std::size_t>(caret), 1, kLabelCaret);
            break;
        case kDelete:
            if (caret >= length - 1) return;
            history.push(clean(text));
            if (caret + 2 < length && text[caret + 1] == u'\\' && text[caret + 2] == u'n')
                text.erase(static_cast<std::size_t>(caret + 1), 1);
            text.erase(static_cast<std::size_t>(caret + 1), 1);
            break;
        default: return;
        }
        b.caret_ = caret;
        b.store_skin_text(text);
    }

private:
    static constexpr int kBackspace = 8;
    static constexpr int kEnter = 13;
    static constexpr int kEnd = 35;
    static constexpr int kHome = 36;
    static constexpr int kLeft = 37;
    static constexpr int kRight = 39;
    static constexpr int kDelete = 46;
    static constexpr int kPaste = 86;
    static constexpr int kUndo = 90;

    // The skin text with its marker, when an edit is open and the caret stands inside the text.
    bool marked_text(std::u16string& text) const {
        if (!button_ || !button_->editing_ || button_->caret_ < 0) return false;
        text = button_->skin_text();
        return button_->caret_ < static_cast<int>(text.size());
    }

    std::u16string clean(const std::u16string& marked) const {
        std::u16string text = marked;
        text.erase(static_cast<std::size_t>(button_->caret_), 1);
        return text;
    }

    // After an undo or redo the caret stands at the end of the text.
    void restore(const std::u16string& value) {
        StringButton& b = *button_;
        b.caret_ = static_cast<int>(value.size());
        std::u16string marked = value;
        marked.push_back(kLabelCaret);
        b.editing_ = true;
        b.store_skin_text(marked);
    }

    StringButton* button_;
};

StringButton::StringButton(Control* parent, const std::string& skin_path, const std::string& style_name,
                           std::shared_ptr<StringButtonFontLoader> font_loader)
    : BasicButton(parent, skin_path),
      RectanglePropertyHolder(skin_path, kLangPropertyManagerId),
      impl_(std::make_unique<Impl>(this)),
      undo_redo_(std::make_shared<TextSpotProp::UndoRedo>()) {
    read_properties(skin_path, style_name, std::move(font_loader));
}

StringButton::StringButton(Control* parent, const std::string& skin_path, const std::u16string& text_key)
    : BasicButton(parent, skin_path),
      RectanglePropertyHolder(skin_path, kLangPropertyManagerId),
      impl_(std::make_unique<Impl>(this)),
      undo_redo_(std::make_shared<TextSpotProp::UndoRedo>()) {
    std::string style;
    if (Skin* main = skin(); main && !skin_path.empty()) style = main->value(skin_path, "button_style", std::string());
    text_key_ = wide_to_narrow(text_key);
    read_properties(skin_path, style, nullptr);
    if (!text_key_.empty()) refresh_label();
}

StringButton::~StringButton() {
    if (auto* listener = dynamic_cast<StringButtonPropEventListener*>(listener_.get())) listener->forget();
    // The marker must never stay in the skin text; the label is not drawn again.
    if (editing_) {
        std::u16string text = skin_text();
        if (caret_ >= 0 && caret_ < static_cast<int>(text.size()) && text[caret_] == kLabelCaret)
            text.erase(static_cast<std::size_t>(caret_), 1);
        if (Skin* main = skin(); main && !text_key_.empty()) main->set_string_value(text_key_, text);
    }
}

void StringButton::read_properties(const std::string& skin_path, std::string style_name,
                                   std::shared_ptr<StringButtonFontLoader> font_loader) {
    Impl& d = *impl_;
    d.font_loader = font_loader ? std::move(font_loader) : std::make_shared<ResourceFontLoader>(this);
    if (!d.font_loader->button_) d.font_loader->button_ = this;
    if (properties::property_selecters()) {
        properties::set_selecter(skin_path, "align", std::make_shared<HorAligmentPropertyValueSelecter>());
        properties::set_selecter(skin_path, "auto_resize_by_content", std::make_shared<BooleanPropertyValueSelecter>());
    }

    KestrelPropertyHolder* holder = this;
    using Vector = KestrelPropertyHolder::Vector;
    bind_button_property<const Vector&>(holder, "back_offset", point_text(d.back_offset.x, d.back_offset.y),
                                        [this](const Vector& offset) {
                                            impl_->back_offset = offset;
                                            impl_->laid_out = false;
                                        });
    bind_button_property<const Dimensions&>(holder, "dimensions", point_text(50, 50), [this](const Dimensions& size) {
        Control::set_dimensions(size);
        impl_->text_spot.set_dimensions(size);
        impl_->laid_out = false;
    });
    bind_button_property<bool>(holder, "use_by_mask", "false", [this](bool on) { impl_->use_by_mask = on; });
    bind_button_property<std::string>(holder, "align", "left", [this](std::string text) {
        if (text == "left") impl_->text_spot.set_align(0);
        else if (text == "center") impl_->text_spot.set_align(1);
        else if (text == "right") impl_->text_spot.set_align(2);
        align_text_ = text;
        impl_->laid_out = false;
    });
    bind_button_property<bool>(holder, "auto_resize_by_content", align_text_ == "center" ? "false" : "true",
                               [this](bool on) {
                                   impl_->auto_resize = on;
                                   impl_->laid_out = false;
                               });
    bind_button_property<std::string>(holder, "back_image", "", [this](std::string path) {
        Skin* main = skin();
        impl_->back_image = path.empty() || !main ? nullptr : main->get_image(path);
        impl_->laid_out = false;
    });
    bind_button_property<float>(holder, "angle", "0", [this](float angle) {
        angle_ = angle;
        impl_->laid_out = false;
    });
    if (style_name.empty()) style_name = get_string("button_style", "");
    read_style(style_name);

    Skin* main = skin();
    if (main && !skin_path.empty() && main->value_exist(skin_path, "label")) {
        impl_->text_spot.set_text(main->value(skin_path, "label", std::string()));
        impl_->laid_out = false;
        impl_->render();
    }

    if (VisualHoldersRegistry* editor = visual_holders_manager()) {
        if (can_edit_text()) {
            auto listener = std::make_shared<StringButtonPropEventListener>(this);
            if (editor->add_event_listener(this, listener)) listener_ = std::move(listener);
        }
    }
}

void StringButton::read_style(const std::string& style_name) {
    style_holder_ = style_name.empty() ? nullptr : sub_holder("button_style", style_name);
    // Without a style node every style property takes its default.
    KestrelPropertyHolder* style = style_holder_.get();
    bind_button_property<std::string>(style, "sound_path", kDefaultButtonSound,
                                      [this](std::string path) { set_sound(path); });
    bind_button_property<std::string>(style, "normal_font", "",
                                      [this](std::string name) { impl_->font_loader->load_normal_font(name); });
    bind_button_property<std::string>(style, "active_font", "",
                                      [this](std::string name) { impl_->font_loader->load_active_font(name); });
    bind_button_property<std::string>(style, "disabled_font", "",
                                      [this](std::string name) { impl_->font_loader->load_disabled_font(name); });
    bind_button_color(style, "normal_color", [this](Brio::Color color) {
        impl_->normal_color = color;
        impl_->laid_out = false;
    });
    bind_button_color(style, "active_color", [this](Brio::Color color) {
        impl_->active_color = color;
        impl_->laid_out = false;
    });
    bind_button_color(style, "disabled_color", [this](Brio::Color color) {
        impl_->disabled_color = color;
        impl_->laid_out = false;
    });
    bind_button_property<float>(style, "on_select_scale", "0.95", [this](float scale) {
        impl_->select_scale = scale;
        impl_->laid_out = false;
    });
}

std::unique_ptr<Brio::MemoryImage> StringButton::Impl::label_image(int w, int h, Brio::Font* font,
                                                                   const Brio::Color& color) {
    auto image = std::make_unique<Brio::MemoryImage>();
    image->Create(w, h);
    text_spot.set_font(font);
    text_spot.set_color(color);
    Brio::Graphics g(image.get());
    text_spot.draw(g);
    return image;
}

void StringButton::Impl::render() {
    if (!normal_font) {
        laid_out = true;
        return;
    }
    text_spot.set_font(normal_font);
    const Dimensions size = button->Control::dimensions();
    if (auto_resize) {
        text_spot.set_dimensions(Dimensions{application_width(), size.height});
        text_spot.fit();
    } else {
        // Fitted first, then the control's size, so the text is aligned inside the control.
        text_spot.fit();
        text_spot.set_dimensions(size);
    }
    const Dimensions label = text_spot.dimensions();
    drop_images();
    if (label.width > 0 && label.height > 0) {
        const int w = label.width, h = label.height;
        normal_image = label_image(w, h, normal_font, normal_color);
        active_image = label_image(w, h, active_font ? active_font : normal_font, active_color);
        disabled_image = label_image(w, h, disabled_font ? disabled_font : normal_font, disabled_color);
        text_spot.set_font(normal_font);
        selected_image = std::make_unique<Brio::MemoryImage>();
        selected_image->Create(w, h);
        {
            Brio::Graphics g(selected_image.get());
            Brio::Transform2D shrink;
            shrink.Scale(select_scale, select_scale);
            g.DrawImageTransform(active_image.get(), shrink, static_cast<float>(w) / 2, static_cast<float>(h) / 2);
        }
        current_image = normal_image.get();
        Dimensions content = label;
        if (back_image) {
            content.width = std::max(content.width, back_image->GetWidth());
            content.height = std::max(content.height, back_image->GetHeight());
        }
        if (auto_resize) {
            button->Control::set_dimensions(content);
            // Writing the size back runs the "dimensions" updater, which drops the images' flag;
            // they are up to date all the same.
            if (store_size) button->RectanglePropertyHolder::set_dimensions(content);
        }
    }
    laid_out = true;
}

void StringButton::on_draw(Brio::Graphics& g) {
    Impl& d = *impl_;
    if (!d.laid_out) d.render();
    Brio::Image* image = d.current_image;
    if (!is_enabled() && d.disabled_image) image = d.disabled_image.get();
    if (!image) return;
    if (d.back_image) g.DrawImage(d.back_image.get(), 0, 0);
    if (angle_ == 0.0f) g.DrawImage(image, d.back_offset.x, d.back_offset.y);
    else g.DrawImageRotated(image, d.back_offset.x, d.back_offset.y, angle_, d.back_offset.x, d.back_offset.y);
}

bool StringButton::hit_test(const Point& point) const {
    const Impl& d = *impl_;
    if (!d.current_image && d.back_image) return Control::hit_test(point);
    if (!Control::hit_test(point)) return false;
    if (!d.use_by_mask) return true;
    Brio::Image* mask = d.back_image ? d.back_image.get() : d.current_image;
    const Point corner = absolute_position();
    return label_pixel_hits(mask, point.x - corner.x, point.y - corner.y);
}

void StringButton::on_selected() {
    if (!impl_->laid_out) impl_->render();
    // A sound handler may destroy the button.
    ControlGuard guard(*this);
    BasicButton::on_selected();
    if (!guard.alive()) return;
    impl_->current_image = impl_->selected_image.get();
    mark_dirty();
}

void StringButton::on_deselected() {
    if (!impl_->laid_out) impl_->render();
    ControlGuard guard(*this);
    BasicButton::on_deselected();
    if (!guard.alive()) return;
    impl_->current_image = is_activated() ? impl_->active_image.get() : impl_->normal_image.get();
    mark_dirty();
}

void StringButton::on_activated() {
    if (!impl_->laid_out) impl_->render();
    // The activation handler may destroy the button.
    ControlGuard guard(*this);
    BasicButton::on_activated();
    if (!guard.alive()) return;
    impl_->current_image = is_selected() ? impl_->selected_image.get() : impl_->active_image.get();
    mark_dirty();
}

void StringButton::on_deactivated() {
    if (!impl_->laid_out) impl_->render();
    ControlGuard guard(*this);
    BasicButton::on_deactivated();
    if (!guard.alive()) return;
    impl_->current_image = impl_->normal_image.get();
    mark_dirty();
}

StringButton::Point StringButton::screen_position() { return absolute_position(); }

bool StringButton::is_editable() { return is_visible() && is_on_top_screen() && !is_multi_instance(); }

void StringButton::set_label(const std::u16string& text) {
    impl_->text_spot.set_text(text);
    impl_->laid_out = false;
    impl_->render();
}

void StringButton::render_label() { impl_->render(); }

void StringButton::set_text_key(const std::string& key) {
    // An open edit ends whatever the setting says now: the marker must not stay in the old text.
    if (editing_ && !text_key_.empty()) end_edit();
    text_key_ = key;
    refresh_label();
}

void StringButton::refresh_label() {
    Skin* main = skin();
    if (text_key_.empty() || !main) return;
    set_label(main->string_value(text_key_));
}

std::u16string StringButton::skin_text() const {
    Skin* main = skin();
    return main && !text_key_.empty() ? main->string_value(text_key_) : std::u16string();
}

void StringButton::store_skin_text(const std::u16string& text) {
    Skin* main = skin();
    if (!main || text_key_.empty()) return;
    main->set_string_value(text_key_, text);
    refresh_label();
}

void StringButton::end_edit() {
    if (!editing_) return;
    std::u16string text = skin_text();
    // Only the marker goes: a text changed under the editor keeps its characters.
    if (caret_ >= 0 && caret_ < static_cast<int>(text.size()) && text[caret_] == kLabelCaret)
        text.erase(static_cast<std::size_t>(caret_), 1);
    editing_ = false;
    store_skin_text(text);
}

void StringButton::set_normal_font(Brio::Font* font) {
    impl_->normal_font = font;
    impl_->laid_out = false;
}

void StringButton::set_active_font(Brio::Font* font) {
    impl_->active_font = font;
    impl_->laid_out = false;
}

void StringButton::set_disabled_font(Brio::Font* font) {
    impl_->disabled_font = font;
    impl_->laid_out = false;
}

void StringButton::set_store_size(bool store) { impl_->store_size = store; }

Brio::Image* StringButton::current_image() const { return impl_->current_image; }
Brio::Image* StringButton::normal_image() const { return impl_->normal_image.get(); }
Brio::Image* StringButton::active_image() const { return impl_->active_image.get(); }
Brio::Image* StringButton::selected_image() const { return impl_->selected_image.get(); }
Brio::Image* StringButton::disabled_image() const { return impl_->disabled_image.get(); }
Brio::Image* StringButton::back_image() const { return impl_->back_image.get(); }
TextSpot& StringButton::text_spot() const { return impl_->text_spot; }
bool StringButton::auto_resize() const { return impl_->auto_resize; }
bool StringButton::use_by_mask() const { return impl_->use_by_mask; }

}  // namespace quill::kestrel

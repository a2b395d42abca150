// Property-bound text spots: binding, the typewriter, the text under the key, and the designer's
// in-place editor.
#include "kestrel/gui/text/text_spot_prop.h"

#include <algorithm>

#include "framework/fonts/image_font.h"
#include "kestrel/config/config.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/controls/visual_holders.h"
#include "kestrel/gui/skin/engine_value_updaters.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "platform/window/clipboard.h"
#include "quill/properties/property_value_selecter.h"

namespace quill::kestrel {

namespace {

constexpr char16_t kEditCaret = u'_';
constexpr int kEditBackspace = 8;
constexpr int kEditEnter = 13;
constexpr int kEditEnd = 35;
constexpr int kEditHome = 36;
constexpr int kEditLeft = 37;
constexpr int kEditRight = 39;
constexpr int kEditDelete = 46;
constexpr int kEditPaste = 86;
constexpr int kEditUndo = 90;

std::shared_ptr<properties::PropertyValueSelecter>& text_spot_font_selecter() {
    static std::shared_ptr<properties::PropertyValueSelecter> selecter;
    return selecter;
}

// Whether a font file name stays inside the data folder: relative, with no ".." step.
bool font_name_inside_data(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find(':') != std::string::npos) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

// Skin fonts first, then a bitmap font file, of which the last one loaded is kept alive.
class UniversalFontLoader : public TextSpotProp::FontLoader {
public:
    Brio::Font* load_font(const std::string& name) override {
        Skin* main = skin();
        if (!main) return nullptr;
        if (Brio::Font* font = main->find_font(name)) return font;
        if (!font_name_inside_data(name)) return nullptr;
        std::shared_ptr<Brio::ImageFont> loaded = main->image_font(name);
        if (!loaded) return nullptr;
        kept_font_ = std::move(loaded);
        return kept_font_.get();
    }

private:
    std::shared_ptr<Brio::Font> kept_font_;
};

// The three names of an alignment for the designer's chooser.
class TextSpotAlignmentSelecter : public properties::StringListPropertyValueSelecter {
public:
    TextSpotAlignmentSelecter(const char* first, const char* second, const char* third)
        : names_{first, second, third} {}
    int count() const override { return 3; }
    const char* item(int index) const override { return index >= 0 && index < 3 ? names_[index] : nullptr; }

private:
    const char* names_[3];
};

class RectHorAligmentPropertyValueSelecter : public TextSpotAlignmentSelecter {
public:
    RectHorAligmentPropertyValueSelecter() : TextSpotAlignmentSelecter("left", "center", "right") {}
};

class RectVerAligmentPropertyValueSelecter : public TextSpotAlignmentSelecter {
public:
    RectVerAligmentPropertyValueSelecter() : TextSpotAlignmentSelecter("top", "center", "bottom") {}
};

int text_spot_choice(const std::string& text, const char* first, const char* second, const char* third) {
    if (text == first) return 0;
    if (text == second) return 1;
    if (text == third) return 2;
    return -1;
}

// The designer's caret editing of the string under the key. While the caret shows, the stored
// string holds one caret character at `caret`; the clean text is the string without it.
class TextSpotPropEventListener : public KestrelVisualHoldersEventListener {
public:
    explicit TextSpotPropEventListener(TextSpotProp* prop) : prop_(prop) {}
    void forget() { prop_ = nullptr; }

    void on_selected(RectanglePropertyHolderBase* /*holder*/) override {
        if (!prop_) return;
        const std::u16string stored = prop_->stored_text();
        if (prop_->caret() == -1 && !prop_->text_key().empty()) prop_->set_caret(static_cast<int>(stored.size()));
        if (prop_->caret() < 0 || prop_->caret_shown()) return;
        // A caret beyond the text (changed under the editor) goes to its end.
        if (static_cast<int>(prop_->text_spot()->text().size()) < prop_->caret() ||
            prop_->caret() > static_cast<int>(stored.size()))
            prop_->set_caret(static_cast<int>(stored.size()));
        std::u16string text = stored;
        text.insert(static_cast<std::size_t>(prop_->caret()), 1, kEditCaret);
        prop_->store_text(text);
        prop_->set_caret_shown(true);
    }

    void on_deselected(RectanglePropertyHolderBase* /*holder*/) override {
        if (!prop_ || prop_->caret() < 0) return;
        std::u16string text = prop_->stored_text();
        if (prop_->caret_shown() && prop_->caret() < static_cast<int>(text.size()))
            text.erase(static_cast<std::size_t>(prop_->caret()), 1);
        prop_->set_caret(-1);
        prop_->store_text(text);
        prop_->set_caret_shown(false);
    }

    void on_key_char(RectanglePropertyHolderBase* /*holder*/, char16_t character) override {
        // Control characters (backspace, enter, Ctrl+letters) are keys, handled on key down.
        if (!prop_ || !editable() || character < 32 || ctrl_down()) return;
        std::u16string text = prop_->stored_text();
        prop_->undo_redo()->push(clean(text));
        text.insert(static_cast<std::size_t>(prop_->caret()), 1, character);
        prop_->set_caret(prop_->caret() + 1);
        prop_->store_text(text);
    }

    void on_key_down(RectanglePropertyHolderBase* /*holder*/, int key) override {
        if (!prop_) return;
        TextSpotProp::UndoRedo& history = *prop_->undo_redo();
        if (ctrl_down() && key == kEditPaste) {
            // Without a caret there is no place to paste at.
            if (!editable()) return;
            const std::u16string pasted = platform::window::clipboard_unicode_text();
            if (pasted.empty()) return;
            std::u16string text = prop_->stored_text();
            history.push(clean(text));
            text.insert(static_cast<std::size_t>(prop_->caret()), pasted);
            prop_->set_caret(prop_->caret() + static_cast<int>(pasted.size()));
            prop_->store_text(text);
            return;
        }
        if (ctrl_down() && shift_down() && key == kEditUndo) {
            if (history.can_redo()) restore(history.redo());
            return;
        }
        if (!editable() || shift_down()) return;
        if (ctrl_down() && key == kEditUndo) {
            if (history.can_undo()) restore(history.undo());
            return;
        }
        std::u16string text = prop_->stored_text();
        int caret = prop_->caret();
        const int length = static_cast<int>(text.size());
        switch (key) {
        case kEditBackspace:
            if (caret < 1) return;
            history.push(clean(text));
            if (length >= 3 && text[caret - 1] == u'n' && caret > 1 && text[caret - 2] == u'\\') {
                text.erase(static_cast<std::size_t>(caret - 1), 1);
                --caret;
            }
            text.erase(static_cast<std::size_t>(caret - 1), 1);
            --caret;
            break;
        case kEditEnter:
            history.push(clean(text));
            text.insert(static_cast<std::size_t>(caret), 1, u'\n');
            ++caret;
            break;
        case kEditEnd:
            text = clean(text);
            caret = static_cast<int>(text.size());
            text.push_back(kEditCaret);
            break;
        case kEditHome:
            text = clean(text);
            text.insert(0, 1, kEditCaret);
            caret = 0;
            break;
        case kEditLeft: {
            if (caret < 1) return;
            text = clean(text);
            if (text.size() < 2 || text[caret - 1] != u'n') caret -= 1;
            else if (caret < 2) caret -= 1;
            else caret -= text[caret - 2] == u'\\' ? 2 : 1;
            text.insert(static_cast<std::size_t>(caret), 1, kEditCaret);
            break;
        }
        case kEditRight: {
            if (caret >= length - 1) return;
            text = clean(text);
            const int after = static_cast<int>(text.size()) - caret;
            if (after < 2) caret += 1;
            else if (text[caret] == u'\\') caret += text[caret + 1] == u'n' ? 2 : 1;
            else caret += 1;
            text.insert(static_cast<std::size_t>(caret), 1, kEditCaret);
            break;
        }
        case kEditDelete:
            if (caret >= length - 1) return;
            history.push(clean(text));
            if (caret + 2 < length && text[caret + 2] == u'n' && text[caret + 1] == u'\\')
                text.erase(static_cast<std::size_t>(caret + 1), 1);
            text.erase(static_cast<std::size_t>(caret + 1), 1);
            break;
        default: return;
        }
        prop_->set_caret(caret);
        prop_->store_text(text);
    }

private:
    // A caret placed inside the stored string (one that changed under the editor goes to its end).
    bool editable() {
        if (prop_->caret() < 0) return false;
        const int length = static_cast<int>(prop_->stored_text().size());
        if (prop_->caret() > length) prop_->set_caret(prop_->caret_shown() ? std::max(0, length - 1) : length);
        return true;
    }

    std::u16string clean(const std::u16string& stored) const {
        std::u16string text = stored;
        const int caret = prop_->caret();
        if (prop_->caret_shown() && caret >= 0 && caret < static_cast<int>(text.size()))
            text.erase(static_cast<std::size_t>(caret), 1);
        return text;
    }

    // After an undo or redo the caret stands at the end of the text.
    void restore(const std::u16string& value) {
        prop_->store_text(value);
        prop_->set_caret(static_cast<int>(value.size()));
        std::u16string text = value;
        text.push_back(kEditCaret);
        prop_->set_caret_shown(true);
        prop_->store_text(text);
    }

    TextSpotProp* prop_;
};

}  // namespace

bool can_edit_text() { return app_config().get("debug/@can_edit_text", false); }

void TextSpotProp::UndoRedo::push(const std::u16string& text) {
    undo_list_.push_front(text);
    redo_list_.clear();
    redo_list_.push_front(text);
}

const std::u16string& TextSpotProp::UndoRedo::undo() {
    value_ = undo_list_.front();
    redo_list_.splice(redo_list_.begin(), undo_list_, undo_list_.begin());
    return value_;
}

const std::u16string& TextSpotProp::UndoRedo::redo() {
    value_ = redo_list_.front();
    undo_list_.splice(undo_list_.begin(), redo_list_, redo_list_.begin());
    return value_;
}

TextSpotProp::TextSpotProp(Control* owner, const std::string& manager_id, const std::string& text_key,
                           const std::string& spot_holder_name, const std::string& text_holder_name)
    : TextSpotProp(owner, manager_id, nullptr, text_key, spot_holder_name, text_holder_name) {}

TextSpotProp::TextSpotProp(Control* owner, const std::string& manager_id,
                           const std::shared_ptr<FontLoader>& font_loader, const std::string& text_key,
                           const std::string& spot_holder_name, const std::string& text_holder_name)
    : text_spot_(std::make_shared<TextSpot>()), font_loader_(font_loader) {
    spot_holder_ = std::make_unique<PropertySpotHolder>(text_spot_.get(), owner, spot_holder_name, false, manager_id);
    text_holder_ = std::make_unique<KestrelPropertyHolder>(text_holder_name, manager_id);
    text_key_ = text_key;
    undo_redo_ = std::make_shared<UndoRedo>();
    bind(owner, manager_id, spot_holder_name, text_holder_name);
}

TextSpotProp::~TextSpotProp() {
    if (auto* listener = dynamic_cast<TextSpotPropEventListener*>(listener_.get())) listener->forget();
    remove_caret();
}

void TextSpotProp::bind(Control* /*owner*/, const std::string& /*manager_id*/, const std::string& spot_holder_name,
                        const std::string& text_holder_name) {
    if (!font_loader_) font_loader_ = std::make_shared<UniversalFontLoader>();
    using properties::make_property_value_updater;
    text_holder_->get_string("font", "", make_property_value_updater<std::string>([this](std::string name) {
                                 if (Brio::Font* font = font_loader_->load_font(name)) text_spot_->set_font(font);
                             }));
    text_holder_->get_color(
        "color", Brio::Color(0, 0, 0, 255),
        make_property_value_updater<Brio::Color>([this](Brio::Color color) { text_spot_->set_color(color); }));
    text_holder_->get_string("align", "left", make_property_value_updater<std::string>([this](std::string text) {
                                 // The line alignment numbers centre 1 and right 2.
                                 const int align = text_spot_choice(text, "left", "center", "right");
                                 if (align >= 0) text_spot_->set_align(align);
                             }));
    spot_holder_->get_string("rect_alignment_hor", "left",
                             make_property_value_updater<std::string>([this](std::string text) {
                                 const int align = text_spot_choice(text, "left", "center", "right");
                                 if (align >= 0) text_spot_->set_rect_alignment_hor(align);
                             }));
    spot_holder_->get_string("rect_alignment_ver", "top",
                             make_property_value_updater<std::string>([this](std::string text) {
                                 const int align = text_spot_choice(text, "top", "center", "bottom");
                                 if (align >= 0) text_spot_->set_rect_alignment_ver(align);
                             }));

    if (VisualHoldersRegistry* editor = visual_holders_manager()) {
        if (can_edit_text()) {
            auto listener = std::make_shared<TextSpotPropEventListener>(this);
            if (editor->add_event_listener(spot_holder_.get(), listener)) listener_ = std::move(listener);
        }
    }
    if (properties::property_selecters()) {
        if (text_spot_font_selecter()) properties::set_selecter(text_holder_name, "font", text_spot_font_selecter());
        properties::set_selecter(spot_holder_name, "rect_alignment_hor",
                                 std::make_shared<RectHorAligmentPropertyValueSelecter>());
        properties::set_selecter(spot_holder_name, "rect_alignment_ver",
                                 std::make_shared<RectVerAligmentPropertyValueSelecter>());
        properties::set_selecter(text_holder_name, "align", std::make_shared<RectHorAligmentPropertyValueSelecter>());
    }

    text_holder_->get_int("chars_per_time", 0, make_property_value_updater<int>([this](int count) {
                              chars_per_time_ = count;
                              appearing_ = time_appear_ != 0.0f;
                              if (appearing_) restart_appearance();
                          }));
    text_holder_->get_float("time_appear", 0.0f, make_property_value_updater<float>([this](float seconds) {
                                time_appear_ = seconds;
                                appearing_ = seconds != 0.0f;
                                if (appearing_) restart_appearance();
                            }));
    reload_text();
}

void TextSpotProp::set_font_selecter(const std::shared_ptr<properties::PropertyValueSelecter>& selecter) {
    text_spot_font_selecter() = selecter;
}

std::u16string TextSpotProp::stored_text() const {
    Skin* main = skin();
    if (!main || text_key_.empty()) return std::u16string();
    return main->string_value(text_key_);
}

void TextSpotProp::store_text(const std::u16string& text) {
    Skin* main = skin();
    if (!main || text_key_.empty()) return;
    main->set_string_value(text_key_, text);
    reload_text();
}

void TextSpotProp::remove_caret() {
    if (!caret_shown_) return;
    std::u16string text = stored_text();
    if (caret_ >= 0 && caret_ < static_cast<int>(text.size())) text.erase(static_cast<std::size_t>(caret_), 1);
    store_text(text);
    caret_shown_ = false;
}

void TextSpotProp::reload_text() {
    if (text_key_.empty()) return;
    Skin* main = skin();
    if (!main) return;
    if (!main->string_value_exists(text_key_)) main->set_string_value(text_key_, std::u16string());
    text_spot_->set_text(main->string_value(text_key_));
}

void TextSpotProp::set_text_key(const std::string& key) {
    if (key == text_key_) return;
    if (caret_shown_ && !text_key_.empty() && can_edit_text()) remove_caret();
    caret_ = -1;
    text_key_ = key;
    reload_text();
    restart_appearance();
}

void TextSpotProp::restart_appearance() {
    if (!appearing_) return;
    step_chars_ = chars_per_time_;
    elapsed_ = 0.0f;
    step_fraction_ = 0.0f;
    shown_chars_ = 0;
    text_spot_->set_appearing(step_chars_, 0.0f);
    text_spot_->set_visible_chars(0);
}

void TextSpotProp::update(float seconds) {
    if (!appearing_) return;
    if (time_appear_ < 0.0f) {
        // A negative step would never end the catching up below: show everything.
        shown_chars_ = static_cast<int>(text_spot_->text().size());
        text_spot_->set_visible_chars(shown_chars_);
        text_spot_->set_appearing(0, 0.0f);
        return;
    }
    elapsed_ += seconds;
    while (time_appear_ < elapsed_) {
        shown_chars_ += chars_per_time_;
        elapsed_ -= time_appear_;
    }
    step_fraction_ = elapsed_ / time_appear_;
    text_spot_->set_visible_chars(shown_chars_);
    text_spot_->set_appearing(step_chars_, step_fraction_);
}

bool TextSpotProp::appearance_finished() const { return shown_chars_ >= static_cast<int>(text_spot_->text().size()); }

void TextSpotProp::set_appearance(int chars_per_time, float time_appear) {
    chars_per_time_ = chars_per_time;
    time_appear_ = time_appear;
    appearing_ = time_appear != 0.0f;
}

}  // namespace quill::kestrel

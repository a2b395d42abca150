// The engine's single-line text entry: the framework's edit widget placed, coloured and given a
// font and a background image from the skin, with a text-changed notification. Every box shares
// one edit listener, which finds the box by the id the framework passes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/widgets/edit_listener.h"
#include "framework/widgets/edit_widget.h"

namespace Brio {
class Color;
class Font;
class Image;
class WidgetContainer;
}  // namespace Brio

namespace quill::kestrel {

class EditBox;

namespace impl {

// The edit listener of every edit box.
class EBListener : public Brio::EditListener {
public:
    // Enter: ignored. Screens take Enter through their own key handling, and running the entered
    // action here too could confirm twice.
    void EditWidgetText(int32_t id, const std::u16string& text) override;
    // The box's own key test; false for an id no box holds.
    bool AllowKey(int32_t id, int32_t key) override;
    bool AllowChar(int32_t id, char16_t ch) override;
    bool AllowText(int32_t id, const std::u16string& text) override;
    // Runs the box's entered action with the box's own text (the text passed is not used).
    void entered(int32_t id, const std::u16string& text);
    // The box's second and third admission tests; false for an id no box holds.
    bool allows_char(int32_t id, int32_t value);
    bool allows_value(int32_t id, int32_t value);
};

// The box holding the id, or null.
EditBox* find_edit_box(int32_t id);

}  // namespace impl

class EditBox : public Brio::EditWidget {
public:
    struct Impl {
        std::string skin_path;
        Brio::Image* background = nullptr;
        std::function<void(const std::u16string&)> entered_action;
        std::function<void()> changed_action;
        std::u16string last_text;
        Brio::WidgetContainer* parent = nullptr;
        EditBox* box = nullptr;
    };

    // Placed and styled from the main skin under skin_path, then added to the parent.
    EditBox(Brio::WidgetContainer* parent, const std::string& skin_path);
    // Added to the parent at once, unstyled.
    explicit EditBox(Brio::WidgetContainer* parent);
    // Leaves the registry and the parent.
    ~EditBox() override;
    EditBox(const EditBox&) = delete;
    EditBox& operator=(const EditBox&) = delete;

    // After the widget's update, a text that differs from the last update's calls the changed
    // action once.
    void Update() override;
    // The background image under the widget's own drawing.
    void Draw(Brio::Graphics* g) override;
    void KeyChar(char16_t ch) override;

    // Admission tests the shared listener consults; all allow here. Derived boxes narrow them.
    virtual bool accepts_key(int32_t id, int32_t key);
    virtual bool accepts_char(int32_t id, int32_t value);
    virtual bool accepts_value(int32_t id, int32_t value);

    // The box keeps its own duplicate; null leaves it without a font.
    void set_font(Brio::Font* font);
    void set_focus();
    void set_text(const std::u16string& text);
    // The widget's current text.
    const std::u16string& text() const { return Brio::EditWidget::text; }
    // -1: no limit.
    void set_max_chars(int32_t count) { maxChars = count; }
    // -1 or 0: no limit.
    void set_max_width(int32_t pixels) { maxPixels = pixels; }
    void set_background_image(Brio::Image* image) { impl_->background = image; }
    void set_background_color(const Brio::Color& color);
    void set_border_color(const Brio::Color& color);
    void set_text_color(const Brio::Color& color);
    void set_hilite_color(const Brio::Color& color);
    void set_hilite_text_color(const Brio::Color& color);
    void set_entered_action(std::function<void(const std::u16string&)> action) {
        impl_->entered_action = std::move(action);
    }
    void set_changed_action(std::function<void()> action) { impl_->changed_action = std::move(action); }
    Impl& impl() { return *impl_; }

private:
    void apply_skin();

    std::unique_ptr<Impl> impl_;
};

}  // namespace quill::kestrel

// A text push button whose label is rendered once per look into cached images, with fonts,
// colours and a press scale set by the owner or read from the skin.
#pragma once

#include <memory>
#include <string>

#include "framework/graphics/color.h"
#include "kestrel/gui/buttons/basic_button.h"

namespace Brio {
class Font;
class Image;
}  // namespace Brio

namespace quill::kestrel {

struct StringPushButton_Impl_;

// Fonts are not owned. The control always takes the size of the normal label.
class StringPushButton : public BasicButton {
public:
    // No skin; nothing rendered until a normal font is set.
    explicit StringPushButton(Control* parent);
    // Fonts, colours and scale from the skin path, the label from its "/@label".
    StringPushButton(Control* parent, const std::string& skin_path);
    // Placed at the skin path's position; fonts, colours and scale from the style path; the
    // label from the skin path's "/@label".
    StringPushButton(Control* parent, const std::string& skin_path, const std::string& style_path);
    // As above, with the label from the label path's "/@label".
    StringPushButton(Control* parent, const std::string& skin_path, const std::string& style_path,
                     const std::string& label_path);
    ~StringPushButton() override;

    bool is_solid() const override { return true; }
    // The disabled label while disabled (when there is one), else the present look's, at (0, 0).
    void on_draw(Brio::Graphics& g) override;
    void on_selected() override;
    void on_deselected() override;
    void on_activated() override;
    void on_deactivated() override;

    // Each setter renders the labels again at once. An active or disabled font that is none
    // falls back to the normal font.
    void set_normal_font(Brio::Font* font);
    void set_active_font(Brio::Font* font);
    void set_disabled_font(Brio::Font* font);
    void set_normal_color(const Brio::Color& color);
    void set_active_color(const Brio::Color& color);
    void set_disabled_color(const Brio::Color& color);
    void set_select_scale(float scale);
    void set_label(const std::u16string& label);

    Brio::Font* normal_font() const;
    Brio::Font* active_font() const;
    Brio::Font* disabled_font() const;
    Brio::Color normal_color() const;
    Brio::Color active_color() const;
    Brio::Color disabled_color() const;
    float select_scale() const;
    const std::u16string& label() const;
    // The rendered label of the present look; none before the first render.
    Brio::Image* current_image() const;

private:
    void read_skin(const std::string& style_path, const std::string& label_path);
    void render();

    std::unique_ptr<StringPushButton_Impl_> data_;
};

}  // namespace quill::kestrel

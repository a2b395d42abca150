// A button whose face is a text label, optionally over a back image: its look and layout come
// from a node of the language document and a style node it names; the label is drawn into one
// cached image per look and can be edited in place in the layout editor.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kestrel/gui/buttons/basic_button.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/text/text_spot_prop.h"

namespace Brio {
class Font;
class Image;
}  // namespace Brio

namespace quill::kestrel {

class KestrelVisualHoldersEventListener;
class StringButton;
class TextSpot;

// Turns the style's font names into fonts and hands them to the button.
class StringButtonFontLoader {
public:
    // A loader made without its button serves the button it is given to.
    explicit StringButtonFontLoader(StringButton* button) : button_(button) {}
    virtual ~StringButtonFontLoader() = default;
    // Each loads the named font, stores it in the button (none when the name resolves to
    // nothing) and returns it.
    virtual Brio::Font* load_normal_font(const std::string& name) = 0;
    virtual Brio::Font* load_active_font(const std::string& name) = 0;
    virtual Brio::Font* load_disabled_font(const std::string& name) = 0;

protected:
    StringButton* button() const { return button_; }

private:
    friend class StringButton;

    StringButton* button_;
};

class StringButton : public BasicButton, public RectanglePropertyHolder {
public:
    // Both bases name a rectangle; the button's own is the control's.
    using Point = Control::Point;
    using Dimensions = Control::Dimensions;
    using Control::dimensions;
    using Control::name;
    using Control::position;
    using Control::set_dimensions;
    using Control::set_position;

    // The style's node is named by the node's "button_style" property, which defaults to
    // `style_name` (and is read only when the name is empty). An empty loader takes fonts from
    // the skin.
    StringButton(Control* parent, const std::string& skin_path, const std::string& style_name,
                 std::shared_ptr<StringButtonFontLoader> font_loader = nullptr);
    // The style is the skin's "button_style" at the skin path; the label is the skin text under
    // the key (windows-1251 path) when the key is not empty.
    StringButton(Control* parent, const std::string& skin_path, const std::u16string& text_key);
    // Takes an open edit's caret out of the skin text.
    ~StringButton() override;

    // Label images are made when missing; with no image nothing is drawn, back image included.
    void on_draw(Brio::Graphics& g) override;
    // Inside the rectangle; with "use_by_mask", over a non-transparent pixel of the back image
    // (or of the current label image when there is no back image).
    bool hit_test(const Point& point) const override;
    void on_selected() override;
    void on_deselected() override;
    void on_activated() override;
    void on_deactivated() override;

    // The layout editor sees the control where it is on screen, and only while it is visible,
    // on the top screen and not one of many instances.
    Point screen_position() override;
    bool is_editable() override;

    // Label texts are rendered at once.
    void set_label(const std::u16string& text);
    void render_label();
    // Ends an open edit of the old key first.
    void set_text_key(const std::string& key);
    // The skin text under the key becomes the label; nothing for an empty key.
    void refresh_label();
    const std::string& text_key() const { return text_key_; }

    // For font loaders: store the font and drop the label images.
    void set_normal_font(Brio::Font* font);
    void set_active_font(Brio::Font* font);
    void set_disabled_font(Brio::Font* font);

    // Whether the size written back into "dimensions" follows an automatic resize.
    void set_store_size(bool store);

    // Looks, for owners and tests. The current image is one of the four label images.
    Brio::Image* current_image() const;
    Brio::Image* normal_image() const;
    Brio::Image* active_image() const;
    Brio::Image* selected_image() const;
    Brio::Image* disabled_image() const;
    Brio::Image* back_image() const;
    TextSpot& text_spot() const;
    const std::string& align_text() const { return align_text_; }
    float angle() const { return angle_; }
    bool auto_resize() const;
    bool use_by_mask() const;

    // The label editor's state.
    std::int32_t caret() const { return caret_; }
    bool editing() const { return editing_; }
    const std::shared_ptr<TextSpotProp::UndoRedo>& undo_redo() const { return undo_redo_; }
    // The editor registered with the layout editor, or null.
    const std::shared_ptr<KestrelVisualHoldersEventListener>& event_listener() const { return listener_; }

    class Impl;

private:
    friend class StringButtonPropEventListener;

    void read_properties(const std::string& skin_path, std::string style_name,
                         std::shared_ptr<StringButtonFontLoader> font_loader);
    void read_style(const std::string& style_name);
    // The skin text under the key, and writing it back (then shown).
    std::u16string skin_text() const;
    void store_skin_text(const std::u16string& text);
    // Removes the caret marker from the skin text when an edit is open.
    void end_edit();

    std::unique_ptr<Impl> impl_;
    std::string align_text_;
    float angle_ = 0.0f;
    std::string text_key_;
    std::int32_t caret_ = -1;
    bool editing_ = false;
    std::shared_ptr<TextSpotProp::UndoRedo> undo_redo_;
    // Kept so the style's updaters live as long as the button.
    std::shared_ptr<KestrelPropertyHolder> style_holder_;
    std::shared_ptr<KestrelVisualHoldersEventListener> listener_;
};

}  // namespace quill::kestrel

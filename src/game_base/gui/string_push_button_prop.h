// A text push button whose look comes from a style node and whose text and place come from its
// own node, every value bound so that a designer's edit applies at once. The button is centred
// in the rectangle of its node.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <string>

#include "kestrel/gui/buttons/string_push_button.h"
#include "kestrel/gui/controls/control.h"

namespace Brio {
class Font;
}

namespace quill::kestrel {
class ControlPropertyHolder;
class KestrelPropertyHolder;
}  // namespace quill::kestrel

namespace quill::kestrel_game::gui {

class StringPushButtonProp : public kestrel::StringPushButton {
public:
    // Turns the style's font names into fonts; none when a name resolves to nothing.
    class FontLoader {
    public:
        virtual ~FontLoader() = default;
        virtual Brio::Font* load_font(const std::string& name) = 0;
    };

    // The button and its frame are added to the parent. The node lives in the manager of that
    // id; its "button_style" names the style node, looked up in the language document. A node
    // without a style keeps the button's own fonts, colours and silence.
    StringPushButtonProp(kestrel::Control* parent, const std::string& node_name, const std::string& manager_id);
    ~StringPushButtonProp() override;

    // Stores the name and sets the loader's font for it (none without a loader); the normal
    // font re-centres the button, the others do not move it.
    void set_normal_font_name(const std::string& name);
    void set_active_font_name(const std::string& name);
    void set_disabled_font_name(const std::string& name);
    // Applies the three stored names again: normal, active, disabled.
    void set_font_loader(boost::shared_ptr<FontLoader> loader);
    // Centres the button in the frame (integer halves).
    void recentre();

    kestrel::StringPushButton& button() { return *this; }
    // The control that carries the node's position and dimensions.
    kestrel::Control& frame() { return frame_; }
    const std::string& normal_font_name() const { return normal_font_name_; }
    const std::string& active_font_name() const { return active_font_name_; }
    const std::string& disabled_font_name() const { return disabled_font_name_; }

private:
    Brio::Font* font_of(const std::string& name) const;
    void bind_style();
    void bind_node();

    boost::shared_ptr<FontLoader> font_loader_;
    std::string normal_font_name_;
    std::string active_font_name_;
    std::string disabled_font_name_;
    kestrel::Control frame_;
    std::unique_ptr<kestrel::ControlPropertyHolder> frame_holder_;
    std::unique_ptr<kestrel::KestrelPropertyHolder> holder_;
    std::shared_ptr<kestrel::KestrelPropertyHolder> style_;
};

}  // namespace quill::kestrel_game::gui

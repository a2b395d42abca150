// A text spot bound to the property documents: place, size, font, colour, alignments and the
// typewriter timing from two holders, and its text from the language string under a key.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "kestrel/gui/text/text_spot.h"

namespace Brio {
class Font;
}

namespace quill::properties {
class PropertyValueSelecter;
}

namespace quill::kestrel {

class Control;
class KestrelPropertyHolder;
class PropertySpotHolder;
class KestrelVisualHoldersEventListener;

class TextSpotProp {
public:
    // Turns the "font" property into a font; none when the name resolves to nothing.
    class FontLoader {
    public:
        virtual ~FontLoader() = default;
        virtual Brio::Font* load_font(const std::string& name) = 0;
    };

    // The designer's edit history: front = most recent.
    class UndoRedo {
    public:
        // Also empties the redo list, which then holds the same text.
        void push(const std::u16string& text);
        // Only while can_undo / can_redo.
        const std::u16string& undo();
        const std::u16string& redo();
        bool can_undo() const { return !undo_list_.empty(); }
        bool can_redo() const { return !redo_list_.empty(); }

    private:
        std::list<std::u16string> undo_list_;
        std::list<std::u16string> redo_list_;
        std::u16string value_;
    };

    // Without a loader (or with an empty one) the default loader: skin fonts, then font files
    // inside the data folder.
    TextSpotProp(Control* owner, const std::string& manager_id, const std::string& text_key,
                 const std::string& spot_holder_name, const std::string& text_holder_name);
    TextSpotProp(Control* owner, const std::string& manager_id, const std::shared_ptr<FontLoader>& font_loader,
                 const std::string& text_key, const std::string& spot_holder_name, const std::string& text_holder_name);
    // Takes the designer's caret out of the stored string.
    ~TextSpotProp();
    TextSpotProp(const TextSpotProp&) = delete;
    TextSpotProp& operator=(const TextSpotProp&) = delete;

    const std::shared_ptr<TextSpot>& text_spot() const { return text_spot_; }
    const std::string& text_key() const { return text_key_; }
    // Nothing for the same key; else the caret leaves the old string, the new text shows and
    // the typewriter starts again.
    void set_text_key(const std::string& key);
    // Shows the string under the key, creating it empty when missing.
    void reload_text();
    // Advances the typewriter; nothing while it is off.
    void update(float seconds);
    // Starts the typewriter again from no character; nothing while it is off.
    void restart_appearance();
    bool appearance_finished() const;
    // Sets the timing (on when seconds is not 0) without restarting.
    void set_appearance(int chars_per_time, float time_appear);
    int chars_per_time() const { return chars_per_time_; }
    float time_appear() const { return time_appear_; }
    int shown_chars() const { return shown_chars_; }

    int caret() const { return caret_; }
    void set_caret(int caret) { caret_ = caret; }
    bool caret_shown() const { return caret_shown_; }
    void set_caret_shown(bool shown) { caret_shown_ = shown; }
    const std::shared_ptr<UndoRedo>& undo_redo() const { return undo_redo_; }

    PropertySpotHolder* spot_holder() const { return spot_holder_.get(); }
    KestrelPropertyHolder* text_holder() const { return text_holder_.get(); }
    // The in-place editor registered with the layout editor, or null.
    const std::shared_ptr<KestrelVisualHoldersEventListener>& event_listener() const { return listener_; }

    // The chooser offered for every text spot's "font"; empty at start.
    static void set_font_selecter(const std::shared_ptr<properties::PropertyValueSelecter>& selecter);

    // The stored string under the key and writing it back (then shown), for the editor.
    std::u16string stored_text() const;
    void store_text(const std::u16string& text);

private:
    void bind(Control* owner, const std::string& manager_id, const std::string& spot_holder_name,
              const std::string& text_holder_name);
    // Removes the caret character from the stored string, when it stands there.
    void remove_caret();

    std::shared_ptr<TextSpot> text_spot_;
    std::shared_ptr<FontLoader> font_loader_;
    std::unique_ptr<PropertySpotHolder> spot_holder_;
    std::unique_ptr<KestrelPropertyHolder> text_holder_;
    std::string text_key_;
    int caret_ = -1;
    bool caret_shown_ = false;
    std::shared_ptr<UndoRedo> undo_redo_;
    int chars_per_time_ = 0;
    float time_appear_ = 0.0f;
    bool appearing_ = false;
    int shown_chars_ = 0;
    int step_chars_ = 0;
    float step_fraction_ = 0.0f;
    float elapsed_ = 0.0f;
    std::shared_ptr<KestrelVisualHoldersEventListener> listener_;
};

// "debug/@can_edit_text": whether text spots may be edited in place.
bool can_edit_text();

}  // namespace quill::kestrel

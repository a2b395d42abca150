// The designer's editor of a wave group's "bugs" list: a full-window screen holding the pest
// editor, pushed while the property window edits the property.
#pragma once

#include <memory>
#include <string>

#include "quill/properties/property_value_selecter.h"

namespace quill::kestrel {
class BasicScreen;
class ScreenSystem;
}  // namespace quill::kestrel

namespace sun_vale {

class BugSelectControl;

class BugsPropertyValueSelecter : public quill::properties::CustomPropertyValueSelecter {
public:
    // `location`: the key of the location's palette list in the editor document. Without a
    // screen system the application's is used.
    explicit BugsPropertyValueSelecter(const std::string& location, quill::kestrel::ScreenSystem* screens = nullptr);
    ~BugsPropertyValueSelecter() override;

    // Pushes a screen holding a new editor of the value over the game, gives it the keyboard and
    // shows the standard cursor. Nothing without a screen system.
    void begin_select(const std::string& current) override;
    // Pops the screen when it is on top and restores the cursor switch.
    void end_select() override;
    // Apply was pressed.
    bool has_result() override;
    std::string result() override;
    // Gives the keyboard back to the game window first; true after Cancel or Escape, or
    // without an editor.
    bool cancelled() override;

    BugSelectControl* control() const { return control_.get(); }
    quill::kestrel::BasicScreen* screen() const { return screen_.get(); }
    const std::string& location() const { return location_; }

private:
    quill::kestrel::ScreenSystem* screen_system() const;
    // Destroys the screen of an ended edit once the screen system let it go.
    void drop_retired_screen(bool always);

    std::shared_ptr<BugSelectControl> control_;
    std::unique_ptr<quill::kestrel::BasicScreen> screen_;
    std::unique_ptr<quill::kestrel::BasicScreen> retired_;
    bool saved_custom_cursors_ = true;
    std::string location_;
    quill::kestrel::ScreenSystem* screens_;
};

}  // namespace sun_vale

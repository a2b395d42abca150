// What an edit widget offers its changes to: Enter, keys, characters and the resulting text.
#pragma once

#include <cstdint>
#include <string>

namespace Brio {

// Allows everything and ignores Enter by default.
class EditListener {
public:
    // Enter was pressed; text is the current text.
    virtual void EditWidgetText(int32_t /*id*/, const std::u16string& /*text*/) {}
    // A key that does not type a letter; false drops it.
    virtual bool AllowKey(int32_t /*id*/, int32_t /*keyCode*/) { return true; }
    // A character about to be typed or pasted; false drops it.
    virtual bool AllowChar(int32_t /*id*/, char16_t /*ch*/) { return true; }
    // The text a key would leave; false undoes the key entirely.
    virtual bool AllowText(int32_t /*id*/, const std::u16string& /*text*/) { return true; }

protected:
    ~EditListener() = default;
};

}  // namespace Brio

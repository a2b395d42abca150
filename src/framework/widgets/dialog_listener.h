// What a dialog reports its button presses and clicks to (the application by default).
#pragma once

#include <cstdint>

namespace Brio {

class DialogListener {
public:
    virtual void DialogButtonPressed(int32_t /*dialogId*/, int32_t /*buttonId*/) {}
    virtual void DialogButtonClicked(int32_t /*dialogId*/, int32_t /*buttonId*/) {}

protected:
    ~DialogListener() = default;
};

}  // namespace Brio

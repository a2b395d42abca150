// A dialog's button: a push button drawn over a nine-part frame image or a sheet of them.
#pragma once

#include <cstdint>

#include "framework/widgets/button_widget.h"

namespace Brio {

// Without a frame image it draws as a plain push button.
class DialogButton : public ButtonWidget {
public:
    DialogButton(Image* buttonBoxImage, int32_t id, ButtonListener* listener);

    void Draw(Graphics* g) override;

    Image* buttonBoxImage;
    // Shift of the face while pressed.
    int32_t translateX = 1;
    int32_t translateY = 1;
    int32_t textOffsetX = 0;
    int32_t textOffsetY = 0;
};

}  // namespace Brio

// The base of the farm game's screens: a named engine screen whose root control fades in and out
// over 0.35 s unless the fade is taken away.
#pragma once

#include <string>

#include "kestrel/gui/screens/basic_screen.h"

namespace sun_vale {

class SVBasicScreen : public quill::kestrel::BasicScreen {
public:
    static constexpr float kFadeSeconds = 0.35f;

    // The root starts hidden, with its fade; nothing shows until the screen is shown.
    SVBasicScreen(quill::kestrel::ScreenSystem& system, const std::string& skin_path, const std::string& name);
    ~SVBasicScreen() override;

    // True takes the fade away and shows the root at once; false only records the switch (a fade
    // once removed is not put back).
    void set_without_fade(bool without_fade);
    bool without_fade() const { return without_fade_; }

private:
    bool without_fade_ = false;
};

}  // namespace sun_vale

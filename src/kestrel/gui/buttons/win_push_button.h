// A push button drawn as a plain bevelled system button with a centred caption: needs no art.
#pragma once

#include <string>

#include "kestrel/gui/buttons/image_buttons.h"

namespace quill::kestrel {

// The image push button's state hooks switch images that this button never draws.
class WinPushButton : public ImagePushButton {
public:
    WinPushButton();
    ~WinPushButton() override;

    // The bevelled face in the control's rectangle, the caption centred in one shared system
    // font; held down, the face sinks and the caption moves one pixel right and down.
    void on_draw(Brio::Graphics& g) override;

    // 8-bit text in the ANSI code page.
    void set_caption(const std::string& caption) { caption_ = caption; }
    const std::string& caption() const { return caption_; }

private:
    std::string caption_;
};

}  // namespace quill::kestrel

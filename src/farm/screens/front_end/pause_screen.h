// The pause over a farm game: the game screen pushes it while the application's pause request is
// set (the window lost the focus). It grows out of the window's centre, and a mouse button release
// or the space key clears the request and shrinks it away again.
#pragma once

#include <memory>

#include "farm/base/sv_resource_manager.h"
#include "farm/screens/from_point_push_screen_effect.h"
#include "farm/screens/sv_basic_screen.h"
#include "kestrel/gui/controls/basic_static.h"
#include "kestrel/gui/controls/control.h"

namespace sun_vale {

class GuiHost;
class StaticTextSpotPropFarm;

class PauseScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "pause_screen";
    static constexpr char kPath[] = "root/pause_screen";
    static constexpr float kEffectSeconds = 0.25f;
    static constexpr int kSpaceKey = 32;

    // Takes every key press and button release, answering each unhandled.
    class InputHandler : public quill::kestrel::Control {
    public:
        InputHandler(quill::kestrel::Control* parent, GuiHost* host, PauseScreen* screen);
        ~InputHandler() override;

        quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override;
        // A release or space clears the pause request and closes the screen; nothing else does.
        quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;

    private:
        GuiHost* host_;
        PauseScreen* screen_;
    };

    explicit PauseScreen(GuiHost* host);
    ~PauseScreen() override;

    // Growing, and shrinking before the pop.
    quill::kestrel::ScreenEffect* create_show_effect() override;
    quill::kestrel::ScreenEffect* create_hide_effect() override;

    // Once: a second release while it shrinks changes nothing.
    void resume_game();
    bool closing() const { return closing_; }

    InputHandler& input_handler() const { return *input_handler_; }
    FromPointPushScreenEffect& pause_effect() { return pause_effect_; }
    quill::kestrel::StaticImage& pause_image() { return pause_image_; }
    StaticTextSpotPropFarm& pause_text() const { return *pause_text_; }

private:
    GuiHost* host_;
    std::shared_ptr<InputHandler> input_handler_;
    FromPointPushScreenEffect pause_effect_;
    quill::kestrel::StaticImage pause_image_;
    std::shared_ptr<StaticTextSpotPropFarm> pause_text_;
    ImageHandle pause_picture_;
    bool closing_ = false;
};

}  // namespace sun_vale

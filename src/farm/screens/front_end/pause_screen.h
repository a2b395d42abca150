// The pause screen over the farm game, in its least form: a release of the mouse button or the
// space key clears the application's pause request and closes it.
#pragma once

#include <memory>

#include "farm/screens/sv_basic_screen.h"
#include "kestrel/gui/controls/control.h"

namespace sun_vale {

class App;

class PauseScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "pause_screen";

    // Sees the releases and key presses; never keeps them from other receivers.
    class InputHandler : public quill::kestrel::Control {
    public:
        InputHandler(quill::kestrel::Control* parent, App* app, PauseScreen* screen);
        quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override;
        quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;

    private:
        App* app_;
        PauseScreen* screen_;
    };

    explicit PauseScreen(App* app);
    ~PauseScreen() override;

private:
    std::shared_ptr<InputHandler> input_handler_;
};

}  // namespace sun_vale

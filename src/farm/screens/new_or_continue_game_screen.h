// The question, when a mode with an autosave is chosen, whether to start anew, continue or go
// back. Its buttons, text and load screen come with the front end; the answer's road stands now.
#pragma once

#include <functional>
#include <string>

#include "farm/screens/sv_basic_screen.h"

namespace sun_vale {

class GameSession;

class NewOrContinueGameScreen : public SVBasicScreen {
public:
    enum Result : int { new_game = 0, continue_game = 1, cancel = 2, none = 3 };
    using Handler = std::function<void(Result)>;

    // The championship is empty for the career.
    NewOrContinueGameScreen(GameSession& session, Handler handler, const std::string& mode,
                            const std::string& championship);
    ~NewOrContinueGameScreen() override;

    // What the buttons answer; reported at the next step.
    void set_result(Result result) { result_ = result; }
    Result result() const { return result_; }
    // Once answered: pops itself, then reports the answer once.
    void calculate(float seconds) override;
    void on_escape() override { result_ = cancel; }

    GameSession& session() const { return *session_; }
    const std::string& mode() const { return mode_; }
    const std::string& championship() const { return championship_; }

private:
    GameSession* session_;
    Result result_ = none;
    Handler handler_;
    std::string mode_;
    std::string championship_;
};

}  // namespace sun_vale

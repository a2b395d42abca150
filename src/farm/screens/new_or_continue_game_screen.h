// The question, when a mode with an autosave is chosen, whether to start anew, continue, load
// another save or go back. A new game is confirmed first, since it replaces the autosave; the
// answer is reported once through the handler after the screen queued its pop.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "farm/hud/screen_back_ground_control.h"
#include "farm/hud/sv_string_button.h"
#include "farm/screens/sv_basic_screen.h"

namespace sun_vale {

class GuiHost;
class LoadGameScreen;
class MessageScreen;
class StaticTextSpotPropFarm;

class NewOrContinueGameScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "new_or_continue_game_screen";
    static constexpr char kPath[] = "root/new_or_continue_game";

    enum Result : int { new_game = 0, continue_game = 1, cancel = 2, none = 3 };
    using Handler = std::function<void(Result)>;
    enum ButtonIndex { new_game_button, continue_button, load_button, return_button, button_count };

    // The championship is empty for the career.
    NewOrContinueGameScreen(GuiHost& session, Handler handler, const std::string& mode,
                            const std::string& championship);
    ~NewOrContinueGameScreen() override;

    // What the buttons answer; reported at the next step.
    void set_result(Result result) { result_ = result; }
    Result result() const { return result_; }
    // Once answered: pops itself, then reports the answer once.
    void calculate(float seconds) override;
    void on_escape() override { result_ = cancel; }
    // The question and the load screen go; a confirmed new game is reported.
    void on_focus_gained() override;

    void on_new_game();
    void on_load();

    GuiHost& session() const { return *session_; }
    const std::string& mode() const { return mode_; }
    const std::string& championship() const { return championship_; }
    SVStringButton& button(ButtonIndex index) const { return *buttons_[index]; }
    StaticTextSpotPropFarm& text() const { return *text_; }
    MessageScreen* question() const { return question_.get(); }
    LoadGameScreen* load_screen() const { return load_screen_.get(); }

private:
    // Pops, then calls the handler from a copy: the handler may replace this screen.
    void report(Result result);

    GuiHost* session_;
    ScreenBackGroundControl background_;
    Result result_ = none;
    Handler handler_;
    std::array<std::shared_ptr<SVStringButton>, button_count> buttons_;
    std::string mode_;
    std::string championship_;
    std::shared_ptr<StaticTextSpotPropFarm> text_;
    std::unique_ptr<MessageScreen> question_;
    bool confirmed_ = false;
    std::unique_ptr<LoadGameScreen> load_screen_;
};

}  // namespace sun_vale

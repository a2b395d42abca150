// The modal screen that presents a reward picture with an OK button ("root/screens/result_screen").
// The least the bouquets shop asks: it knows its picture and closes on Escape or Enter; its
// picture and button come with the result screens.
#pragma once

#include <string>

#include "farm/screens/sv_basic_screen.h"

namespace sun_vale {

class GameSession;

class ResultScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "result_screen";

    ResultScreen(GameSession* session, const std::string& picture, bool flag, const std::string& folder);
    ~ResultScreen() override;

    void on_escape() override;
    void on_enter() override { on_escape(); }

    const std::string& picture() const { return picture_; }
    const std::string& folder() const { return folder_; }
    bool flag() const { return flag_; }

private:
    GameSession* session_;
    std::string picture_;
    bool flag_;
    std::string folder_;
};

}  // namespace sun_vale

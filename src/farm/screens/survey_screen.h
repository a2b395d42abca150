// The farewell screen of survey mode: it plays the menu music, and any key, click, Escape or
// Enter empties the screen stack, which lets the program end. Its animation comes with the front end.
#pragma once

#include "farm/screens/sv_basic_screen.h"

namespace sun_vale {

class App;
class FarmScreenSystem;

class SurveyScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "survey_screen";

    SurveyScreen(FarmScreenSystem& system, App* app);
    ~SurveyScreen() override;

    void on_escape() override;
    void on_enter() override;
    void on_click() override;

private:
    App* app_;
};

}  // namespace sun_vale

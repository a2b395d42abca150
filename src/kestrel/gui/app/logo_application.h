// A small engine application that shows logo images one after another and ends when they are
// over or a click or key cut them short: what the program shows before the game's start-up.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kestrel/gui/app/app.h"

namespace quill::kestrel {

class LogoFaderScreen;

class LogoApplication : public App {
public:
    // Images that do not load are left out.
    explicit LogoApplication(std::vector<std::string> logo_paths);
    ~LogoApplication() override;

    bool is_finished() override { return finished_; }
    ScreenSystem* init_screen_system() override;

    // Initialises, runs the loop until the logos are over and answers the exit code (0).
    int run();
    LogoFaderScreen* logo_screen() const { return logos_.get(); }

private:
    std::vector<std::string> logo_paths_;
    std::unique_ptr<ScreenSystem> screens_;
    std::unique_ptr<LogoFaderScreen> logos_;
    bool finished_ = false;
};

}  // namespace quill::kestrel

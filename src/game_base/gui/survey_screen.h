// The survey picture shown when the player closes the game in survey mode: all screens leave,
// the picture stays five seconds or until a click, then the empty stack ends the program.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <string>

#include "kestrel/gui/screens/basic_screen.h"

namespace Brio {
class Image;
}

namespace quill::kestrel_game::gui {

class GameScreenSystem;

class SurveyScreen : public kestrel::BasicScreen {
public:
    // The root takes the image's size.
    SurveyScreen(GameScreenSystem& system, boost::shared_ptr<Brio::Image> image);
    ~SurveyScreen() override;

    // Counts the time down by the system's step; at 0 or below pops the top screen, every step.
    void calculate(float seconds) override;
    void draw(Brio::Graphics& g) override;

    float time_left() const { return time_left_; }
    const boost::shared_ptr<Brio::Image>& image() const { return image_; }

private:
    GameScreenSystem* system_;
    float time_left_ = 5.0f;
    boost::shared_ptr<Brio::Image> image_;
    std::shared_ptr<kestrel::Control> input_handler_;
};

// The survey mode switch, off until set.
void set_survey_mode(bool on);
bool survey_mode();
bool has_survey_screen();
// In survey mode, with no survey screen yet and an image "survey" from the game application:
// queues the pop of all its screens and the push of a new survey screen, and answers true.
bool show_survey_screen();
// Deletes the survey screen (before its screen system goes).
void release_survey_screen();
// Whether the survey screen exists and belongs to the system.
bool survey_screen_belongs_to(const GameScreenSystem& system);

// The address of a "survey.url" file's text: the value of its "URL=" line (an internet
// shortcut), else its first line that is not a section header; empty when there is none.
std::string survey_url_from_text(const std::string& text);
// Only web addresses go to the desktop's handler: "http://" or "https://" followed by something,
// with no blanks or control characters.
bool is_openable_survey_url(const std::string& url);
// Opens the address of "survey.url" with the desktop's handler; anything else is refused and
// logged. True when the handler was started.
bool open_survey_url();

}  // namespace quill::kestrel_game::gui

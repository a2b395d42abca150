// The survey screen, the survey-mode switch and the opening of the survey address.
#include "game_base/gui/survey_screen.h"

#include <cctype>
#include <sstream>
#include <utility>

#include "framework/graphics/image.h"
#include "framework/services/text_utils.h"
#include "game_base/gui/game_app.h"
#include "game_base/gui/game_screen_system.h"
#include "kestrel/graphics/app_view.h"
#include "kestrel/graphics/image_drawing.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/controls/events.h"
#include "platform/os/file.h"
#include "platform/os/process.h"
#include "quill/log/log_channel.h"
#include "quill/log/log_filter.h"

namespace quill::kestrel_game::gui {

namespace {

// Closes the survey screen on a click; wants every event so that nothing below reacts.
class SurveyInputHandler : public kestrel::Control {
public:
    explicit SurveyInputHandler(SurveyScreen* screen) : screen_(screen) {}
    kestrel::VotingResult consumes_event(const kestrel::events::Event&) override { return true; }
    kestrel::HandlingResult on_event(const kestrel::events::Event& event) override {
        // Other events are claimed as well but have no effect; only a select press pops the
        // screen.
        if (dynamic_cast<const kestrel::SelectPressEvent*>(&event)) screen_->screen_system().pop_screen();
        return false;
    }

private:
    // Not owned: the screen itself holds this handler.
    SurveyScreen* screen_;
};

bool g_survey_mode = false;
// Owned here, while the screen system gets a plain pointer. It stays set after the screen is
// popped, so show_survey_screen() answers false until release_survey_screen() has run.
std::unique_ptr<SurveyScreen> g_survey_screen;

// Made on first use and never deleted, so it can still be used while other static objects are
// being destroyed.
LogChannel& survey_log() {
    static LogChannel* channel = new LogChannel("SurveyScreen", kLogWarning, 0);
    return *channel;
}

// 65536 bytes; a file of exactly this size is still read.
constexpr std::int64_t kMaxSurveyFileBytes = 64 * 1024;

// Whether the text begins with the prefix, ignoring case.
bool survey_starts_with(const std::string& text, const std::string& prefix) {
    // A text shorter than the prefix is compared whole and simply does not match: "ur" is not
    // "URL=".
    return Brio::ToLower(text.substr(0, prefix.size())) == Brio::ToLower(prefix);
}

}  // namespace

SurveyScreen::SurveyScreen(GameScreenSystem& system, boost::shared_ptr<Brio::Image> image)
    : kestrel::BasicScreen(system, ""), system_(&system), image_(std::move(image)) {
    input_handler_ = std::make_shared<SurveyInputHandler>(this);
    if (image_) control().set_dimensions({image_->GetWidth(), image_->GetHeight()});
    // The control is handed a plain pointer; input_handler_ is what keeps the handler alive.
    control().add_child(input_handler_.get());
}

SurveyScreen::~SurveyScreen() = default;

void SurveyScreen::calculate(float seconds) {
    kestrel::BasicScreen::calculate(seconds);
    // Starting from 5, steps of half a second reach 0 on the tenth call.
    time_left_ -= seconds;
    if (time_left_ <= 0.0f) screen_system().pop_screen();
}

void SurveyScreen::draw(Brio::Graphics& g) {
    if (image_) kestrel::draw_image_with_alpha(image_.get(), &g, 0, 0, 1.0f, 0);
}

void set_survey_mode(bool on) { g_survey_mode = on; }

bool survey_mode() { return g_survey_mode; }

bool has_survey_screen() { return g_survey_screen != nullptr; }

bool show_survey_screen() {
    if (!g_survey_mode || g_survey_screen) return false;
    auto* app = dynamic_cast<App*>(Brio::ImageHost::GetProcessHost());
    if (!app || !app->screen_system()) return false;
    boost::shared_ptr<Brio::Image> image(app->GetImage("survey", true));
    // The image is fetched before any screen is popped, so without it the game's screens stay as
    // they are.
    if (!image) return false;
    GameScreenSystem& system = *app->screen_system();
    system.pop_all_screens();
    g_survey_screen = std::make_unique<SurveyScreen>(system, std::move(image));
    system.push_screen(g_survey_screen.get());
    // The survey screen is the system's screen: it must not outlive it.
    system.add_teardown([&system] {
        // By teardown the survey screen may be gone or belong to another system, so ownership is
        // checked before it is deleted.
        if (survey_screen_belongs_to(system)) release_survey_screen();
    });
    return true;
}

void release_survey_screen() { g_survey_screen.reset(); }

bool survey_screen_belongs_to(const GameScreenSystem& system) {
    // Systems are compared by address: the question is whether it is the same object.
    return g_survey_screen && &g_survey_screen->screen_system() == &system;
}

// Lines are trimmed and read in order. For "[Section]", "first", "url=second" the answer is
// "second": a URL line wins even after a bare line, which is only remembered until the text ends.
std::string survey_url_from_text(const std::string& text) {
    std::istringstream lines(text);
    std::string line, bare;
    while (std::getline(lines, line)) {
        line = Brio::Trim(line);
        if (line.empty() || line[0] == '[' || line[0] == ';') continue;
        if (survey_starts_with(line, "URL=")) return Brio::Trim(line.substr(4));
        // A line with '=' is taken for some other key, so a bare address counts only when it has
        // no '=' in it.
        if (bare.empty() && line.find('=') == std::string::npos) bare = line;
    }
    return bare;
}

bool is_openable_survey_url(const std::string& url) {
    std::size_t scheme = 0;
    if (survey_starts_with(url, "http://")) scheme = 7;
    else if (survey_starts_with(url, "https://")) scheme = 8;
    else return false;
    // The scheme alone, 7 or 8 characters with nothing after it, is not an address.
    if (url.size() <= scheme) return false;
    for (const char c : url) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below; as
        // unsigned they pass.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 0x7F) return false;
    }
    return true;
}

bool open_survey_url() {
    platform::os::File file;
    if (!file.open("survey.url", platform::os::FileAccess::read, platform::os::FileCreation::open_existing)) {
        survey_log().open() << "The survey address file \"survey.url\" cannot be opened\n";
        return false;
    }
    const std::int64_t size = file.size();
    // The size is checked before the buffer is allocated, so neither a negative nor a huge value
    // reaches the string's constructor.
    if (size < 0 || size > kMaxSurveyFileBytes) {
        survey_log().open() << "The survey address file \"survey.url\" is unreadable or too large\n";
        return false;
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    const std::int64_t read = size ? file.read(text.data(), text.size()) : 0;
    if (read < 0) return false;
    // A read may bring fewer bytes than the size promised; the zero bytes left at the end must not
    // become part of the address.
    text.resize(static_cast<std::size_t>(read));
    const std::string url = survey_url_from_text(text);
    // A file without an address ends here too, because the empty string has no scheme.
    if (!is_openable_survey_url(url)) {
        survey_log().open() << "The survey address is refused: only http and https addresses are opened\n";
        return false;
    }
    return platform::os::shell_open(url);
}

}  // namespace quill::kestrel_game::gui

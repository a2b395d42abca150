// The how-to-play screen.
#include "farm/screens/front_end/how_to_play_screen.h"

#include "farm/base/game_config_values.h"
#include "farm/hud/gui_host.h"
#include "farm/hud/sv_universal_spot_button.h"
#include "farm/screens/farm_screen_system.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/controls/events.h"

namespace sun_vale {

namespace {

// Shows one page of instructions at a time and turns pages by the buttons or by a press on the
// window itself. The index page_ is the state the parts share: show_page stores it, hands it to
// the pages control and then refreshes label and buttons from it. Events enter through
// on_root_event, which lets the controls act first and then decides whether a press turns the page
// or closes the screen.
constexpr char kHowToPlayPath[] = "root/screens/how_to_play_screen";

std::string how_to_play_path(const char* tail) { return std::string(kHowToPlayPath) + tail; }

// Decimal digits are ASCII, so copying each char into a char16_t is already a correct conversion.
std::u16string how_to_play_decimal(int value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// A hidden button does not count as hit: on the last page a press where the next button would be
// closes the screen like a press elsewhere.
bool press_on(const quill::kestrel::Control& control, const quill::kestrel::Control::Point& point) {
    return control.is_visible() && control.hit_test(point);
}

}  // namespace

HowToPlayScreen::HowToPlayScreen(GuiHost& session)
    : SVBasicScreen(*session.screen_system(), kHowToPlayPath, kName),
      session_(&session),
      background_(&control(), kHowToPlayPath),
      title_image_(&control(), how_to_play_path("/back_title"), kLangPropertyManagerId),
      pages_(how_to_play_path("/how_to_play_control"), kDocumentId),
      back_(&control(), how_to_play_path("/back"), kCommonPropertyManagerId, std::string("root/button/back/@label")),
      next_(std::make_shared<SVUniversalSpotButton>(&background_, how_to_play_path("/next_button"),
                                                    kCommonPropertyManagerId)),
      previous_(std::make_shared<SVUniversalSpotButton>(&background_, how_to_play_path("/prev_button"),
                                                        kCommonPropertyManagerId)),
      label_(&background_, how_to_play_path("/pages_desc"), kLangPropertyManagerId) {
    control().set_dimensions(session.app_size());
    title_picture_ = common_image("data/game/window_title");
    title_image_.set_image(title_picture_.get());
    title_ = std::make_shared<StaticTextSpotPropFarm>(&title_image_, how_to_play_path("/title_text"),
                                                      "root/how_to_play/@title");
    background_.add_child(&pages_);
    // In front of the pages' controls.
    background_.add_child(previous_.get());
    background_.add_child(next_.get());
    background_.add_child(&label_);
    next_->set_flag(true);
    previous_->set_flag(true);
    next_->set_click_handler([this] { next_page(); });
    previous_->set_click_handler([this] { previous_page(); });
    back_.set_click_handler([this] { on_escape(); });
    update_buttons();
    update_label();
    // The handler replaces the root's own dispatch, so on_root_event has to call root.on_event
    // itself or the buttons would get nothing.
    control().set_event_handler([this](const quill::kestrel::events::Event& event, quill::kestrel::Control& root) {
        return on_root_event(event, root);
    });
    // Every press reaches the screen.
    control().set_event_filter([](const quill::kestrel::events::Event&, const quill::kestrel::Control&) {
        return quill::kestrel::VotingResult(true);
    });
}

// The root control belongs to the base and outlives this class's members; the handler captures
// this, so it is taken off before they go.
HowToPlayScreen::~HowToPlayScreen() {
    control().set_event_handler(nullptr);
    control().set_event_filter(nullptr);
}

std::u16string HowToPlayScreen::page_label(int page, int count) {
    return how_to_play_decimal(page + 1) + u" / " + how_to_play_decimal(count);
}

// With 5 pages, page 0 shows only next, page 4 only previous, the others both. The early return
// also covers a count of 0, where page_ + 1 != count would show the next button.
void HowToPlayScreen::update_buttons() {
    const int count = pages_.pages_count();
    if (count < 2) {
        previous_->set_visible(false);
        next_->set_visible(false);
        return;
    }
    previous_->set_visible(page_ != 0);
    next_->set_visible(page_ + 1 != count);
}

void HowToPlayScreen::update_label() { label_.set_text(page_label(page_, pages_.pages_count())); }

void HowToPlayScreen::calculate(float seconds) {
    SVBasicScreen::calculate(seconds);
    update_buttons();
}

void HowToPlayScreen::on_escape() { pop_self(*this); }

// Does not check the range; next_page and previous_page do so before they call it.
void HowToPlayScreen::show_page(int page) {
    page_ = page;
    pages_.set_page(page_);
    // Added again after set_page, in the constructor's order, to stay in front of the pages'
    // controls.
    background_.add_child(previous_.get());
    background_.add_child(next_.get());
    update_label();
    update_buttons();
}

void HowToPlayScreen::next_page() {
    if (page_ + 1 < pages_.pages_count()) show_page(page_ + 1);
}

void HowToPlayScreen::previous_page() {
    if (page_ > 0) show_page(page_ - 1);
}

quill::kestrel::HandlingResult HowToPlayScreen::on_root_event(const quill::kestrel::events::Event& event,
                                                              quill::kestrel::Control& root) {
    const quill::kestrel::HandlingResult result = root.on_event(event);
    const auto* press = dynamic_cast<const quill::kestrel::SelectPressEvent*>(&event);
    if (!press) return result;
    const quill::kestrel::Control::Point point = press->position();
    // These presses belong to the buttons' click handlers. Without this test a press on previous
    // would also turn a page forward.
    if (press_on(*previous_, point) || press_on(*next_, point) || press_on(back_, point)) return result;
    if (!root.hit_test(point)) return result;
    // The next button is visible just when another page follows, so with fewer than two pages the
    // first press closes the screen.
    if (next_->is_visible()) next_page();
    else on_escape();
    return true;
}

}  // namespace sun_vale

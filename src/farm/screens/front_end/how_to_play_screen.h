// The how-to-play pages, one at a time, in a framed window: previous and next buttons, the page
// label ("2 / 5") and a back button; a click anywhere else turns to the next page, or closes the
// screen on the last one.
#pragma once

#include <memory>
#include <string>

#include "farm/base/sv_resource_manager.h"
#include "farm/hud/screen_back_ground_control.h"
#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/hud/sv_static_text_markup.h"
#include "farm/hud/sv_string_button.h"
#include "farm/screens/how_to_play_control.h"
#include "farm/screens/sv_basic_screen.h"
#include "kestrel/gui/controls/basic_static.h"

namespace sun_vale {

class GuiHost;
class SVUniversalSpotButton;

class HowToPlayScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "how_to_play_screen";
    static constexpr char kDocumentId[] = "how_to_play";

    explicit HowToPlayScreen(GuiHost& session);
    ~HowToPlayScreen() override;

    // Then the page buttons follow the page.
    void calculate(float seconds) override;
    // Escape and the back button: popped at once.
    void on_escape() override;

    void next_page();
    void previous_page();
    // "<page + 1> / <count>".
    static std::u16string page_label(int page, int count);

    int page() const { return page_; }
    HowToPlayControl& pages() { return pages_; }
    SVStringButton& back_button() { return back_; }
    SVUniversalSpotButton& next_button() const { return *next_; }
    SVUniversalSpotButton& previous_button() const { return *previous_; }
    SVStaticTextMarkup& label() { return label_; }

private:
    void update_buttons();
    void update_label();
    void show_page(int page);
    quill::kestrel::HandlingResult on_root_event(const quill::kestrel::events::Event& event,
                                                 quill::kestrel::Control& root);

    GuiHost* session_;
    ScreenBackGroundControl background_;
    quill::kestrel::StaticImage title_image_;
    std::shared_ptr<StaticTextSpotPropFarm> title_;
    HowToPlayControl pages_;
    SVStringButton back_;
    std::shared_ptr<SVUniversalSpotButton> next_;
    std::shared_ptr<SVUniversalSpotButton> previous_;
    int page_ = 0;
    SVStaticTextMarkup label_;
    ImageHandle title_picture_;
};

}  // namespace sun_vale

// The dialog spot of kind "sv_quest_result_spot": a framed balloon showing the quest's results
// (a QuestResultControl) under a title plate, with an OK button below it. A press on the page or
// on the button asks the dialog screen for the next page.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <string>

#include "framework/graphics/color.h"
#include "game_base/dialogs/dialog_page_spot.h"
#include "kestrel/gui/spots/basic_spot.h"

namespace Brio {
class Font;
class Image;
class MemoryImage;
}  // namespace Brio

namespace quill::kestrel {
class Control;
class PropertySpotHolder;
}  // namespace quill::kestrel

namespace quill::kestrel_game::gui {
class ButtonWithSpots;
class DialogResources;
}  // namespace quill::kestrel_game::gui

namespace sun_vale {

class QuestDialogHost;

class SVQuestResultsDialogSpot : public quill::kestrel_game::gui::DialogPageSpot {
public:
    using Dimensions = quill::math::Dimensions2<int>;

    // The balloon's frame is the common document's node "tooltip_base"; the results are laid out
    // by the child node "result_control". `screen` may be null (no page to move on then).
    SVQuestResultsDialogSpot(const boost::shared_ptr<quill::kestrel_game::gui::DialogResources>& resources,
                             quill::kestrel::Control* host, const std::string& path, const std::string& manager_id,
                             QuestDialogHost* screen);
    ~SVQuestResultsDialogSpot() override;

    unsigned die_on_page() const override { return static_cast<unsigned>(die_on_page_); }
    // The rectangle of the spot's position and its "dimensions".
    bool contains(const Point& point) override;
    // Takes the press and asks for the next page.
    bool on_select_press(const Point& point) override;
    // "move_to_center" puts the balloon's pointer at the middle of the screen shifted by half the
    // balloon, choosing the sides from there.
    void on_command(const quill::kestrel_game::logic::Action& command) override;

    // Renders the balloon (frame and results, with the OK button while not fully shown).
    void render();
    // Centres the editing spot on the point and chooses the sides that keep the balloon on the
    // screen; the next draw renders with them.
    void place_at(const Point& target);
    // The spot and the button around the editing spot's centre.
    void place_balloon();

    const Dimensions& balloon_size() const { return balloon_size_; }
    const quill::kestrel::BasicSpot& editing_spot() const { return editing_spot_; }
    // The rectangle the designer moves, whose centre anchors the balloon.
    void set_anchor(const Point& position, const Dimensions& size);
    quill::kestrel_game::gui::ButtonWithSpots* ok_button() const { return ok_button_.get(); }
    bool close_requested() const { return close_request_; }
    // The title its plate shows ("Quest complete!").
    static std::u16string title();
    const boost::shared_ptr<Brio::MemoryImage>& image() const { return image_; }
    bool flip_horizontal() const { return flip_horizontal_; }
    bool flip_vertical() const { return flip_vertical_; }

protected:
    // While the close request is set, the dialog screen is asked for the next page once and the
    // request is cleared, so a spot that lives on over later pages does not skip them.
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    void request_close() { close_request_ = true; }

    boost::shared_ptr<quill::kestrel_game::gui::DialogResources> resources_;
    quill::kestrel::BasicSpot editing_spot_;
    bool common_resource_ = false;
    Dimensions dimensions_{0, 0};
    Dimensions balloon_size_{0, 0};
    std::unique_ptr<quill::kestrel::PropertySpotHolder> holder_;
    boost::shared_ptr<Brio::MemoryImage> image_;
    std::shared_ptr<quill::kestrel_game::gui::ButtonWithSpots> ok_button_;
    QuestDialogHost* dialog_screen_;
    quill::kestrel::Control* host_;
    std::string path_;
    std::string manager_id_;
    int die_on_page_ = 1;
    int min_width_ = 200;
    int max_width_ = 200;
    Point pointer_offset_;
    Point button_offset_;
    bool flip_horizontal_ = false;
    bool flip_vertical_ = false;
    std::string tooltip_base_;
    std::string title_font_name_ = "title_24pt";
    std::string title_image_name_ = "data/game/window_title";
    Brio::Color title_text_color_{255, 255, 255, 255};
    int title_y_offset_ = -95;
    bool close_request_ = false;
    // The dialog screen has been told that the results show.
    bool results_shown_ = false;
    boost::shared_ptr<Brio::Image> title_image_;
    boost::shared_ptr<Brio::Font> title_font_;
};

}  // namespace sun_vale

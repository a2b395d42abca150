// The dialog spot of kind "sv_compleate_tutorial": an invisible rectangle where a press completes
// the running tutorial page, never keeping the press from the game.
#pragma once

#include <memory>
#include <string>

#include "game_base/dialogs/dialog_page_spot.h"
#include "kestrel/gui/spots/basic_spot.h"

namespace quill::kestrel {
class Control;
class PropertySpotHolder;
}  // namespace quill::kestrel

namespace sun_vale {

class Game;

// Keys: "common_resource", "deep_level", "position", "dimensions" (the application's size) and
// "die_on_page" (1).
class SVCompleateTutorialSpot : public quill::kestrel_game::gui::DialogPageSpot {
public:
    // `game` may be null: a press then completes nothing.
    SVCompleateTutorialSpot(quill::kestrel::Control* owner, const std::string& path, const std::string& manager_id,
                            Game* game, const std::string& tutorial_path);
    ~SVCompleateTutorialSpot() override;

    unsigned die_on_page() const override { return die_on_page_; }
    // Never: the dialog does not keep the cursor for this spot.
    bool contains(const Point& /*point*/) override { return false; }
    // Inside the rectangle: the game completes its current tutorial page. Never handled.
    bool on_select_press(const Point& point) override;

    const quill::kestrel::BasicSpot& editing_spot() const { return editing_spot_; }

protected:
    void on_draw(Brio::Graphics& /*g*/) override {}

private:
    quill::kestrel::BasicSpot editing_spot_;
    bool common_resource_ = false;
    std::unique_ptr<quill::kestrel::PropertySpotHolder> holder_;
    unsigned die_on_page_ = 1;
    Game* game_;
    std::string tutorial_path_;
};

}  // namespace sun_vale

// The dialog spot of kind "string_button": a farm button on the page that moves the dialog on
// and runs its actions when clicked, shown only while its conditions hold.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <string>

#include "game_base/dialogs/dialog_page_spot.h"
#include "game_base/logic/action.h"

namespace Brio {
class MemoryImage;
}

namespace quill::kestrel {
class Control;
class KestrelPropertyHolder;
}  // namespace quill::kestrel

namespace quill::kestrel_game::gui {
class DialogResources;
}

namespace sun_vale {

class FarmStrButton;
class Game;
class QuestDialogHost;

// While the spot fades the button is hidden and the spot draws its picture; fully shown, with
// its conditions holding, the button is an ordinary child control of the dialog that takes
// clicks. Made only by the farm's spot factory.
class DialogPageStringButtonSpot : public quill::kestrel_game::gui::DialogPageSpot {
public:
    // Keys of the spot node: "text_key" (the caption's skin key; the page's path by default),
    // "die_on_page" (1); of its "actions" node: "actions"; of its "conditions" node:
    // "conditions". The button is laid out from the spot node in the style
    // "root/button_styles/quest_button".
    DialogPageStringButtonSpot(const boost::shared_ptr<quill::kestrel_game::gui::DialogResources>& resources,
                               quill::kestrel::Control* owner, const std::string& path, const std::string& manager_id,
                               const quill::kestrel_game::logic::ActionListReader& read_actions, Game* game,
                               QuestDialogHost* screen);
    ~DialogPageStringButtonSpot() override;

    unsigned die_on_page() const override { return die_on_page_; }
    // Inside the button's rectangle (relative to the dialog control).
    bool contains(const Point& point) override;

    // What a click does: the screen moves the dialog on, then each action whose conditions hold
    // goes to the game as a "custom_action" message. The spot may be gone after the first step,
    // so the second works on copies.
    void click();

    FarmStrButton& button() const { return *button_; }
    const quill::kestrel_game::logic::ActionList& actions() const { return actions_; }
    const quill::kestrel_game::logic::Action& conditions() const { return conditions_; }
    // The button's picture while the spot fades; empty otherwise.
    const boost::shared_ptr<Brio::MemoryImage>& image() const { return image_; }

protected:
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    bool conditions_hold();

    quill::kestrel_game::logic::ActionList actions_;
    quill::kestrel_game::logic::Action conditions_;
    Game* game_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> actions_holder_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> conditions_holder_;
    quill::kestrel_game::logic::ActionListReader read_actions_;
    QuestDialogHost* screen_;
    boost::shared_ptr<quill::kestrel_game::gui::DialogResources> resources_;
    std::unique_ptr<FarmStrButton> button_;
    boost::shared_ptr<Brio::MemoryImage> image_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> spot_holder_;
    quill::kestrel::Control* owner_;
    unsigned die_on_page_ = 1;
};

}  // namespace sun_vale

// What the storage buildings show without knowing the GUI: the count indicator beside a
// building and the screens a building opens. The farm's GUI implements the creator and registers
// it at start-up; without one the buildings have no indicator and open nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace quill::kestrel {
class Control;
}

namespace sun_vale {

class Farm;
class Game;

// The count indicator of a building. Modes: 0 nothing shown, 1 the active button and the value
// text (the shop), 2 background, icon and value text (the game screen), 3 fading.
class CapacityCountIndicator {
public:
    virtual ~CapacityCountIndicator();

    virtual void set_mode(int mode) = 0;
    virtual int mode() const = 0;
    // The no-money button takes the buy button's place.
    virtual void set_not_enough_money(bool not_enough) = 0;
    virtual void set_value_text(const std::u16string& text) = 0;
    virtual void set_buy_handler(std::function<void()> handler) = 0;
    virtual void set_not_enough_money_handler(std::function<void()> handler) = 0;
    virtual void enable_buttons() = 0;
    virtual void disable_buttons() = 0;
    // Shows or hides the active button, the background and icon the other way (not while fading).
    virtual void show_button(bool shown) = 0;
    virtual void fade_out() = 0;
    // Ends a fade and shows the indicator in its mode before it.
    virtual void show_again() = 0;
    virtual void set_shown(bool shown) = 0;
    virtual void attach_to(quill::kestrel::Control& parent) = 0;
};

class StorageViews {
public:
    virtual ~StorageViews();

    // The indicator laid out from the node's "/info_count_control" children.
    virtual std::shared_ptr<CapacityCountIndicator> make_count_indicator(const std::string& node) = 0;
    // Pushes the modal buy-water screen; the answer keeps the screen alive.
    virtual std::shared_ptr<void> push_buy_water_screen(Game& game, std::function<void()> done) = 0;
    // Pushes the bouquets screen of the farm; the answer keeps it alive (empty without one).
    virtual std::shared_ptr<void> push_bouquets_screen(Farm& farm) = 0;
};

// The registered creator, or null.
StorageViews* storage_views();
// Registers the creator (null unregisters); the caller keeps it alive while registered.
void set_storage_views(StorageViews* views);

}  // namespace sun_vale

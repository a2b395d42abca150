// The screen between farm days: the farm in its shop state with the shop's entries, the buttons
// back to the town and to start the next day, the start-day warnings, the start-day hint and the
// farm's soundscape. It pushes the buy-plant screen, the in-game menu and the warnings when asked.
#pragma once

#include <functional>
#include <memory>

#include "farm/hud/shop_control.h"
#include "farm/hud/sv_string_button.h"
#include "farm/screens/front_end/message_screen.h"
#include "farm/screens/level_offer_wait.h"
#include "farm/screens/sv_basic_screen.h"

namespace sun_vale {

class AmbientAudioPlayer;
class BuyVegetationScreen;
class GameMenuScreen;
class GuiHost;

class ShopScreenFarm : public SVBasicScreen {
public:
    static constexpr char kName[] = "shop_screen_farm";
    static constexpr char kPlaylist[] = "data/music/global_map_town_shop_list.txt";
    static constexpr float kHintSeconds = 10.0f;
    // The warnings: 1 low water, 2 storage (low capacity or full).
    static constexpr int kLowWaterWarning = 1;
    static constexpr int kStorageWarning = 2;

    // Any click postpones the start-day hint; never keeps a click from other receivers.
    class InputHandler : public quill::kestrel::Control {
    public:
        explicit InputHandler(ShopScreenFarm& screen) : screen_(&screen) {}
        quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override;
        quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;

    private:
        ShopScreenFarm* screen_;
    };

    // `start_day` runs when the day starts (the town then starts it); it may be empty.
    ShopScreenFarm(GuiHost* session, std::function<void()> start_day);
    ~ShopScreenFarm() override;

    // Back to the town: this screen's pop is queued and `closed_to_town` set for the town screen.
    void leave_to_town();
    // The start-new-day button: the shop's start-day actions, then, when the day may start, the
    // warnings or the start.
    void request_start_day();
    // Ends the "start_day" tutorial when it shows; with a callback pops this screen and calls it,
    // once however often it is asked in a frame.
    void start_day();
    void on_warning_answer(MessageScreen::ButtonType answer) { warning_confirmed_ = answer == MessageScreen::yes; }

    // The game is in the farm shop while this screen stands on the stack: a save made there
    // says so and loads back into the shop.
    void on_attached() override;
    void on_detached() override;
    void on_focus_gained() override;
    void on_focus_lost() override;
    void calculate(float seconds) override;
    void on_escape() override;

    GuiHost* session() const { return session_; }
    ShopControl& shop_control() { return shop_control_; }
    SVStringButton& to_town_button() { return to_town_button_; }
    SVStringButton& start_day_button() { return start_day_button_; }
    float hint_countdown() const { return hint_countdown_; }
    // A level waiting opens its screens only once the shop has stood still a moment.
    LevelOfferWait& level_offer_wait() { return level_offer_wait_; }
    void set_hint_countdown(float seconds) { hint_countdown_ = seconds; }
    int warning_kind() const { return warning_kind_; }
    bool warning_confirmed() const { return warning_confirmed_; }
    MessageScreen* warning_screen() const { return warning_screen_.get(); }
    BuyVegetationScreen* buy_vegetation_screen() const { return buy_vegetation_screen_.get(); }
    GameMenuScreen* game_menu_screen() const { return game_menu_screen_.get(); }
    // The player left for the town through the button or Escape; the town screen reads it.
    bool closed_to_town() const { return closed_to_town_; }
    AmbientAudioPlayer& ambient_player() const { return *ambient_player_; }

private:
    void postpone_hint();
    // One frame of the farm in its shop state.
    void update_field(float step);

    GuiHost* session_;
    ShopControl shop_control_;
    SVStringButton to_town_button_;
    SVStringButton start_day_button_;
    float step_ = 0.0f;
    bool refresh_items_ = false;
    std::function<void()> start_day_callback_;
    float hint_delay_ = kHintSeconds;
    float hint_countdown_ = kHintSeconds;
    LevelOfferWait level_offer_wait_;
    std::shared_ptr<InputHandler> input_handler_;
    std::unique_ptr<GameMenuScreen> game_menu_screen_;
    std::unique_ptr<MessageScreen> warning_screen_;
    std::unique_ptr<BuyVegetationScreen> buy_vegetation_screen_;
    bool warning_confirmed_ = false;
    int warning_kind_ = 0;
    bool closed_to_town_ = false;
    std::unique_ptr<AmbientAudioPlayer> ambient_player_;
};

}  // namespace sun_vale

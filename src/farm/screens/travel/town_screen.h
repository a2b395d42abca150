// The town of the current location: its scene with the hidden items, the quest holders, a button
// back to the global map, a button to the farm shop, an exit region in the scene, and an input
// handler under everything. Between farm days it runs the end-of-day flow (bouquets, farm shop,
// start of the day through the global map's callback); quest dialogs open on it, from the
// town's own update.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <functional>
#include <list>
#include <memory>
#include <string>

#include "farm/screens/level_offer_wait.h"
#include "farm/screens/sv_basic_screen.h"
#include "kestrel/gui/controls/control.h"

namespace sun_vale {

class AmbientAudioPlayer;
class Game;
class GameMenuScreen;
class GuiHost;
class LargeQuestHolderControl;
class QuestHolderControl;
class SelectQuestScreen;
class ShopScreenFarm;
class SVA3DButtonSpot;
class SVStringButton;
class SVUniversalSpotButton;
class Town;

class TownScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "town_screen";
    static constexpr char kPath[] = "root/town_screen";
    static constexpr float kHintSeconds = 10.0f;
    // The "go_to_farm_tutor" hint is offered up to this day.
    static constexpr int kLastHintDay = 14;
    // The hint that points at the person waiting to take a task done.
    static constexpr char kHandInHint[] = "hand_in_tutor";

    // Takes every select press and cursor move nothing else took.
    class InputHandler : public quill::kestrel::Control {
    public:
        explicit InputHandler(TownScreen& screen) : screen_(&screen) {}
        quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override;
        quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;

    private:
        TownScreen* screen_;
    };

    // `go_to_farm` enters the farm and starts the day; `release_farm_screen` lets the farm's
    // game screen go afterwards. Either may be empty.
    TownScreen(GuiHost& session, std::function<void()> go_to_farm, std::function<void()> release_farm_screen);
    ~TownScreen() override;

    void on_activate() override;
    void on_focus_gained() override;
    void calculate(float seconds) override;
    // The town's menu request; the next step opens the in-game menu.
    void on_escape() override;
    // Shown at once.
    quill::kestrel::ScreenEffect* create_show_effect() override { return nullptr; }

    void skip_next_refresh() { skip_refresh_ = true; }
    void set_day_finished(bool finished) { day_finished_ = finished; }
    // A game saved in the farm shop loads back there: a later refresh opens the farm shop, as
    // the save list promised, even with a task waiting in the town (whose hand-in the sale
    // decision lets go first at a day's end); without a farm to go to, the sale decision runs.
    void reopen_farm_shop() {
        day_finished_ = true;
        reopen_farm_shop_ = true;
    }

    void leave_to_global_map();
    void open_farm_shop();
    void on_farm_shop_button();
    // The farm shop's start-day button: the next refresh goes to the farm.
    void on_start_day();
    void open_sale_screens();
    // Called by on_focus_gained and after every holder click.
    void refresh();

    void rebuild_quest_holders();
    void choose_large_quest_holder();
    void on_quest_holder_clicked(const std::string& name);
    // The select press restarts the hint unless it stands stopped at 0.
    void restart_hint_timer();

    // Lua.
    bool large_quest_holder() const { return large_holder_ != nullptr; }
    bool large_quest_full_showed() const;
    bool large_quest_on_top_screen() const;
    quill::math::Point2<int> large_quest_holder_position() const;
    quill::math::Point2<int> large_quest_holder_dimensions() const;

    GuiHost& session() const { return *session_; }
    Game& game() const { return *game_; }
    Town* town() const { return town_; }
    SVStringButton& global_map_button() const { return *global_map_button_; }
    SVUniversalSpotButton& farm_shop_button() const { return *farm_shop_button_; }
    quill::kestrel::Control& exit_region() const { return *exit_region_; }
    InputHandler& input_handler() const { return *input_handler_; }
    ShopScreenFarm* farm_shop_screen() const { return farm_shop_screen_.get(); }
    GameMenuScreen* menu_screen() const { return menu_screen_.get(); }
    SelectQuestScreen* select_quest_screen() const { return select_quest_screen_.get(); }
    LargeQuestHolderControl* large_holder() const { return large_holder_.get(); }
    const std::list<std::shared_ptr<QuestHolderControl>>& holders() const { return holders_; }
    QuestHolderControl* current_holder() const { return current_holder_; }
    float hint_timer() const { return hint_timer_; }
    void set_hint_timer(float seconds) { hint_timer_ = seconds; }
    bool day_finished() const { return day_finished_; }
    bool start_day_requested() const { return start_day_requested_; }
    bool release_farm_screen_pending() const { return release_farm_screen_pending_; }
    bool choose_pending() const { return choose_pending_; }
    // The focus asked for the waiting level's screens; they open once the town stands still.
    bool level_offer_requested() const { return level_offer_requested_; }
    LevelOfferWait& level_offer_wait() { return level_offer_wait_; }

private:
    void offer_waiting_level();
    void run_sale_decision();
    // The quest dialog screen on top shows a page whose animation is not drawn over the town.
    bool covered_by_dialog_page() const;
    // Ten seconds without a click (up to day 14): a balloon at the person who waits to take a task
    // done, else at "To the farm".
    void run_hint_timer();
    // The figure of a person whose quest's task can be handed in now, or null.
    const quill::kestrel::Control* holder_with_task_done() const;
    bool no_stack_change_queued() const;
    void replace_large_holder(const std::string& name);
    void drop_large_holder();
    void order_holders();
    quill::kestrel::VotingResult exit_region_vote(const quill::kestrel::events::Event& event) const;
    quill::kestrel::HandlingResult exit_region_event(const quill::kestrel::events::Event& event);

    GuiHost* session_;
    Game* game_;
    Town* town_;
    float step_seconds_ = 0.0f;
    bool release_farm_screen_pending_ = false;
    bool start_day_requested_ = false;
    bool day_finished_ = false;
    bool skip_refresh_ = false;
    bool reopen_farm_shop_ = false;
    std::function<void()> go_to_farm_;
    std::function<void()> release_farm_screen_;
    std::shared_ptr<SVStringButton> global_map_button_;
    std::shared_ptr<SVUniversalSpotButton> farm_shop_button_;
    boost::shared_ptr<SVA3DButtonSpot> active_spot_;
    std::unique_ptr<ShopScreenFarm> farm_shop_screen_;
    std::shared_ptr<LargeQuestHolderControl> large_holder_;
    std::list<std::shared_ptr<QuestHolderControl>> holders_;
    QuestHolderControl* replaced_holder_ = nullptr;
    QuestHolderControl* current_holder_ = nullptr;
    std::unique_ptr<quill::kestrel::Control> exit_region_;
    bool choose_pending_ = false;
    bool level_offer_requested_ = false;
    LevelOfferWait level_offer_wait_;
    std::unique_ptr<GameMenuScreen> menu_screen_;
    float hint_period_ = kHintSeconds;
    float hint_timer_ = kHintSeconds;
    std::shared_ptr<InputHandler> input_handler_;
    std::unique_ptr<SelectQuestScreen> select_quest_screen_;
    std::unique_ptr<AmbientAudioPlayer> ambient_player_;
};

}  // namespace sun_vale

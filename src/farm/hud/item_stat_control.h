// The farm game's head-up display: the player's and the helper's levels, the money, the day
// counter or the day timer and the two button groups, with the game's flying texts drawn over
// them. The running game owns one; the field, the shop screen and the towns take it into their
// trees and set its mode. It also carries the developer's cheat keys and the quest dump.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "farm/rules/game_views.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/text/text_spot_prop.h"

namespace quill::kestrel::properties_quests {
class PropertiesBaseQuest;
}  // namespace quill::kestrel::properties_quests

namespace quill::kestrel {
class BasicScreen;
template <class T>
class UserConfigValue;
}  // namespace quill::kestrel

namespace sun_vale {

// "options/@show_capacity" (1): the farm's storage counters show their capacity.
extern quill::kestrel::UserConfigValue<int> show_capacity_value;

class DaysHolderControl;
class Game;
class LeftButtonsControl;
class LevelsExpControl;
class MoneyHolderControl;
class RightButtonsControl;
class TimeControl;
class TrophyPanelControl;

class ItemStatControl : public quill::kestrel::Control, public ItemStatSink {
public:
    static constexpr char kPath[] = "root/game_screen/item_stat";
    // What shows the panel: a town scene, the farm shop screen, the farm field.
    static constexpr int kTownMode = 0;
    static constexpr int kShopMode = 1;
    static constexpr int kFieldMode = 2;
    // Top screens pushed over the field and the shop under which the panel stays shown.
    static bool is_purchase_screen(const std::string& screen_name);

    // The game outlives the panel.
    explicit ItemStatControl(Game& game);
    ~ItemStatControl() override;

    // Stores the mode and adds the game's flying texts again, so they draw over the panel.
    void set_mode(int mode);
    // Town until a user sets it.
    int mode() const { return mode_; }
    // Only the levels, the purse and the day show, no button: a page that pays a reward shows
    // the panel over it, and nothing of the panel may be pressed there.
    void set_figures_only(bool on) { figures_only_ = on; }
    bool figures_only() const { return figures_only_; }

    // The menu button's request; the farm, the towns and the shop poll it and clear it when
    // they act on it.
    void request_menu() override { menu_requested_ = true; }
    bool menu_requested() const override { return menu_requested_; }
    void clear_menu_request() override { menu_requested_ = false; }

    // Seconds of the day and of what is left of it, for the day timer.
    void set_day_length(float seconds);
    void set_time_left(float seconds);
    float day_length() const;
    float time_left() const;

    // The money's warning blink, from the game's not-enough-money event.
    void blink_money() override;

    Game& game() const { return *game_; }
    // Where flying rewards end: the panel's origin.
    Point effect_target() const { return Point(0, 0); }
    // Pushes a new quest screen modally; the panel keeps it until the next one.
    void open_quest_screen();

    MoneyHolderControl& money_holder() { return *money_; }
    LevelsExpControl& levels() { return *levels_; }
    TimeControl& time_control() { return *time_; }
    DaysHolderControl& days_holder() { return *days_; }
    LeftButtonsControl& left_buttons() { return *left_; }
    RightButtonsControl& right_buttons() { return *right_; }

    // The quest dump's text for the current town (also written to the debug channel), and the
    // file it writes: "quest_titles_" + the location with all but [A-Za-z0-9_] dropped, in the
    // log folder.
    std::string dump_quests();
    static std::string quest_dump_file_name(const std::string& location);

    quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override;
    quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

private:
    void run_cheat(int key_code);
    void dump_quest(const quill::kestrel::properties_quests::PropertiesBaseQuest& quest, int depth,
                    std::ostringstream& out, std::set<std::string>& headers, std::set<std::string>& titles);
    void attach_flying_texts();

    Game* game_;
    int mode_ = kTownMode;
    bool figures_only_ = false;
    std::optional<quill::kestrel::TextSpotProp> quality_text_;
    bool menu_requested_ = false;
    std::unique_ptr<quill::kestrel::BasicScreen> quest_screen_;
    std::unique_ptr<LeftButtonsControl> left_;
    std::unique_ptr<RightButtonsControl> right_;
    std::unique_ptr<LevelsExpControl> levels_;
    std::unique_ptr<TimeControl> time_;
    std::unique_ptr<MoneyHolderControl> money_;
    std::unique_ptr<DaysHolderControl> days_;
    std::unique_ptr<TrophyPanelControl> trophy_panel_;
    // The game's flying texts as last attached; compared, never followed, once the game goes.
    quill::kestrel::Control* flying_texts_ = nullptr;
};

}  // namespace sun_vale

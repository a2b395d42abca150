// The championships to choose from: one button per championship of the catalogue, a lock on
// those whose conditions the player does not meet; a selected one shows its high scores and what
// it asks of the player (its quests' tasks) when open, or its conditions coloured red and green
// when locked. Play starts the selected open
// championship once the screen goes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "farm/base/sv_resource_manager.h"
#include "farm/screens/sv_basic_screen.h"

namespace quill::kestrel {
class PropertyControlHolder;
class ScrollablePanel;
class StaticImage;
}  // namespace quill::kestrel

namespace sun_vale {

class GuiHost;
class HighScoresScreenControl;
class ScreenBackGroundControl;
class StaticTextSpotPropFarm;
class SVStaticTextMarkup;
class SVStringButton;

class ChampingsScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "champings_screen";
    static constexpr char kSkinPath[] = "root/screens/champing_screen";

    struct InfoChamping {
        std::string name;
        int helper_level = 0;
        int hero_level = 0;
        std::string location;
    };

    explicit ChampingsScreen(GuiHost& session);
    ~ChampingsScreen() override;

    // Escape and the back button close.
    void on_escape() override;
    // The buttons are built anew each time the screen shows.
    void on_focus_gained() override;
    // Leaving with a championship chosen starts its game, once.
    void on_focus_lost() override;
    // Applies the last click.
    void calculate(float seconds) override;
    // Closes and keeps the selected championship to start; nothing without a selection.
    virtual void play();

    // Records the click and registers the championship's document once per process.
    void on_champing_clicked(const InfoChamping& entry, int index);
    // The hero and helper levels reached and the location opened.
    bool is_available(const InfoChamping& entry) const;
    // The locked text with a red or green line per condition.
    std::u16string conditions_text(const InfoChamping& entry) const;
    // "root/champing_screen/@goal_text" with "%goal%" the titles of the tasks of the quests the
    // championship's document gives its location, one a line; empty without one. The document
    // must be registered (a click on the championship does it).
    static std::u16string goal_text(const InfoChamping& entry);

    GuiHost& session() const { return *session_; }
    const std::vector<InfoChamping>& entries() const { return entries_; }
    const std::vector<std::shared_ptr<SVStringButton>>& buttons() const { return buttons_; }
    int selected_index() const { return selected_index_; }
    SVStringButton& play_button() const { return *play_button_; }
    HighScoresScreenControl* high_scores() const { return high_scores_.get(); }
    SVStaticTextMarkup* conditions() const { return conditions_.get(); }
    SVStaticTextMarkup* goal() const { return goal_.get(); }
    const std::string& chosen_name() const { return chosen_name_; }

private:
    void read_catalogue();
    void rebuild_buttons();
    std::shared_ptr<SVStringButton> make_button(int index, bool selected);
    void update_play_button();
    void on_slots_offset_changed(int gap);

    GuiHost* session_;
    std::unique_ptr<ScreenBackGroundControl> background_;
    std::unique_ptr<quill::kestrel::Control> content_;
    std::unique_ptr<quill::kestrel::ScrollablePanel> panel_;
    std::vector<std::shared_ptr<SVStringButton>> buttons_;
    std::unique_ptr<quill::kestrel::StaticImage> title_back_;
    ImageHandle title_image_;
    std::unique_ptr<StaticTextSpotPropFarm> title_;
    int slot_gap_ = 0;
    int selected_index_ = -1;
    int pending_index_ = -1;
    std::shared_ptr<SVStringButton> back_button_;
    std::shared_ptr<SVStringButton> play_button_;
    std::vector<InfoChamping> entries_;
    ImageHandle lock_image_;
    std::shared_ptr<HighScoresScreenControl> high_scores_;
    std::shared_ptr<SVStaticTextMarkup> conditions_;
    std::shared_ptr<SVStaticTextMarkup> goal_;
    std::string chosen_name_;
    // Last, so its binding goes before the members it writes.
    std::unique_ptr<quill::kestrel::PropertyControlHolder> slots_holder_;
};

}  // namespace sun_vale

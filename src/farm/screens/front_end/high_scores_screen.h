// The high-score tables in a framed window: one table, or a list of them paged with next and
// previous buttons. Escape, Enter or the table's exit button close it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "farm/base/sv_resource_manager.h"
#include "farm/hud/screen_back_ground_control.h"
#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/screens/fader_push_screen_effect.h"
#include "farm/screens/sv_basic_screen.h"
#include "kestrel/gui/controls/basic_static.h"

namespace sun_vale {

class GuiHost;
class HighScoresScreenControl;
class SVUniversalSpotButton;

class HighScoresScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "highscores_screen";
    static constexpr float kShowSeconds = 0.2f;

    // One table (at the end of a game): no paging.
    HighScoresScreen(GuiHost& session, const std::string& table);
    // The same under its own title (the win that opened it) in place of "High scores".
    HighScoresScreen(GuiHost& session, const std::string& table, const std::u16string& title);
    // The tables by name, the one shown first by index (an index of the list).
    HighScoresScreen(GuiHost& session, std::vector<std::string> tables, int start_index);
    ~HighScoresScreen() override;

    // The game's cursor back to "normal" over the table.
    void on_focus_gained() override;
    // The paging buttons follow the index; the table's exit button closes.
    void calculate(float seconds) override;
    void on_escape() override;
    void on_enter() override;
    quill::kestrel::ScreenEffect* create_show_effect() override;

    // A step past the first or last table is ignored.
    void show_next_table();
    void show_previous_table();

    const std::vector<std::string>& tables() const { return tables_; }
    // -1 in the single form.
    int table_index() const { return table_index_; }
    HighScoresScreenControl& table() const { return *table_; }
    const std::u16string& title_text() const { return title_.text_spot().text(); }
    // Null in the single form.
    SVUniversalSpotButton* next_button() const { return next_.get(); }
    SVUniversalSpotButton* previous_button() const { return previous_.get(); }

private:
    void build(const std::string& table);
    void show_table(int index);

    GuiHost* session_;
    ScreenBackGroundControl frame_;
    quill::kestrel::StaticImage title_back_;
    StaticTextSpotPropFarm title_;
    std::vector<std::string> tables_;
    int table_index_;
    std::shared_ptr<HighScoresScreenControl> table_;
    FaderPushScreenEffect show_fade_;
    std::shared_ptr<SVUniversalSpotButton> next_;
    std::shared_ptr<SVUniversalSpotButton> previous_;
    ImageHandle title_image_;
};

}  // namespace sun_vale

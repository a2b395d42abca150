// The choice between the quests a quest holder in town offers: one text button per quest in a
// scrolling panel, and Cancel. The chosen quest runs its select actions once the screen has
// closed; it is looked up by its path then, so a quest replaced meanwhile is never touched.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "farm/base/sv_resource_manager.h"
#include "farm/hud/screen_back_ground_control.h"
#include "farm/screens/sv_basic_screen.h"
#include "kestrel/gui/controls/basic_static.h"
#include "kestrel/gui/panels/scrollable_panel.h"

namespace quill::kestrel {
class PropertyControlHolder;
}

namespace quill::kestrel::properties_quests {
class PropertiesBaseQuest;
}

namespace sun_vale {

class GuiHost;
class StaticTextSpotPropFarm;
class SVStringButton;

class SelectQuestScreen : public SVBasicScreen {
public:
    static constexpr char kName[] = "select_quest_screen";
    static constexpr char kPath[] = "root/select_quest_screen";

    SelectQuestScreen(GuiHost& session,
                      const std::vector<quill::kestrel::properties_quests::PropertiesBaseQuest*>& quests,
                      const std::string& location);
    ~SelectQuestScreen() override;

    // Stores the choice and closes.
    void choose(int index);
    // Closes without a choice (Cancel too).
    void on_escape() override { close(true); }
    // Once closed with a choice, the chosen quest is selected, once.
    void on_focus_lost() override;

    // "root/quests/<location>/<path>/@quest_header": the quest's own path when it has its own
    // title, else its top-level quest's.
    static std::string caption_key(const quill::kestrel::properties_quests::PropertiesBaseQuest& quest,
                                   const std::string& location);

    int chosen_index() const { return chosen_; }
    const std::vector<std::string>& quest_paths() const { return quest_paths_; }
    const std::vector<std::shared_ptr<SVStringButton>>& buttons() const { return buttons_; }

private:
    void apply_choice();

    ScreenBackGroundControl background_;
    quill::kestrel::StaticImage title_image_;
    std::shared_ptr<StaticTextSpotPropFarm> title_;
    std::vector<std::string> quest_paths_;
    std::vector<std::shared_ptr<SVStringButton>> buttons_;
    quill::kestrel::Control content_;
    quill::kestrel::ScrollablePanel panel_;
    std::unique_ptr<quill::kestrel::PropertyControlHolder> panel_layout_;
    GuiHost* session_;
    std::string location_;
    int chosen_ = -1;
    bool closing_ = false;
    bool applied_ = false;
    ImageHandle title_picture_;
};

}  // namespace sun_vale

// What the towns show, as the farm's GUI makes it: quest dialog screens on the application's
// screen system, the quest panel, the scene's animation controls, the hidden items' control and
// the statistics panel.
#pragma once

#include "farm/towns/town_views.h"

namespace sun_vale {

class SVTownViews : public TownViews {
public:
    // Registers itself as the towns' views for its lifetime.
    SVTownViews();
    ~SVTownViews() override;
    SVTownViews(const SVTownViews&) = delete;
    SVTownViews& operator=(const SVTownViews&) = delete;

    std::string top_screen_name(Game& game) override;
    boost::shared_ptr<QuestDialogHost> push_quest_dialog_screen(Game& game, const std::string& dialog_path,
                                                                const std::string& quest_path) override;
    boost::shared_ptr<QuestPanelSink> make_quest_panel(Game& game, const std::string& town,
                                                       const std::string& path) override;
    std::unique_ptr<quill::kestrel::Control> make_scene_control(quill::kestrel::Control* parent,
                                                                const std::string& path, const std::string& animation,
                                                                const std::string& group) override;
    std::unique_ptr<quill::kestrel::Control> make_hidden_items_control(Game& game, HiddenItems& items) override;
    void attach_item_stat(Game& game, quill::kestrel::Control& parent) override;
    bool item_stat_menu_flag(Game& game) override;
    void clear_item_stat_menu_flag(Game& game) override;
    void push_result_screen(Game& game, const std::vector<std::string>& names, std::int32_t count,
                            const std::string& folder) override;
};

}  // namespace sun_vale

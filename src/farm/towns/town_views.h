// What a town shows without knowing the GUI: the quest dialog screens it opens, its quest panel,
// its scene controls, the control of its hidden items and the statistics panel it places over
// them. The farm's GUI implements the
// creator and registers it at start-up; without one a town opens and places nothing.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quill::kestrel {
class Control;
}

namespace sun_vale {

class Game;
class HiddenItems;
class QuestDialogHost;

// The town screen's quest panel, as the tasks drive it.
class QuestPanelSink {
public:
    virtual ~QuestPanelSink();
    // The quests info's records of the task path join the panel (none while it has none).
    virtual void add_task_entries(const std::string& task_path) = 0;
    virtual void remove_task_entries(const std::string& task_path) = 0;
    // The panel's control, to place over the town's scene.
    virtual quill::kestrel::Control* control() = 0;
};

class TownViews {
public:
    virtual ~TownViews();

    // The name of the screen on top of the game's screen system; empty without one.
    virtual std::string top_screen_name(Game& game) = 0;
    // A quest dialog screen showing the dialog's node, pushed as a modal screen; the caller
    // keeps it alive (the screen system does not own it).
    virtual boost::shared_ptr<QuestDialogHost> push_quest_dialog_screen(Game& game, const std::string& dialog_path,
                                                                        const std::string& quest_path) = 0;
    // The panel of the town's open tasks (`town` a location name), laid out from `path`.
    virtual boost::shared_ptr<QuestPanelSink> make_quest_panel(Game& game, const std::string& town,
                                                               const std::string& path) = 0;
    // A control playing the animation of the resource group under the parent, laid out from the
    // node `path` of the language document.
    virtual std::unique_ptr<quill::kestrel::Control> make_scene_control(quill::kestrel::Control* parent,
                                                                        const std::string& path,
                                                                        const std::string& animation,
                                                                        const std::string& group) = 0;
    // The full-screen control that draws the items and hands them the player's select presses.
    // The items own it and are not yet filled when they ask.
    virtual std::unique_ptr<quill::kestrel::Control> make_hidden_items_control(Game& game, HiddenItems& items) = 0;
    // The game's statistics panel set to its town mode and added to the parent.
    virtual void attach_item_stat(Game& game, quill::kestrel::Control& parent) = 0;
    // The statistics panel's menu request, raised by its menu button.
    virtual bool item_stat_menu_flag(Game& game) = 0;
    virtual void clear_item_stat_menu_flag(Game& game) = 0;
    // The reward screen for the names, each with the count, its pictures in the folder, pushed
    // modal and owned by the screen system (a found hidden item).
    virtual void push_result_screen(Game& /*game*/, const std::vector<std::string>& /*names*/, std::int32_t /*count*/,
                                    const std::string& /*folder*/) {}
};

// The registered creator, or null.
TownViews* town_views();
// Registers the creator (null unregisters); the caller keeps it alive while registered.
void set_town_views(TownViews* views);

}  // namespace sun_vale

// The town screen's quest panel.
#include "farm/hud/game_quest_panel_control.h"

#include <algorithm>

#include "farm/rules/game.h"
#include "farm/towns/quests_info.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

GameQuestPanelControl::GameQuestPanelControl(Game& game, const std::string& path)
    : quill::kestrel::Control(path, quill::kestrel::kLangPropertyManagerId), game_(&game) {
    game.quests_info().refresh(game);
}

void GameQuestPanelControl::add_task_entries(const std::string& task_path) {
    const QuestsInfo::Records& records = game_->quests_info().records();
    const bool listed = std::any_of(records.begin(), records.end(),
                                    [&task_path](const auto& record) { return record.second.task_path == task_path; });
    if (!listed || std::find(task_paths_.begin(), task_paths_.end(), task_path) != task_paths_.end()) return;
    task_paths_.push_back(task_path);
}

void GameQuestPanelControl::remove_task_entries(const std::string& task_path) {
    task_paths_.erase(std::remove(task_paths_.begin(), task_paths_.end(), task_path), task_paths_.end());
}

void GameQuestPanelControl::on_update(float /*seconds*/) { game_->quests_info().refresh(*game_); }

}  // namespace sun_vale

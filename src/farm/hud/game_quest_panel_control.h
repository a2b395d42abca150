// The town screen's quest panel. The least the towns ask: made for the game and its layout
// path, it refreshes the quests info when made and on its updates, and keeps the task paths
// whose records it lists. Its drawing and buttons come with the panel's own work.
#pragma once

#include <string>
#include <vector>

#include "farm/towns/town_views.h"
#include "kestrel/gui/controls/control.h"

namespace sun_vale {

class Game;

class GameQuestPanelControl : public quill::kestrel::Control, public QuestPanelSink {
public:
    // Phases.
    static constexpr int kShown = 0;
    static constexpr int kHidden = 1;
    static constexpr int kFadingIn = 2;
    static constexpr int kFadingOut = 3;

    GameQuestPanelControl(Game& game, const std::string& path);

    // Only a task the quests info holds a record of joins, once.
    void add_task_entries(const std::string& task_path) override;
    void remove_task_entries(const std::string& task_path) override;
    quill::kestrel::Control* control() override { return this; }
    void on_update(float seconds) override;

    // Hidden until the panel draws itself.
    int phase() const { return phase_; }
    void set_phase(int phase) { phase_ = phase; }
    // The size it asks for: the size its node gives it.
    Dimensions preferred_size() const { return dimensions(); }

    // The task paths listed, in the order they joined.
    const std::vector<std::string>& task_paths() const { return task_paths_; }

private:
    Game* game_;
    std::vector<std::string> task_paths_;
    int phase_ = kHidden;
};

}  // namespace sun_vale

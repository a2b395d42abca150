// The town's task panel: one quest card per open task of the town, stacked in a frame that stands
// whenever the town's screen is on top (and not under a dialog or another screen). A card's
// counters move from the values last shown to the new ones; a completed task's card leaves at
// once. A click on the frame opens the quest screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "farm/towns/quests_info.h"
#include "farm/towns/town_views.h"
#include "kestrel/gui/controls/control.h"

namespace sun_vale {

class Game;
class QuestsInfoControl;
class ScreenBackGroundControl;

class TownTaskPanelControl : public quill::kestrel::Control, public QuestPanelSink {
public:
    // The open tasks of the town `town` (a location name).
    TownTaskPanelControl(Game& game, const std::string& town, const std::string& path);
    ~TownTaskPanelControl() override;

    // The panel reads the catalogue again at its next update.
    void add_task_entries(const std::string& task_path) override;
    // The task's card leaves at once.
    void remove_task_entries(const std::string& task_path) override;
    quill::kestrel::Control* control() override { return this; }

    quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override;
    // A press on the shown frame opens the quest screen.
    quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;
    void on_update(float seconds) override;

    // The records on the cards, in the catalogue's order.
    const std::vector<QuestInfoRecord>& shown() const { return shown_; }
    const std::vector<std::shared_ptr<QuestsInfoControl>>& cards() const { return cards_; }
    ScreenBackGroundControl& frame() const { return *frame_; }
    bool is_shown() const;
    const std::string& town() const { return town_; }

private:
    // The town's records now, in the catalogue's order.
    std::vector<QuestInfoRecord> town_records() const;
    void rebuild(const std::vector<QuestInfoRecord>& records);
    void drop_cards();

    std::unique_ptr<ScreenBackGroundControl> frame_;
    std::vector<std::shared_ptr<QuestsInfoControl>> cards_;
    std::vector<QuestInfoRecord> shown_;
    Game* game_;
    std::string town_;
    std::string path_;
};

}  // namespace sun_vale

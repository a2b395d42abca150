// The small panel that slides in over a screen when a quest task is added or its requirements
// change: one quest card whose counters move from the values last shown to the new ones, kept for
// three seconds, then faded out. Changes arriving meanwhile wait in a queue; a change of the task
// on the card restarts its three seconds; a card that another screen covers before half its time
// is up comes again when the panel's screen is back on top. A click opens the quest screen. A panel
// that announces only rises stays quiet while a count falls (the tank's water as it is poured).
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>

#include "farm/towns/quests_info.h"
#include "farm/towns/town_views.h"
#include "kestrel/gui/controls/control.h"

namespace sun_vale {

class Game;
class QuestsInfoControl;
class ScreenBackGroundControl;

class GameQuestPanelControl : public quill::kestrel::Control, public QuestPanelSink {
public:
    // Panel states (panel_state()).
    static constexpr int kShown = 0;
    static constexpr int kHidden = 1;
    static constexpr int kFadingIn = 2;
    static constexpr int kFadingOut = 3;

    static constexpr float kHoldSeconds = 3.0f;
    static constexpr float kFadeSeconds = 1.0f;

    // Which changes of a task's requirements come up.
    enum class Announce { every_change, rises };

    // The tasks of the catalogue now are remembered, not announced.
    GameQuestPanelControl(Game& game, const std::string& path, Announce announce = Announce::every_change);
    ~GameQuestPanelControl() override;

    // Every catalogue record of the task path is remembered and queued (an activated task).
    void add_task_entries(const std::string& task_path) override;
    // The task's queued records leave the queue; its card, when shown, leaves at once (a
    // completed task).
    void remove_task_entries(const std::string& task_path) override;
    quill::kestrel::Control* control() override { return this; }

    // Select presses.
    quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override;
    // A press on the shown frame opens the quest screen and hides the frame at once.
    quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;
    void on_update(float seconds) override;

    // kShown, kHidden, kFadingIn or kFadingOut.
    int panel_state() const;
    Dimensions panel_dimensions() const;

    // "<location>/<quest path>".
    static std::string task_key(const QuestInfoRecord& record);
    // Same length, and at each position both met or the same values.
    static bool same_requirements(const std::vector<QuestInfoEntry>& a, const std::vector<QuestInfoEntry>& b);
    // Some requirement moved towards its target: met now and not before, or its count higher while
    // not yet met; a list of another shape counts as a rise (other requirements to show).
    static bool rises(const std::vector<QuestInfoEntry>& from, const std::vector<QuestInfoEntry>& to);

    Announce announce() const { return announce_; }
    const std::list<QuestInfoRecord>& queue() const { return queue_; }
    QuestsInfoControl* card() const { return card_.get(); }
    ScreenBackGroundControl& frame() const { return *frame_; }
    float hold() const { return hold_; }
    const std::string& shown_key() const { return shown_key_; }

private:
    void show_card(const QuestInfoRecord& record);
    void hide_at_once();
    // The key's change waits in the queue or stands on the card.
    bool pending(const std::string& key) const;

    std::unique_ptr<ScreenBackGroundControl> frame_;
    std::shared_ptr<QuestsInfoControl> card_;
    Game* game_;
    std::map<std::string, QuestInfoRecord> snapshots_;
    std::list<QuestInfoRecord> queue_;
    float hold_ = kHoldSeconds;
    std::string shown_key_;
    // The card's first values and the change it shows last, for a card that must come again.
    QuestInfoRecord card_from_;
    QuestInfoRecord card_record_;
    std::string shown_task_path_;
    std::string path_;
    Announce announce_;
};

}  // namespace sun_vale

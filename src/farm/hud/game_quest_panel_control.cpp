// The game's quest panel.
#include "farm/hud/game_quest_panel_control.h"

#include <algorithm>

#include "farm/base/visuals/fader_control_visibility_change_effect.h"
#include "farm/hud/gui_host.h"
#include "farm/hud/hud_screens.h"
#include "farm/hud/quests_info_control.h"
#include "farm/hud/screen_back_ground_control.h"
#include "farm/rules/game.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "kestrel/gui/screens/engine_screen_system.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

namespace {

// Met by the requirement's own test: a mark or a bought item counts 0 of 0 whether it is held or
// not, so comparing counts would hide its change.
bool panel_requirement_met(const QuestInfoEntry& entry) { return entry.done; }

bool panel_same_requirement(const QuestInfoEntry& a, const QuestInfoEntry& b) {
    // Two met requirements count as the same whatever their numbers: going from 5 of 5 to 7 of 5
    // is no change and brings up no card. Short of that, a difference in any compared field is a
    // change.
    if (panel_requirement_met(a) && panel_requirement_met(b)) return true;
    return a.kind == b.kind && a.text == b.text && a.show_count == b.show_count && a.done == b.done &&
           a.current == b.current && a.target == b.target && a.name_path == b.name_path;
}

}  // namespace

GameQuestPanelControl::GameQuestPanelControl(Game& game, const std::string& path, Announce announce)
    : Control(path, quill::kestrel::kCommonPropertyManagerId),
      frame_(std::make_unique<ScreenBackGroundControl>(this, path)),
      game_(&game),
      path_(path),
      announce_(announce) {
    // Hidden before the fade effect is attached, so the panel starts out hidden with no fade
    // running.
    frame_->hide();
    frame_->set_visibility_effect(std::make_shared<FaderControlVisibilityChangeEffect>(frame_.get(), kFadeSeconds));
    game.quests_info().refresh(game);
    // Tasks already known at construction become the starting snapshots, so on_update announces
    // only what is new or changes later.
    for (const auto& entry : game.quests_info().records()) snapshots_[task_key(entry.second)] = entry.second;
}

GameQuestPanelControl::~GameQuestPanelControl() {
    if (card_) card_->detach_from_parent();
    // The effect was made with a plain pointer to the frame, so it is let go before the frame.
    frame_->set_visibility_effect(nullptr);
    frame_->detach_from_parent();
}

std::string GameQuestPanelControl::task_key(const QuestInfoRecord& record) {
    // The town is part of the key, so the same quest path in two towns keeps two snapshots.
    return record.town + "/" + record.quest_path;
}

bool GameQuestPanelControl::same_requirements(const std::vector<QuestInfoEntry>& a,
                                              const std::vector<QuestInfoEntry>& b) {
    // The sizes are compared first because std::equal is given no end for the second list. Entries
    // are matched by position, so a changed order is a change too.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), panel_same_requirement);
}

bool GameQuestPanelControl::rises(const std::vector<QuestInfoEntry>& from, const std::vector<QuestInfoEntry>& to) {
    // A list of another length, or another kind or text at the same place below, is a new
    // requirement and counts as a rise.
    if (from.size() != to.size()) return true;
    for (std::size_t i = 0; i < from.size(); ++i) {
        const QuestInfoEntry& before = from[i];
        const QuestInfoEntry& now = to[i];
        if (before.kind != now.kind || before.text != now.text) return true;
        // One rising entry is enough, even if others fall. An unmet 3 going to 5 rises and 5 going
        // to 3 does not; an entry that was already met never counts, whatever its number does.
        if (!panel_requirement_met(before) && (panel_requirement_met(now) || now.current > before.current)) return true;
    }
    return false;
}

bool GameQuestPanelControl::pending(const std::string& key) const {
    // The key alone would not do: shown_key_ keeps its last value after the card is gone, so card_
    // must be set as well.
    if (card_ && shown_key_ == key) return true;
    return std::any_of(queue_.begin(), queue_.end(),
                       [&key](const QuestInfoRecord& waiting) { return task_key(waiting) == key; });
}

void GameQuestPanelControl::add_task_entries(const std::string& task_path) {
    for (const auto& entry : game_->quests_info().records()) {
        if (entry.second.task_path != task_path) continue;
        // The snapshot is set to the queued record itself, so the card shows the task without a
        // change and on_update does not find it as new and queue it a second time.
        snapshots_[task_key(entry.second)] = entry.second;
        queue_.push_back(entry.second);
    }
}

void GameQuestPanelControl::remove_task_entries(const std::string& task_path) {
    queue_.remove_if([&task_path](const QuestInfoRecord& record) { return record.task_path == task_path; });
    // The card's own task path, not its key: a key never equals a task path.
    if (!shown_task_path_.empty() && shown_task_path_ == task_path && frame_->is_visible()) hide_at_once();
}

void GameQuestPanelControl::hide_at_once() {
    // With the effect taken off, hide works at once instead of starting a fade. A fresh effect is
    // attached afterwards for the next card, and the hold starts again from its full length.
    frame_->set_visibility_effect(nullptr);
    frame_->hide();
    frame_->set_visibility_effect(std::make_shared<FaderControlVisibilityChangeEffect>(frame_.get(), kFadeSeconds));
    if (card_) card_->detach_from_parent();
    card_.reset();
    shown_task_path_.clear();
    hold_ = kHoldSeconds;
}

void GameQuestPanelControl::show_card(const QuestInfoRecord& record) {
    // This refers to the map entry that the last line overwrites. The card is built from it first,
    // as the state before, with the record's entries as the state now; storing the record earlier
    // would make both the same.
    const QuestInfoRecord& snapshot = snapshots_[task_key(record)];
    if (card_) card_->detach_from_parent();
    card_ =
        std::make_shared<QuestsInfoControl>(frame_.get(), *game_, snapshot.holder, snapshot.title_path, snapshot.town,
                                            snapshot.entries, record.entries, path_ + "/quest_control", 0);
    card_->on_update(0.0f);
    // The card's offset in the frame serves as the margin on both sides: a card of 200 by 80 at
    // (12, 10) gives a frame of 224 by 100.
    const Point margin = card_->position();
    const Dimensions size = card_->dimensions();
    frame_->set_dimensions({size.width + 2 * margin.x, size.height + 2 * margin.y});
    shown_task_path_ = record.task_path;
    card_record_ = record;
    snapshots_[task_key(record)] = record;
}

void GameQuestPanelControl::on_update(float seconds) {
    Control::on_update(seconds);
    if (!is_on_top_screen()) {
        // A card cut short by a covering screen (a quest dialog opening as it came in) shows again
        // when the screen is back on top: its change has hardly been seen. One mostly read does not.
        if (card_ && hold_ > kHoldSeconds / 2) {
            // The old snapshot goes back too, so the repeated card shows its whole change.
            // card_from_ dates from the first card of the showing: after cards for 2 to 3 and 3 to
            // 4, the repeat runs from 2 to 4. This must precede hide_at_once, which drops the card
            // and resets the hold.
            snapshots_[shown_key_] = card_from_;
            queue_.push_front(card_record_);
        }
        if (frame_->is_visible() || frame_->effect_running()) hide_at_once();
        return;
    }
    game_->quests_info().refresh(*game_);
    for (const auto& entry : game_->quests_info().records()) {
        const QuestInfoRecord& record = entry.second;
        const std::string key = task_key(record);
        const auto snapshot = snapshots_.find(key);
        if (snapshot == snapshots_.end()) {
            // A new task is its own starting point, so its first card shows no change.
            snapshots_[key] = record;
            queue_.push_back(record);
            continue;
        }
        if (same_requirements(snapshot->second.entries, record.entries)) continue;
        if (announce_ == Announce::rises && !rises(snapshot->second.entries, record.entries)) {
            // A fall comes up on no card; the next rise starts from it. A change still to be shown
            // keeps its values until it is.
            if (!pending(key)) snapshot->second = record;
            continue;
        }
        // The snapshot moves on only when a card is shown, so the same difference turns up every
        // frame until then; without this test each frame would queue it again.
        const bool queued = std::any_of(queue_.begin(), queue_.end(), [&](const QuestInfoRecord& waiting) {
            return task_key(waiting) == key && same_requirements(waiting.entries, record.entries);
        });
        if (!queued) queue_.push_back(record);
    }
    // The next task waits until the frame is gone and its fade has ended.
    if (!queue_.empty() && !frame_->is_visible() && !frame_->effect_running()) {
        const QuestInfoRecord next = queue_.front();
        queue_.pop_front();
        shown_key_ = task_key(next);
        // Copied before show_card, which overwrites this snapshot with the new record.
        card_from_ = snapshots_[shown_key_];
        show_card(next);
        frame_->on_update(0.0f);
        frame_->set_visible(true);
    }
    // The hold runs only while the frame stands fully shown, so fades take nothing from it.
    // Further changes of the task on show replace the card in place and restart the hold, while
    // other tasks stay queued.
    if (frame_->is_visible() && hold_ > 0.0f && !frame_->effect_running()) {
        hold_ -= seconds;
        for (auto it = queue_.begin(); it != queue_.end();) {
            if (task_key(*it) != shown_key_) {
                ++it;
                continue;
            }
            show_card(*it);
            hold_ = kHoldSeconds;
            it = queue_.erase(it);
        }
    }
    if (hold_ < 0.0f) {
        // The effect stays attached here, unlike in hide_at_once, so the frame can fade out. The
        // hold is reset right away but does not run down meanwhile, as the step above waits for
        // the effect to end.
        frame_->hide();
        if (card_) card_->detach_from_parent();
        card_.reset();
        shown_task_path_.clear();
        hold_ = kHoldSeconds;
    }
}

int GameQuestPanelControl::panel_state() const {
    const auto effect = frame_->visibility_effect();
    const bool settled = !effect || !frame_->effect_running();
    if (settled) return frame_->is_visible() ? kShown : kHidden;
    // A running fade keeps the frame visible; its direction says which way.
    return effect->showing ? kFadingIn : kFadingOut;
}

quill::kestrel::Control::Dimensions GameQuestPanelControl::panel_dimensions() const { return frame_->dimensions(); }

quill::kestrel::VotingResult GameQuestPanelControl::consumes_event(const quill::kestrel::events::Event& event) {
    return dynamic_cast<const quill::kestrel::SelectPressEvent*>(&event) != nullptr;
}

quill::kestrel::HandlingResult GameQuestPanelControl::on_event(const quill::kestrel::events::Event& event) {
    const auto* press = dynamic_cast<const quill::kestrel::SelectPressEvent*>(&event);
    // A press outside the visible frame is returned unhandled, so it stays available to other
    // controls.
    if (!press || event.handler() || !frame_->is_visible() || !frame_->hit_test(press->position())) return false;
    GuiHost* host = game_->session();
    if (host && host->screen_system() && HudScreens::make_quest_screen)
        host->screen_system()->push_owned_modal_screen(HudScreens::make_quest_screen(*host, *game_));
    // Dropping the card now also keeps it from coming back: on_update under the covering quest
    // screen finds no card to queue again. The press counts as handled even if no screen could be
    // opened.
    hide_at_once();
    return true;
}

}  // namespace sun_vale

// The town's task panel.
#include "farm/hud/town_task_panel_control.h"

#include <algorithm>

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

// Decides with same_record whether a card is still up to date: a counter going from 2 to 3 changes
// current, so the records differ and on_update rebuilds the cards.
bool same_entry(const QuestInfoEntry& a, const QuestInfoEntry& b) {
    return a.kind == b.kind && a.text == b.text && a.show_count == b.show_count && a.done == b.done &&
           a.current == b.current && a.target == b.target && a.name_path == b.name_path;
}

// The entry counts are compared before std::equal, which gets no end for the second list and would
// read past a shorter one.
bool same_record(const QuestInfoRecord& a, const QuestInfoRecord& b) {
    return a.task_path == b.task_path && a.holder == b.holder && a.title_path == b.title_path &&
           a.entries.size() == b.entries.size() &&
           std::equal(a.entries.begin(), a.entries.end(), b.entries.begin(), same_entry);
}

}  // namespace

TownTaskPanelControl::TownTaskPanelControl(Game& game, const std::string& town, const std::string& path)
    : Control(path, quill::kestrel::kCommonPropertyManagerId),
      frame_(std::make_unique<ScreenBackGroundControl>(this, path)),
      game_(&game),
      town_(town),
      path_(path) {
    // The frame stays hidden until on_update finds cards to show in it.
    frame_->hide();
}

// The cards are children of the frame and the frame is a child of the panel, so they come off from
// the inside out before the members are destroyed.
TownTaskPanelControl::~TownTaskPanelControl() {
    drop_cards();
    frame_->detach_from_parent();
}

bool TownTaskPanelControl::is_shown() const { return frame_->is_visible(); }

void TownTaskPanelControl::add_task_entries(const std::string& /*task_path*/) {
    // The next update reads the catalogue; the task's card joins there.
}

void TownTaskPanelControl::remove_task_entries(const std::string& task_path) {
    const auto gone = std::find_if(shown_.begin(), shown_.end(),
                                   [&](const QuestInfoRecord& record) { return record.task_path == task_path; });
    if (gone == shown_.end()) return;
    // rebuild moves shown_ away before it reads its argument, so it must get a separate list;
    // given shown_ itself it would find it emptied.
    std::vector<QuestInfoRecord> rest = shown_;
    rest.erase(rest.begin() + (gone - shown_.begin()));
    rebuild(rest);
}

std::vector<QuestInfoRecord> TownTaskPanelControl::town_records() const {
    std::vector<QuestInfoRecord> records;
    for (const auto& entry : game_->quests_info().records())
        if (entry.second.town == town_) records.push_back(entry.second);
    return records;
}

void TownTaskPanelControl::drop_cards() {
    for (const auto& card : cards_) card->detach_from_parent();
    cards_.clear();
}

void TownTaskPanelControl::rebuild(const std::vector<QuestInfoRecord>& records) {
    drop_cards();
    // Kept only until the new cards are built: they take their starting counters from here.
    const std::vector<QuestInfoRecord> before = std::move(shown_);
    shown_ = records;
    int width = 0;
    int y = 0;
    Point margin(0, 0);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const QuestInfoRecord& record = records[i];
        // The counters move from what this card showed last, when it stood on the panel.
        const auto last = std::find_if(before.begin(), before.end(),
                                       [&](const QuestInfoRecord& old) { return old.task_path == record.task_path; });
        // A counter shown as 2 that is now 3 starts from 2; a task new to the panel gets its
        // current entries as the previous ones too, so it has no change to show.
        const std::vector<QuestInfoEntry>& previous = last != before.end() ? last->entries : record.entries;
        auto card = std::make_shared<QuestsInfoControl>(frame_.get(), *game_, record.holder, record.title_path,
                                                        record.town, previous, record.entries, path_ + "/quest_control",
                                                        static_cast<int>(i));
        card->on_update(0.0f);
        // The first card's own position gives the margin for the whole stack: the left edge of
        // each card and the gap above, between and below them.
        if (i == 0) {
            margin = card->position();
            y = margin.y;
        }
        card->set_position({margin.x, y});
        // With a margin of (10, 8) and cards 50 and 40 high, the cards stand at y 8 and 66, and y
        // ends at 114, which becomes the frame's height with the bottom gap included.
        y += card->dimensions().height + margin.y;
        width = std::max(width, card->dimensions().width);
        cards_.push_back(card);
    }
    frame_->set_dimensions({width + 2 * margin.x, y});
    frame_->on_update(0.0f);
}

void TownTaskPanelControl::on_update(float seconds) {
    Control::on_update(seconds);
    // The panel belongs to the town's screen on top: under a dialog or another screen it waits.
    if (!is_on_top_screen()) {
        // Returning before the refresh leaves shown_ as the player last saw it, so counters that
        // changed meanwhile still move from the old values when the panel comes back.
        if (frame_->is_visible()) frame_->hide();
        return;
    }
    game_->quests_info().refresh(*game_);
    const std::vector<QuestInfoRecord> records = town_records();
    const bool same =
        records.size() == shown_.size() && std::equal(records.begin(), records.end(), shown_.begin(), same_record);
    // Rebuilding without a change would make the previous entries equal to the new ones and
    // replace cards whose counters are still moving.
    if (!same) rebuild(records);
    const bool any = !cards_.empty();
    if (frame_->is_visible() != any) frame_->set_visible(any);
}

quill::kestrel::VotingResult TownTaskPanelControl::consumes_event(const quill::kestrel::events::Event& event) {
    return dynamic_cast<const quill::kestrel::SelectPressEvent*>(&event) != nullptr;
}

quill::kestrel::HandlingResult TownTaskPanelControl::on_event(const quill::kestrel::events::Event& event) {
    const auto* press = dynamic_cast<const quill::kestrel::SelectPressEvent*>(&event);
    if (!press || event.handler() || !frame_->is_visible() || !frame_->hit_test(press->position())) return false;
    GuiHost* host = game_->session();
    if (host && host->screen_system() && HudScreens::make_quest_screen)
        host->screen_system()->push_owned_modal_screen(HudScreens::make_quest_screen(*host, *game_));
    // Hides at once instead of at the next update; on_update shows the frame again when the panel
    // is on the top screen and has cards.
    frame_->hide();
    return true;
}

}  // namespace sun_vale

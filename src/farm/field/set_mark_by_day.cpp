// Marks set and reset by farm day.
#include "farm/field/set_mark_by_day.h"

#include <algorithm>
#include <vector>

#include "farm/rules/game.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Keeps two calendars of marks, one for setting and one for resetting, and plays them onto the
// game for a given day. A change of either mark list rebuilds that calendar from nothing, giving
// each mark a record that listens to its own day. A later change of a day moves just that record
// within its map. Applying a day reads both calendars and leaves them as they are.
constexpr char kSetMarksPath[] = "root/set_mark_by_day/set";
constexpr char kResetMarksPath[] = "root/set_mark_by_day/reset";

}  // namespace

SetMarkByDay::SetMarkByDay()
    : set_holder_(std::make_unique<quill::kestrel::KestrelPropertyHolder>(kSetMarksPath,
                                                                          quill::kestrel::kLangPropertyManagerId)),
      reset_holder_(std::make_unique<quill::kestrel::KestrelPropertyHolder>(kResetMarksPath,
                                                                            quill::kestrel::kLangPropertyManagerId)) {
    // The updaters capture this and write into the schedules, so they are bound in the body, once
    // both maps and both holders exist.
    set_holder_->get_string("marks", "",
                            quill::properties::make_property_value_updater<const std::string&>(
                                [this](const std::string& text) { on_set_marks_changed(text); }));
    reset_holder_->get_string("marks", "",
                              quill::properties::make_property_value_updater<const std::string&>(
                                  [this](const std::string& text) { on_reset_marks_changed(text); }));
}

SetMarkByDay::~SetMarkByDay() {
    // The bindings go first, so no edit reaches a half-destroyed schedule.
    set_holder_.reset();
    reset_holder_.reset();
    set_schedule_.clear();
    reset_schedule_.clear();
}

void SetMarkByDay::on_set_marks_changed(const std::string& text) { rebuild(text, set_schedule_, kSetMarksPath); }

void SetMarkByDay::on_reset_marks_changed(const std::string& text) { rebuild(text, reset_schedule_, kResetMarksPath); }

void SetMarkByDay::rebuild(const std::string& text, Schedule& schedule, const std::string& base_path) {
    std::vector<std::string> names;
    split_semicolon_list(names, text.c_str());
    schedule.clear();
    for (const std::string& name : names) {
        auto record = std::make_shared<MarkData>();
        record->mark = name;
        record->holder = std::make_shared<quill::kestrel::KestrelPropertyHolder>(
            base_path + "/" + name, quill::kestrel::kCommonPropertyManagerId);
        // Captured raw because the record owns the holder: a shared pointer kept by the binding
        // would close a cycle.
        MarkData* raw = record.get();
        Schedule* target = &schedule;
        // The updater runs at once with the stored day; the record is not listed yet, so it
        // only takes the day.
        record->holder->get_int("day", 0,
                                quill::properties::make_property_value_updater<int>(
                                    [this, raw, target](int day) { on_mark_day_changed(day, raw, *target); }));
        // Filed under the day just read; marks of the same day keep the order of the text.
        schedule[record->day].push_back(record);
    }
}

void SetMarkByDay::on_mark_day_changed(std::int32_t day, MarkData* record, Schedule& schedule) {
    // The record's own day is the key it is filed under, so it must stay unchanged until the
    // record has been found and moved.
    const auto entry = schedule.find(record->day);
    if (entry == schedule.end()) {
        record->day = day;
        return;
    }
    auto& list = entry->second;
    const auto found =
        std::find_if(list.begin(), list.end(), [record](const auto& held) { return held.get() == record; });
    if (found != list.end()) {
        // This copy keeps the record and its holder alive while the record is in no list.
        const std::shared_ptr<MarkData> moved = *found;
        list.erase(found);
        if (list.empty()) schedule.erase(entry);
        schedule[day].push_back(moved);
    }
    record->day = day;
}

void SetMarkByDay::apply(Game& game, std::int32_t day) const {
    // The map is ordered by day, so the walk stops at the first later one.
    for (auto entry = set_schedule_.begin(); entry != set_schedule_.end() && entry->first <= day; ++entry) {
        for (const auto& record : entry->second) game.set_mark(record->mark);
    }
    for (auto entry = reset_schedule_.begin(); entry != reset_schedule_.end() && entry->first <= day; ++entry) {
        for (const auto& record : entry->second) game.reset_mark(record->mark);
    }
    // With a set on day 5 and a reset on day 3, the loops above end with the reset; on day 5 this
    // pass sets the mark again. If both fall on day 5, the reset comes last.
    if (const auto today = set_schedule_.find(day); today != set_schedule_.end()) {
        for (const auto& record : today->second) game.set_mark(record->mark);
    }
    if (const auto today = reset_schedule_.find(day); today != reset_schedule_.end()) {
        for (const auto& record : today->second) game.reset_mark(record->mark);
    }
}

}  // namespace sun_vale

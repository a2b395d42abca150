// Marks set and reset by farm day. The language document lists the marks ("marks" of
// "root/set_mark_by_day/set" and ".../reset", ";"-separated); each mark's node in the common
// document below that path gives its "day". Both follow designer edits at once.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace sun_vale {

class Game;

class SetMarkByDay {
public:
    struct MarkData {
        std::string mark;
        std::int32_t day = 0;
        std::shared_ptr<quill::kestrel::KestrelPropertyHolder> holder;
    };
    using Schedule = std::map<std::int32_t, std::list<std::shared_ptr<MarkData>>>;

    SetMarkByDay();
    ~SetMarkByDay();
    SetMarkByDay(const SetMarkByDay&) = delete;
    SetMarkByDay& operator=(const SetMarkByDay&) = delete;

    // Sets every mark due by that day, resets every reset due by it, then sets and resets again
    // the marks due on exactly that day.
    void apply(Game& game, std::int32_t day) const;

    void on_set_marks_changed(const std::string& text);
    void on_reset_marks_changed(const std::string& text);
    // Moves the record to the list of its new day.
    void on_mark_day_changed(std::int32_t day, MarkData* record, Schedule& schedule);

    const Schedule& set_schedule() const { return set_schedule_; }
    const Schedule& reset_schedule() const { return reset_schedule_; }

private:
    void rebuild(const std::string& text, Schedule& schedule, const std::string& base_path);

    Schedule set_schedule_;
    Schedule reset_schedule_;
    // After the schedules: the holders' bindings go before the lists they write into.
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> set_holder_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> reset_holder_;
};

}  // namespace sun_vale

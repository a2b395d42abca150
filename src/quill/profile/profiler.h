// Named-section profiler: per-thread trees of timed sections, written to "profile.log".
#pragma once

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <map>

namespace quill {

class ProfileScope;
struct ThreadProfile;

struct ProfileNode {
    uint64_t total = 0;            // ticks inside the section
    uint64_t lost = 0;             // the profiler's own cost at this node
    uint64_t lost_in_subtree = 0;  // worked out by the report
    double percent = 0;            // worked out by the report
    int count = 0;
    bool always_shown = false;
    bool path_shown = false;
    ProfileScope* open_scope = nullptr;
    // Keyed by the identity of the name text (the same literal), not its characters.
    std::map<const char*, ProfileNode> children;
};

namespace profile_detail {
// Whether sections are timed (set_profiler_on); read inline, so a section opened while the profiler
// is off costs the read and nothing else.
inline std::atomic<bool> sections_on{false};
}  // namespace profile_detail

// Opens a section of the calling thread for its lifetime.
class ProfileScope {
public:
    explicit ProfileScope(const char* section, bool always_shown = false, bool top_level = false) : name(section) {
        if (profile_detail::sections_on.load(std::memory_order_relaxed)) open(always_shown, top_level);
    }
    ~ProfileScope() {
        if (node) close();
    }
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

    void close();

private:
    friend struct ProfileAccess;
    void open(bool always_shown, bool top_level);

    ProfileNode* node = nullptr;
    ProfileScope* parent = nullptr;
    uint64_t start = 0;
    const char* name;
    bool started = false;
    ThreadProfile* thread = nullptr;
};

// Sections are timed only while the profiler is on; opened while it is off, a section costs one
// load of the switch and is kept nowhere. It is off until switched on (the application's debug
// keys do), so the hot paths of a player's game do not pay for the developers' report. A section
// opened while on is closed as usual whatever the switch says by then.
void set_profiler_on(bool on);
bool profiler_on();

// Writes every thread's tree to "profile.log" in the program's state folder
// ($XDG_STATE_HOME/sunvale; the current folder without a home); sections under
// `threshold` percent are left out unless marked always shown.
void write_profile_report(float threshold);
void write_profile_report(float threshold, std::ostream& out);
// Clears the statistics; open sections restart with a count of 1.
void reset_profile();
// Drops every thread's tree and the measured overhead, as at start-up. Only with no section
// open on any thread (tests).
void forget_profile();

}  // namespace quill

// Named-section profiler: per-thread trees of timed sections, written to "profile.log".
#pragma once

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

// Opens a section of the calling thread for its lifetime.
class ProfileScope {
public:
    explicit ProfileScope(const char* name, bool always_shown = false, bool top_level = false);
    ~ProfileScope() { close(); }
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

    void close();

private:
    friend struct ProfileAccess;

    ProfileNode* node = nullptr;
    ProfileScope* parent = nullptr;
    uint64_t start = 0;
    const char* name;
    bool started = false;
    ThreadProfile* thread = nullptr;
};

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

// Reading a scenario's input text.
#include "kestrel/gui/app/scenario_script.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

#include "kestrel/gui/app/scenario_checks.h"
#include "platform/os/file.h"
#include "quill/exception.h"

namespace quill::kestrel {

namespace {

// Turns a scenario's text into the ScenarioScript that the runner plays. load_scenario_script
// reads a file of limited size into memory and hands it to parse_scenario_script, which takes it
// line by line: a line that begins with a word sets something for the whole script, one that
// begins with a number adds input, a cut, a shot or a note at that step. Step numbers may repeat
// but not fall, so the lists come out in step order, as ScenarioRunner::step needs. Refused input
// ends in an exception, so no half-read script is returned.
constexpr int kScenarioMaxUpdates = 1000000;
constexpr std::int64_t kScenarioMaxFileBytes = 1 << 20;
// scenario_number reads at most nine digits.
constexpr long kScenarioMaxCutBytes = 999999999;

// Throws with the place in front, as "source(12): text", the same form the failed checks use. It
// does not return, so callers go on below a call as if the refused case were gone.
[[noreturn]] void scenario_fail(const std::string& source, int line, const std::string& text) {
    const std::string message = source + "(" + std::to_string(line) + "): " + text;
    QUILL_THROW(Exception(message.c_str()));
}

// A whole decimal number within [low, high]; anything else is refused.
bool scenario_number(const std::string& word, long low, long high, long& out) {
    // Nine characters at most, a minus sign included, keep the value within a 32-bit long, so
    // strtol cannot overflow: the extremes are 999999999 and -99999999.
    if (word.empty() || word.size() > 9) return false;
    std::size_t i = word[0] == '-' ? 1 : 0;
    // A lone "-" has no digits and is refused here; the loop below would let it through.
    if (i == word.size()) return false;
    for (; i < word.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(word[i]))) return false;
    }
    out = std::strtol(word.c_str(), nullptr, 10);
    // `out` is already written when the range refuses the number, so callers may use it only after
    // true.
    return out >= low && out <= high;
}

// The order of the tests decides what a digit means: "5" is the key 5 (code 53), while "05" and
// "13" go on to the last line and are the codes 5 and 13. Names match in lower case only.
bool scenario_key(const std::string& word, long& out) {
    static const struct {
        const char* name;
        long code;
    } names[] = {{"escape", 27}, {"enter", 13}, {"space", 32}, {"tab", 9}, {"backspace", 8}};
    for (const auto& n : names) {
        if (word == n.name) {
            out = n.code;
            return true;
        }
    }
    if (word.size() == 1 && std::isalnum(static_cast<unsigned char>(word[0]))) {
        // Letter keys have the code of their capital, so "a" and "A" both give 65.
        out = std::toupper(static_cast<unsigned char>(word[0]));
        return true;
    }
    return scenario_number(word, 1, 255, out);
}

}  // namespace

ScenarioScript parse_scenario_script(std::istream& in, const std::string& source) {
    namespace pw = platform::window;
    ScenarioScript script;
    std::string text;
    int line_number = 0;
    int last_step = 0;
    // Buttons held, so that moves carry them as the system's moves do.
    pw::WParam held = 0;
    // These four run beside the script's events, cuts, shots and notes: entry i holds the line
    // that entry i came from. Each push to one needs its push to the other, or the step tests at
    // the end name a wrong line.
    std::vector<int> step_lines;
    std::vector<int> cut_lines;
    std::vector<int> shot_lines;
    std::vector<int> note_lines;
    bool drawing_set = false;
    bool live_set = false;
    while (std::getline(in, text)) {
        ++line_number;
        // The cut comes before any statement is read, so a "#" cannot be part of a check's pattern
        // or a cut's path either.
        if (const std::size_t hash = text.find('#'); hash != std::string::npos) text.resize(hash);
        std::istringstream words(text);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) { scenario_fail(source, line_number, why); };
        long number = 0;
        if (w[0] == "updates") {
            if (w.size() != 2 || !scenario_number(w[1], 1, kScenarioMaxUpdates, number))
                fail("\"updates\" takes a count from 1 to " + std::to_string(kScenarioMaxUpdates));
            // Accepted counts begin at 1, so 0 can stand for "not given yet", here and after the
            // loop.
            if (script.updates != 0) fail("\"updates\" stands twice");
            script.updates = static_cast<int>(number);
            continue;
        }
        if (w[0] == "draw") {
            if (w.size() != 3 || w[1] != "every" || !scenario_number(w[2], 1, kScenarioMaxUpdates, number))
                fail("\"draw every\" takes a count from 1 to " + std::to_string(kScenarioMaxUpdates));
            if (drawing_set) fail("\"draw every\" stands twice");
            drawing_set = true;
            script.draw_every = static_cast<int>(number);
            continue;
        }
        if (w[0] == "live") {
            if (w.size() != 1) fail("\"live\" takes nothing more");
            if (live_set) fail("\"live\" stands twice");
            live_set = true;
            script.live = true;
            continue;
        }
        if (w[0] == "check" || w[0] == "check-not") {
            // The pattern is the rest of the line, inner blanks and all.
            std::string pattern = text.substr(text.find(w[0]) + w[0].size());
            pattern.erase(0, pattern.find_first_not_of(" \t"));
            // Files with CRLF line ends leave a "\r" here, as getline stops at "\n" only. With
            // nothing but blanks left, npos + 1 wraps to 0 and the pattern ends up empty.
            pattern.erase(pattern.find_last_not_of(" \t\r") + 1);
            if (pattern.empty()) fail("\"" + w[0] + "\" needs a pattern");
            // Broken patterns are refused here, with their line, because failed_scenario_checks
            // compiles them later without looking at errors.
            if (const std::string why = scenario_pattern_fault(pattern); !why.empty()) fail(why);
            script.checks.push_back({w[0] == "check", pattern, line_number});
            continue;
        }
        if (w[0] == "config") {
            if (w.size() != 3 || w[1].find('@') == std::string::npos)
                fail("\"config\" takes a key such as app/@dt and one value");
            script.config.emplace_back(w[1], w[2]);
            continue;
        }
        // From here on the line must begin with its step. A step of 0 or below fails here too, as
        // an unknown statement.
        if (!scenario_number(w[0], 1, kScenarioMaxUpdates, number)) fail("unknown statement \"" + w[0] + "\"");
        const int step = static_cast<int>(number);
        // The runner walks each list with one cursor that moves only while the entry's step equals
        // the current update. An entry for step 3 behind one for step 5 would never match and
        // would hold up all entries after it.
        if (step < last_step) fail("step " + w[0] + " comes after step " + std::to_string(last_step));
        last_step = step;
        const std::string what = w.size() > 1 ? w[1] : std::string();
        // `first` is the index of X, and Y must be the last word: 2 for "10 move X Y", 3 for "10
        // press left X Y". Both coordinates must fit a signed 16-bit half of the message
        // parameter.
        auto point = [&](std::size_t first) {
            long x = 0, y = 0;
            if (w.size() != first + 2 || !scenario_number(w[first], -32768, 32767, x) ||
                !scenario_number(w[first + 1], -32768, 32767, y))
                fail("\"" + what + "\" needs a point X Y");
            return pw::make_lparam(static_cast<int>(x), static_cast<int>(y));
        };
        auto add = [&](std::uint32_t message, pw::WParam wparam, pw::LParam lparam) {
            script.events.push_back({step, message, wparam, lparam});
            step_lines.push_back(line_number);
        };
        if (what == "move") {
            add(pw::WM_MOUSEMOVE, held, point(2));
        } else if (what == "press" || what == "release") {
            const std::string button = w.size() > 2 ? w[2] : std::string();
            std::uint32_t down = 0;
            pw::WParam flag = 0;
            if (button == "left") down = pw::WM_LBUTTONDOWN, flag = pw::mouse_flag::Left;
            else if (button == "right") down = pw::WM_RBUTTONDOWN, flag = pw::mouse_flag::Right;
            else if (button == "middle") down = pw::WM_MBUTTONDOWN, flag = pw::mouse_flag::Middle;
            else fail("\"" + what + "\" needs left, right or middle");
            const pw::LParam at = point(3);
            // The button's flag tells what is held after the message, as the system reports it.
            if (what == "press") held |= flag;
            else held &= ~flag;
            // In the Windows numbering a button's up message is one above its down message (0x0201
            // and 0x0202 for the left), so down + 1 is the release.
            add(what == "press" ? down : down + 1, held, at);
        } else if (what == "click") {
            const pw::LParam at = point(2);
            // A click leaves `held` as it was. With the right button held, the down message
            // carries right and left, the up message right alone.
            add(pw::WM_LBUTTONDOWN, held | pw::mouse_flag::Left, at);
            add(pw::WM_LBUTTONUP, held & ~pw::mouse_flag::Left, at);
        } else if (what == "keydown" || what == "keyup" || what == "key") {
            if (w.size() != 3 || !scenario_key(w[2], number)) fail("\"" + what + "\" needs a key");
            // "key" passes both tests and so gives down and up in the same step. The last
            // argument, 1, is the message's repeat count.
            if (what != "keyup") add(pw::WM_KEYDOWN, static_cast<pw::WParam>(number), 1);
            if (what != "keydown") add(pw::WM_KEYUP, static_cast<pw::WParam>(number), 1);
        } else if (what == "char") {
            if (w.size() != 3 || !scenario_number(w[2], 1, 0xFFFF, number))
                fail("\"char\" needs a code from 1 to 65535");
            add(pw::WM_CHAR, static_cast<pw::WParam>(number), 1);
        } else if (what == "cut") {
            // The path is the rest of the line after the count, blanks and all.
            std::istringstream rest(text);
            std::string skipped;
            std::string path;
            // Skips the step, "cut" and the count. On a shorter line the reads fail and the path
            // stays empty, which the test below refuses.
            rest >> skipped >> skipped >> skipped;
            std::getline(rest, path);
            path.erase(0, path.find_first_not_of(" \t"));
            path.erase(path.find_last_not_of(" \t\r") + 1);
            if (w.size() < 4 || !scenario_number(w[2], 0, kScenarioMaxCutBytes, number) || path.empty())
                fail("\"cut\" needs a byte count and a file");
            script.cuts.push_back({step, static_cast<std::int64_t>(number), path});
            cut_lines.push_back(line_number);
        } else if (what == "close") {
            // The window's close box: the application decides whether the window closes.
            if (w.size() != 2) fail("\"close\" takes nothing more");
            add(pw::WM_CLOSE, 0, 0);
        } else if (what == "shot" || what == "note") {
            // A shot's name becomes a file name: nothing that could leave the folder it is written in.
            const bool named = w.size() == 3 && !w[2].empty() && w[2].size() <= 64 &&
                               std::all_of(w[2].begin(), w[2].end(), [](char c) {
                                   return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
                               });
            if (!named) fail("\"" + what + "\" needs a name of letters, digits, \"_\" and \"-\"");
            if (what == "shot") {
                script.shots.push_back({step, w[2]});
                shot_lines.push_back(line_number);
            } else {
                script.notes.push_back({step, w[2]});
                note_lines.push_back(line_number);
            }
        } else {
            fail("unknown event \"" + what + "\"");
        }
    }
    // The line named is the last one read, or 0 for empty input.
    if (script.updates == 0) scenario_fail(source, line_number, "no \"updates\" line");
    // Steps are compared only now because "updates" may stand below them. The last update counts:
    // with 100 updates, step 100 passes and step 101 is refused.
    for (std::size_t i = 0; i < script.events.size(); ++i) {
        if (script.events[i].step > script.updates)
            scenario_fail(source, step_lines[i],
                          "the step lies beyond the " + std::to_string(script.updates) + " updates");
    }
    // Events are tested before cuts, shots and notes, so with several steps out of range the one
    // reported need not be the first in the file.
    for (std::size_t i = 0; i < script.cuts.size(); ++i) {
        if (script.cuts[i].step > script.updates)
            scenario_fail(source, cut_lines[i],
                          "the step lies beyond the " + std::to_string(script.updates) + " updates");
    }
    for (std::size_t i = 0; i < script.shots.size(); ++i) {
        if (script.shots[i].step > script.updates)
            scenario_fail(source, shot_lines[i],
                          "the step lies beyond the " + std::to_string(script.updates) + " updates");
    }
    for (std::size_t i = 0; i < script.notes.size(); ++i) {
        if (script.notes[i].step > script.updates)
            scenario_fail(source, note_lines[i],
                          "the step lies beyond the " + std::to_string(script.updates) + " updates");
    }
    return script;
}

ScenarioScript load_scenario_script(const std::string& path) {
    platform::os::File file;
    if (!file.open(path, platform::os::FileAccess::read, platform::os::FileCreation::open_existing,
                   platform::os::FileKinds::regular_only))
        QUILL_THROW(Exception(("Cannot open the scenario input " + path).c_str()));
    std::string bytes;
    char buffer[4096];
    std::int64_t got = 0;
    while ((got = file.read(buffer, sizeof buffer)) > 0) {
        bytes.append(buffer, static_cast<std::size_t>(got));
        // Tested after each block, so memory holds at most one buffer more than the limit; a file
        // of exactly 1048576 bytes still passes.
        if (static_cast<std::int64_t>(bytes.size()) > kScenarioMaxFileBytes)
            QUILL_THROW(Exception(("The scenario input " + path + " is larger than 1 MB").c_str()));
    }
    // The loop ends on 0 and on a negative result alike. Without this test a failed read would
    // pass for the file's end and the part read so far for the whole scenario.
    if (got < 0) QUILL_THROW(Exception(("Cannot read the scenario input " + path).c_str()));
    std::istringstream in(bytes);
    // The path serves as the source name, so messages about a line begin with it.
    return parse_scenario_script(in, path);
}

}  // namespace quill::kestrel

// Holding a scenario's check lines against its dump.
#include "kestrel/gui/app/scenario_checks.h"

#include <algorithm>
#include <cstring>
#include <regex>
#include <sstream>

namespace quill::kestrel {

namespace {

// The pattern as one regular expression: literal text escaped, each {{...}} as it stands.
// False, with the reason, for an opened "{{" that never closes.
bool scenario_pattern_regex(const std::string& pattern, std::string& out, std::string& why) {
    out.clear();
    std::size_t i = 0;
    while (i < pattern.size()) {
        const std::size_t open = pattern.find("{{", i);
        const std::size_t literal_end = open == std::string::npos ? pattern.size() : open;
        for (; i < literal_end; ++i) {
            if (std::strchr("\\^$.|?*+()[]{}", pattern[i])) out += '\\';
            out += pattern[i];
        }
        if (open == std::string::npos) break;
        const std::size_t close = pattern.find("}}", open + 2);
        if (close == std::string::npos) {
            why = "the pattern opens \"{{\" without its \"}}\"";
            return false;
        }
        out += "(?:" + pattern.substr(open + 2, close - open - 2) + ")";
        i = close + 2;
    }
    return true;
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string dump_line_text(const std::vector<std::string>& lines, std::size_t index) {
    return "\n    " + std::to_string(index + 1) + ": " + lines[index];
}

// The lines from `from` on that begin most like the pattern's literal start, in the dump's order;
// the first lines from `from` when none begins alike.
std::string nearest_lines(const std::vector<std::string>& lines, std::size_t from, const std::string& pattern) {
    const std::string start = trimmed(pattern.substr(0, pattern.find("{{")));
    std::vector<std::pair<std::size_t, std::size_t>> scored;  // shared length, line
    for (std::size_t i = from; i < lines.size(); ++i) {
        const std::string line = trimmed(lines[i]);
        const auto differ = std::mismatch(start.begin(), start.end(), line.begin(), line.end());
        const auto shared = static_cast<std::size_t>(differ.first - start.begin());
        if (shared >= 3) scored.emplace_back(shared, i);
    }
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < scored.size() && i < 3; ++i) shown.push_back(scored[i].second);
    for (std::size_t i = from; shown.empty() && i < lines.size() && i < from + 3; ++i) shown.push_back(i);
    std::sort(shown.begin(), shown.end());
    std::string text;
    for (std::size_t i : shown) text += dump_line_text(lines, i);
    return text.empty() ? "\n    (the dump ends there)" : text;
}

}  // namespace

std::string scenario_pattern_fault(const std::string& pattern) {
    std::string expression;
    std::string why;
    if (!scenario_pattern_regex(pattern, expression, why)) return why;
    try {
        std::regex compiled(expression);
    } catch (const std::regex_error& e) {
        return std::string("the pattern's regular expression is broken (") + e.what() + ")";
    }
    return {};
}

std::vector<std::string> failed_scenario_checks(const std::vector<ScenarioCheck>& checks, const std::string& dump,
                                                const std::string& source) {
    std::vector<std::string> lines;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);) lines.push_back(line);

    std::vector<std::string> failures;
    auto named = [&source](const ScenarioCheck& check) {
        return source + "(" + std::to_string(check.line) + "): " + (check.present ? "check" : "check-not") + " \"" +
               check.pattern + "\"";
    };
    auto compiled = [](const ScenarioCheck& check) {
        std::string expression;
        std::string why;
        scenario_pattern_regex(check.pattern, expression, why);
        return std::regex(expression);
    };
    // The check-nots waiting for the next check's match, which ends the lines they look at.
    std::vector<const ScenarioCheck*> waiting;
    std::size_t from = 0;
    auto hold_waiting = [&](std::size_t end) {
        for (const ScenarioCheck* check : waiting) {
            const std::regex expression = compiled(*check);
            for (std::size_t i = from; i < end; ++i) {
                if (!std::regex_search(lines[i], expression)) continue;
                failures.push_back(named(*check) + " matches a line of the dump:" + dump_line_text(lines, i));
                break;
            }
        }
        waiting.clear();
    };
    for (const ScenarioCheck& check : checks) {
        if (!check.present) {
            waiting.push_back(&check);
            continue;
        }
        const std::regex expression = compiled(check);
        std::size_t found = from;
        while (found < lines.size() && !std::regex_search(lines[found], expression)) ++found;
        if (found == lines.size()) {
            std::string message = named(check) + " matches no line of the dump";
            if (from > 0) message += " below line " + std::to_string(from);
            for (std::size_t i = 0; i < from; ++i) {
                if (!std::regex_search(lines[i], expression)) continue;
                message += " (it matches line " + std::to_string(i + 1) + ", above the check before it)";
                break;
            }
            failures.push_back(message + "; the nearest lines:" + nearest_lines(lines, from, check.pattern));
            return failures;
        }
        hold_waiting(found);
        from = found + 1;
    }
    hold_waiting(lines.size());
    return failures;
}

}  // namespace quill::kestrel

// Holding a scenario's check lines against its dump.
#include "kestrel/gui/app/scenario_checks.h"

#include <algorithm>
#include <cstring>
#include <regex>
#include <sstream>
#include <utility>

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

// The pattern's literal parts, the text between its {{...}} expressions, each without the
// blanks it begins with (the dump indents its lines, a pattern may not).
std::vector<std::string> literal_parts(const std::string& pattern) {
    std::vector<std::string> parts;
    std::size_t i = 0;
    while (i <= pattern.size()) {
        const std::size_t open = pattern.find("{{", i);
        const std::string part = trimmed(pattern.substr(i, open == std::string::npos ? std::string::npos : open - i));
        if (!part.empty()) parts.push_back(part);
        if (open == std::string::npos) break;
        const std::size_t close = pattern.find("}}", open + 2);
        if (close == std::string::npos) break;
        i = close + 2;
    }
    return parts;
}

// How much of the literal parts a line holds: for each part, the length of its longest beginning
// found anywhere in the line, counted from three characters on (fewer meet every line).
std::size_t likeness(const std::string& line, const std::vector<std::string>& parts) {
    std::size_t score = 0;
    for (const std::string& part : parts) {
        std::size_t held = 0;
        while (held < part.size() && line.find(part.c_str(), 0, held + 1) != std::string::npos) ++held;
        if (held >= 3) score += held;
    }
    return score;
}

// The three lines from `from` on that hold most of the pattern's literal text, in the dump's
// order; the first three from `from` when none holds any.
std::string nearest_lines(const std::vector<std::string>& lines, std::size_t from, const std::string& pattern) {
    const std::vector<std::string> parts = literal_parts(pattern);
    std::vector<std::pair<std::size_t, std::size_t>> scored;  // likeness, line
    for (std::size_t i = from; i < lines.size(); ++i) {
        const std::size_t score = likeness(lines[i], parts);
        if (score > 0) scored.emplace_back(score, i);
    }
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < scored.size() && i < 3; ++i) shown.push_back(scored[i].second);
    if (shown.empty())
        for (std::size_t i = from; i < lines.size() && i < from + 3; ++i) shown.push_back(i);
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

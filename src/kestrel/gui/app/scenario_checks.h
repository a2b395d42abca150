// A scenario's check lines held against its dump: the outcome the scenario promises, written
// beside its input, so that a rewritten expected dump cannot hide a flow that no longer happens.
#pragma once

#include <string>
#include <vector>

#include "kestrel/gui/app/scenario_script.h"

namespace quill::kestrel {

// A pattern is literal text but for each "{{...}}", a regular expression (ECMAScript) that stands
// in its place; it matches a line that holds it anywhere ("{{^}}" ties it to the line's start).
// Returns why `pattern` cannot be read, empty when it can.
std::string scenario_pattern_fault(const std::string& pattern);

// Holds the checks against `dump`, in order: each "check" looks below the line the check before it
// matched; a "check-not" looks between the matches of the checks around it (from the dump's start
// or to its end where there is none). Returns a message for each check not met, naming its line in
// `source`, its pattern and the dump's nearest lines; empty when every check holds. The first
// "check" that finds no line ends the search, as every later one would look from a guess.
std::vector<std::string> failed_scenario_checks(const std::vector<ScenarioCheck>& checks, const std::string& dump,
                                                const std::string& source);

}  // namespace quill::kestrel

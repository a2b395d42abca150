// Reading an action record's parameters as the scene's action kinds do: present or not, then
// text, "true" for a bool, a decimal float, a point "x; y", or a ";" list of trimmed names.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/logic/action.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/math/point2.h"

namespace quill::wander_trail {

// Reads an action's parameters by key and turns their text into flags, numbers, points and name
// lists. Most readers go through scene_action_text, which copies the raw text and answers whether
// the key was there, leaving `value` untouched when it was not; the float readers use the action's
// own get_float_parameter. Some readers take a fallback for a missing key, others answer an empty
// optional so that the caller can tell missing from set.
inline bool scene_action_text(const kestrel_game::logic::Action& action, const char* key, std::string& value) {
    const auto found = action.params().find(key);
    if (found == action.params().end()) return false;
    value = found->second;
    return true;
}

// Present and not empty.
inline bool scene_action_filled(const kestrel_game::logic::Action& action, const char* key, std::string& value) {
    // A key present with empty text answers false but has already cleared `value`; only a missing
    // key leaves the caller's text alone.
    return scene_action_text(action, key, value) && !value.empty();
}

// The fallback is for a missing key only: "1", "True" or empty text reads as false even when the
// fallback is true.
inline bool scene_action_bool(const kestrel_game::logic::Action& action, const char* key, bool fallback) {
    std::string text;
    return scene_action_text(action, key, text) ? text == "true" : fallback;
}

// Keeps three cases apart: no key, "true", and any other text, which is a set false.
inline std::optional<bool> scene_action_flag(const kestrel_game::logic::Action& action, const char* key) {
    std::string text;
    if (!scene_action_text(action, key, text)) return std::nullopt;
    return text == "true";
}

inline float scene_action_float(const kestrel_game::logic::Action& action, const char* key, float fallback) {
    // Starts as the fallback, which is what comes back if get_float_parameter writes nothing.
    float value = fallback;
    action.get_float_parameter(key, value);
    return value;
}

inline std::optional<float> scene_action_number(const kestrel_game::logic::Action& action, const char* key) {
    float value = 0;
    if (!action.get_float_parameter(key, value)) return std::nullopt;
    return value;
}

inline std::optional<math::Point2<int>> scene_action_point(const kestrel_game::logic::Action& action, const char* key) {
    std::string text;
    if (!scene_action_text(action, key, text)) return std::nullopt;
    return kestrel::KestrelPropertyHolder::parse_point(text);
}

// A missing key gives an empty list.
inline std::vector<std::string> scene_action_names(const kestrel_game::logic::Action& action, const char* key) {
    std::vector<std::string> list;
    std::string text;
    if (scene_action_text(action, key, text)) ::sun_vale::split_semicolon_list(list, text.c_str());
    return list;
}

}  // namespace quill::wander_trail

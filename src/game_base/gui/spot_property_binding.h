// Binding a spot's settings to a property holder: the value goes to a setter now and after every
// designer edit. A holder without a document calls no updater, so the default goes to the setter
// directly and the spot looks the same with or without documents.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "framework/graphics/color.h"
#include "kestrel/gui/skin/engine_value_updaters.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/properties/property_value_updater.h"

namespace quill::kestrel_game::gui::spot_binding {

// The per-state prefixes, indexed by the button state.
inline const char* const kStatePrefixes[4] = {"normal_", "active_", "selected_", "disabled_"};

inline void bind_text(kestrel::KestrelPropertyHolder& holder, const std::string& key, const std::string& fallback,
                      std::function<void(std::string)> setter) {
    if (!holder.node()) return setter(fallback);
    holder.get_string(key, fallback, properties::make_property_value_updater<std::string>(std::move(setter)));
}

inline void bind_int(kestrel::KestrelPropertyHolder& holder, const std::string& key, int fallback,
                     std::function<void(int)> setter) {
    if (!holder.node()) return setter(fallback);
    holder.get_int(key, fallback, properties::make_property_value_updater<int>(std::move(setter)));
}

inline void bind_float(kestrel::KestrelPropertyHolder& holder, const std::string& key, float fallback,
                       std::function<void(float)> setter) {
    if (!holder.node()) return setter(fallback);
    holder.get_float(key, fallback, properties::make_property_value_updater<float>(std::move(setter)));
}

inline void bind_bool(kestrel::KestrelPropertyHolder& holder, const std::string& key, bool fallback,
                      std::function<void(bool)> setter) {
    if (!holder.node()) return setter(fallback);
    holder.get_bool(key, fallback, properties::make_property_value_updater<bool>(std::move(setter)));
}

inline void bind_point(kestrel::KestrelPropertyHolder& holder, const std::string& key,
                       const math::Point2<int>& fallback, std::function<void(math::Point2<int>)> setter) {
    if (!holder.node()) return setter(fallback);
    holder.get_point(key, fallback, properties::make_property_value_updater<math::Point2<int>>(std::move(setter)));
}

inline void bind_color(kestrel::KestrelPropertyHolder& holder, const std::string& key, const Brio::Color& fallback,
                       std::function<void(Brio::Color)> setter) {
    if (!holder.node()) return setter(fallback);
    holder.get_color(key, fallback, properties::make_property_value_updater<Brio::Color>(std::move(setter)));
}

}  // namespace quill::kestrel_game::gui::spot_binding

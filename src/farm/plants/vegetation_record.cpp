// The plant's saved record (version 3; every older version read).
#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/plants/vegetation.h"
#include "farm/plants/vegetation_function.h"
#include "farm/plants/vegetation_state_renderable.h"
#include "kestrel/a3d/animation_render.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

namespace sun_vale {

namespace {
// Goes up when a field is added at the end of the record; load() then reads that field only from
// this version on.
constexpr std::int32_t kVegetationVersion = 3;
}  // namespace

// The fields carry no names in the record, so their order and kinds must match load() line by
// line. What isn't written, such as the height or the quality, comes back from the type's
// settings.
quill::io::OStream& Vegetation::save(quill::io::OStream& out) const {
    // The record asks the looks for the animation's time, which may load it.
    Vegetation& self = const_cast<Vegetation&>(*this);
    out.write_int(kVegetationVersion);
    InventoryItem::save(out);
    out.write_std_string(name_);
    out.write_pod8(image_offset_);
    out.write_int(upgrade_time_left_);
    out.write_int(upgrade_time_total_);
    out.write_std_string(upgrade_to_vegetation_);
    out.write_int(hunger_min_);
    out.write_int(hunger_max_);
    out.write_int(life_);
    out.write_int(max_life_);
    out.write_int(exp_for_pour_);
    out.write_int(price_sell_);
    out.write_int(price_buy_);
    out.write_int(thirst_left_);
    out.write_int(thirst_total_);
    out.write_bool(wants_water_);
    out.write_bool(dead_);
    out.write_int(reserved_);
    out.write_bool(upgrade_pending_);
    out.write_bool(upgrade_has_choice_);
    out.write_bool(upgrade_ready_);
    out.write_bool(save_products_);
    out.write_std_string(degrade_to_vegetation_);
    out.write_std_string(mark_if_attack_);
    out.write_std_string(mark_if_product_attack_);
    out.write_bool(cant_grab_helper_);
    out.write_std_string(products_for_buy_);
    out.write_int(base_life_);
    out.write_int(thirst_total_saved_);
    out.write_bool(can_attack_);
    quill::io::write_item(out, renderables_);
    quill::io::write_item(out, function_list_);
    out.write_std_string(state_);
    save_product_on_vegetation(out, products_);
    quill::io::write_item(out, products_before_upgrade_);
    out.write_int(upgrade_time_min_);
    out.write_int(upgrade_time_max_);
    const Farm* f = farm();
    // On a farm the farm's location is written, and otherwise the plant's own, so a loaded plant
    // takes over the place where it was saved.
    out.write_std_string(f ? f->location() : location_);
    // Stays 0 for a plant without a location or without a loaded animation, so the field is always
    // present in the record.
    float time = 0.0f;
    if (!location_.empty()) {
        const Render render = self.state_animation(location_);
        if (render && render->has_animation()) time = render->time();
    }
    out.write_int(time);
    out.write_bool(update_progress_bar_);
    drawer_.save(out);
    out.write_bool(dead_pending_);
    out.write_int(upgrade_price_);
    out.write_bool(can_sell_);
    out.write_bool(own_folder_);
    out.write_std_string(folder_);
    out.write_int(upgrade_fade_);
    out.write_int(custom_progress_);
    out.write_bool(custom_progress_bar_);
    out.write_bool(custom_progress_shown_);
    return out;
}

quill::io::IStream& Vegetation::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    if (!in.read_int(version)) return in;
    // The fields of a newer record aren't known here and couldn't be passed over, so the stream is
    // failed instead of being read out of step.
    if (version < 0 || version > kVegetationVersion) {
        in.fail_logged("A plant record of an unknown version.");
        return in;
    }
    InventoryItem::load(in);
    // Read before the settings, because load_settings() builds their path from the name.
    if (!in.read_string(name_)) return in;
    // The settings give every value the record does not hold; a fresh upgrade time is drawn and
    // then replaced by the saved one.
    upgrade_time_left_ = upgrade_time_total_ = -1.0f;
    load_settings();
    // From here on the saved values replace those the settings have just given, so a plant keeps
    // its own numbers even when its type has changed since.
    in.read_pod8(image_offset_);
    in.read_seconds(upgrade_time_left_, "plant's upgrade time left");
    in.read_seconds(upgrade_time_total_, "plant's upgrade time");
    in.read_string(upgrade_to_vegetation_);
    in.read_int(hunger_min_);
    in.read_int(hunger_max_);
    in.read_amount(life_, "plant's life");
    in.read_amount(max_life_, "plant's full life");
    in.read_int(exp_for_pour_);
    in.read_int(price_sell_);
    in.read_int(price_buy_);
    in.read_seconds(thirst_left_, "plant's thirst left");
    in.read_seconds(thirst_total_, "plant's thirst");
    in.read_bool(wants_water_);
    in.read_bool(dead_);
    in.read_int(reserved_);
    in.read_bool(upgrade_pending_);
    in.read_bool(upgrade_has_choice_);
    in.read_bool(upgrade_ready_);
    in.read_bool(save_products_);
    in.read_string(degrade_to_vegetation_);
    in.read_string(mark_if_attack_);
    in.read_string(mark_if_product_attack_);
    in.read_bool(cant_grab_helper_);
    in.read_string(products_for_buy_);
    in.read_amount(base_life_, "plant's base life");
    in.read_seconds(thirst_total_saved_, "plant's kept thirst");
    in.read_bool(can_attack_);
    // A broken stream ends the load before the renderables and functions are built from it.
    if (!in) return in;
    quill::io::read_item(in, renderables_);
    quill::io::read_item(in, function_list_);
    // The records name their plant by reference; this plant is theirs whatever the reference
    // gave.
    for (const auto& [state, renderable] : renderables_) {
        // An entry may be empty, and is then passed over.
        if (renderable) renderable->set_vegetation(this);
    }
    for (const FunctionPtr& function : function_list_) {
        if (function) function->set_vegetation(this);
    }
    if (!in) return in;
    in.read_string(state_);
    // A state cached before the load would no longer match the text just read.
    state_cached_ = false;
    load_product_on_vegetation(in, products_);
    quill::io::read_item(in, products_before_upgrade_);
    in.read_seconds(upgrade_time_min_, "plant's shortest upgrade time");
    in.read_seconds(upgrade_time_max_, "plant's longest upgrade time");
    in.read_string(location_);
    // Held until the end of the load: the animation is looked up by the location, and a failed
    // record must not move it.
    float time = 0.0f;
    in.read_seconds(time, "plant's animation time");
    in.read_bool(update_progress_bar_);
    drawer_.load(in);
    in.read_bool(dead_pending_);
    in.read_int(upgrade_price_);
    in.read_bool(can_sell_);
    in.read_bool(own_folder_);
    in.read_string(folder_);
    // A record of version 0 ends before this field, so the fade is set to none first and a plant
    // loaded over another doesn't keep the other's.
    upgrade_fade_ = 0.0f;
    if (version >= 1) in.read_seconds(upgrade_fade_, "plant's upgrade fade");
    // Each version adds to the end. Version 1 brings the fade, 2 the progress and the switch for
    // its bar, 3 whether the bar is shown. For a version 1 record the switch stays as the settings
    // gave it.
    if (version >= 2) {
        in.read_amount(custom_progress_, "plant's progress");
        in.read_bool(custom_progress_bar_);
    }
    if (version >= 3) in.read_bool(custom_progress_shown_);
    if (!in) return in;
    if (!location_.empty()) {
        const Render render = state_animation(location_);
        // Puts the animation back at the moment it was saved, so the plant doesn't start its
        // movement over.
        if (render && render->has_animation()) render->set_time(time);
    }
    return in;
}

}  // namespace sun_vale

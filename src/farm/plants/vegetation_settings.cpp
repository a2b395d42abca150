// The plant type's settings, read from "root/vegetations/<name>" with live updaters.
#include <memory>

#include "farm/base/difficulty_table.h"
#include "farm/plants/scripted_vegetation_functions.h"
#include "farm/plants/vegetation.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/math/engine_random.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/properties/property_value_selecter.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {
// Used only for the text of the designer's chooser in load_settings().
constexpr char kBuiltInVegetationFunctions[] =
    "normal; flycatcher; enticing; producing; cover; shield; hydro; producing_near_bug";
}  // namespace

// Called for the first value, for live changes and by choose_upgrade(), which passes the member
// itself; assigning a string to itself leaves it whole. Two or more targets turn the upgrade into
// a choice, so update() waits with upgrade_ready_ instead of upgrading at once.
void Vegetation::read_upgrade_targets(const std::string& text) {
    upgrade_to_vegetation_ = text;
    upgrade_targets_.clear();
    split_semicolon_list(upgrade_targets_, text.c_str());
    if (upgrade_targets_.size() > 1) upgrade_has_choice_ = true;
}

void Vegetation::load_settings() {
    using quill::properties::make_value_updater;
    // The updaters write straight into this plant's members, so the plant must stay at the same
    // address while its settings are bound.
    settings_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>("root/vegetations/" + name_, true);
    quill::kestrel::KestrelPropertyHolder& h = *settings_;

    image_offset_ = h.get_vector("image_offset", Vector(0, 0), make_value_updater(&image_offset_));
    upgrade_time_min_ = h.get_float("upgrade_time_min", -1.0f, make_value_updater(&upgrade_time_min_));
    upgrade_time_max_ = h.get_float("upgrade_time_max", -1.0f, make_value_updater(&upgrade_time_max_));
    // Needs both bounds, so it comes after them. Only a plant without a time draws one; load()
    // sets -1 beforehand for this reason. Left and total start equal, so a draw of 75 begins at
    // progress 1 - 75 / 75 = 0.
    if (upgrade_time_left_ == -1.0f) upgrade_time_left_ = upgrade_time_total_ = draw_upgrade_time();
    read_upgrade_targets(h.get_string("upgrade_to_vegetation", "",
                                      quill::properties::make_property_value_updater<const std::string&>(
                                          [this](const std::string& text) { read_upgrade_targets(text); })));
    hunger_min_ = h.get_int("hunger_min", 25, make_value_updater(&hunger_min_));
    hunger_max_ = h.get_int("hunger_max", 70, make_value_updater(&hunger_max_));
    max_life_ = h.get_float("life", 10.0f, make_value_updater(&max_life_));
    // restart() counts the day's life from this copy, so max_life_ can hold the bonuses without
    // losing the type's own value.
    base_life_ = max_life_;
    mark_if_attack_ = h.get_string("mark_if_attack", "", make_value_updater(&mark_if_attack_));
    mark_if_product_attack_ = h.get_string("mark_if_product_attack", "", make_value_updater(&mark_if_product_attack_));
    exp_for_pour_ = h.get_int("exp_for_pour", 2, make_value_updater(&exp_for_pour_));
    price_sell_ = h.get_int("price_sell", 5, make_value_updater(&price_sell_));
    price_buy_ = h.get_int("price_buy", 10, make_value_updater(&price_buy_));
    degrade_to_vegetation_ = h.get_string("degrade_to_vegetation", "", make_value_updater(&degrade_to_vegetation_));
    // The default is the member's present value, so a type without this setting leaves it as it
    // was.
    product_after_upgrate_ =
        h.get_string("product_after_upgrate", product_after_upgrate_, make_value_updater(&product_after_upgrate_));
    cant_grab_helper_ = h.get_bool("cant_grab_helper", false, make_value_updater(&cant_grab_helper_));
    save_products_ = h.get_bool("save_products", false, make_value_updater(&save_products_));
    can_attack_ = h.get_bool("can_attack", true, make_value_updater(&can_attack_));
    quality_ = h.get_int("quality", 0, make_value_updater(&quality_));
    mask_offset_ = h.get_vector("mask_offset", Vector(0, 0), make_value_updater(&mask_offset_));
    if (quill::properties::property_selecters()) {
        quill::properties::set_selecter(
            h.name(), "height", std::make_shared<quill::properties::ValueRangePropertyValueSelecter>(1, 1, 768));
    }
    height_ = h.get_float("height", 300.0f, make_value_updater(&height_));
    // The same setting is read twice on purpose of use: height_ is the working value, and
    // base_height_ is what restart() puts back.
    base_height_ = h.get_float("height", 300.0f, make_value_updater(&base_height_));
    products_for_buy_ = h.get_string("products_for_buy", "", make_value_updater(&products_for_buy_));
    for_pour_dim_add_ = h.get_dimensions("for_pour_dim_add", Dimensions(0, 80), make_value_updater(&for_pour_dim_add_));
    // The script list only feeds the designer's chooser of function names, so it is asked only
    // when the designer runs.
    if (quill::properties::property_selecters()) {
        std::string choices = kBuiltInVegetationFunctions;
        // Names are joined by semicolons like the built-in ones, so a script function called
        // "glow" adds "; glow" to the end.
        for (const std::string& name : scripted_vegetation_function_names()) choices += "; " + name;
        quill::properties::set_selecter(h.name(), "functions",
                                        quill::properties::make_strings_selecter(choices, false, false, false));
    }
    // Only the text is stored, and no function is made here. A type that names none gets "normal;
    // producing".
    functions_ = h.get_string("functions", "normal; producing", make_value_updater(&functions_));
    update_progress_bar_ = h.get_bool("update_progress_bar", false, make_value_updater(&update_progress_bar_));
    custom_progress_bar_ = h.get_bool("custom_progress_bar", false, make_value_updater(&custom_progress_bar_));
    always_update_show_ = h.get_bool("always_update_show", false, make_value_updater(&always_update_show_));
    can_sell_ = h.get_bool("can_sell", true, make_value_updater(&can_sell_));
    can_buy_upgrade_ = h.get_bool("can_buy_upgrade", true, make_value_updater(&can_buy_upgrade_));
    // The default needs the buying price, so it is read after it: a price of 10 makes the upgrade
    // cost 20 unless the type says otherwise.
    upgrade_price_ = h.get_int("upgrade_price", price_buy_ * 2, make_value_updater(&upgrade_price_));
    own_folder_ = h.get_bool("own_folder", true, make_value_updater(&own_folder_));
    folder_ = h.get_string("folder", "data/vegetations_a3d", make_value_updater(&folder_));
}

// Gives the time in seconds before any speed bonus, which update() applies to the clock instead.
// Bounds of 60 and 120, a draw of 90 and a factor of 1.5 make 135.
float Vegetation::draw_upgrade_time() const {
    // Without bounds there is no upgrade time: -1 stays -1 whatever the difficulty, since any
    // other negative time would upgrade the plant at its first step.
    if (upgrade_time_min_ == -1.0f || upgrade_time_max_ == -1.0f) return -1.0f;
    // Drawn between equal bounds too, so the draws after a plant is made never hang on its
    // type's bounds.
    const float raw = quill::kestrel::random_float(upgrade_time_min_, upgrade_time_max_);
    // Without a table the draw is used as it is, so a plant can be made before any difficulty is
    // known.
    const DifficultyTable* table = difficulty_table();
    return raw * (table ? table->pour_count_factor() : 1.0f);
}

}  // namespace sun_vale

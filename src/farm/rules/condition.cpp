// Requirements of decorations, global shop items and perks.
#include "farm/rules/condition.h"

#include <boost/smart_ptr/shared_ptr.hpp>

#include "farm/base/difficulty_table.h"
#include "farm/base/game_message.h"
#include "farm/field/farm.h"
#include "farm/plants/inventory_item.h"
#include "farm/plants/inventory_manager.h"
#include "farm/rules/game.h"
#include "farm/rules/perk.h"
#include "farm/rules/user.h"
#include "kestrel/config/config_value.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/profile/profiler.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_value_selecter.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

const quill::kestrel::ConfigValueReadOnly<bool> condition_debug_value("properties_conditions_debug/@debug_conditions",
                                                                      false);

// The kinds the designer offers for "type".
constexpr char kConditionKinds[] =
    "have_mark; not_have_mark; max_farm_quality; skill; level; level_robin; perk_level; difficulty; have_items; "
    "decoration; helper_fire_magic; hero_gather_magic";

void offer_condition_choice(const std::string& holder, const char* key, const std::string& items) {
    if (!quill::properties::property_selecters()) return;
    quill::properties::set_selecter(holder, key, quill::properties::make_strings_selecter(items, false, false, false));
}

}  // namespace

Condition::Condition(const std::string& path, Game* game, const std::string& manager_id)
    : path_(path), game_(game), manager_id_(manager_id) {
    holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(path, manager_id);
    if (quill::properties::property_selecters()) {
        quill::properties::set_selecter(path, "type",
                                        quill::properties::make_strings_selecter(kConditionKinds, true, true, true));
    }
    holder_->get_string("type", "",
                        quill::properties::make_property_value_updater<std::string>(
                            [this](const std::string& type) { on_type_changed(type); }));
}

Condition::~Condition() { holder_.reset(); }

void Condition::bind_text(const char* key, std::string* target) {
    *target = holder_->get_string(key, "", quill::properties::make_value_updater(target));
}

void Condition::bind_int(const char* key, std::int32_t* target) {
    *target = holder_->get_int(key, 0, quill::properties::make_value_updater(target));
}

void Condition::hide_property(const std::string& key) {
    quill::properties::Properties* node = holder_ ? holder_->node() : nullptr;
    if (!node) return;
    if (quill::properties::Property* property = node->own_property(key)) property->set_flag(true);
}

void Condition::on_type_changed(const std::string& type) {
    type_ = type;
    if (type.empty()) {
        have_skill_ = holder_->get_bool("have_skill", false, quill::properties::make_value_updater(&have_skill_));
    } else {
        hide_property("have_skill");
    }
    if (type == "have_mark" || type == "not_have_mark") {
        bind_text("mark", &name_);
    } else {
        hide_property("mark");
    }
    if (type == "max_farm_quality") {
        bind_int("quality", &value_);
    } else {
        hide_property("quality");
    }
    if (type == "skill") {
        offer_condition_choice(path_, "skill_name", "farm; attack; trade; helper_pour; helper_product; helper_attack");
        bind_text("skill_name", &name_);
        bind_int("skill_value", &value_);
    } else {
        hide_property("skill_name");
        hide_property("skill_value");
    }
    if (type == "have_items" || type == "decoration") {
        bind_text("item_name", &name_);
        bind_int("level_count", &value_);
        bind_text("location", &location_);
    } else {
        hide_property("item_name");
        hide_property("level_count");
        hide_property("location");
    }
    if (type == "level" || type == "level_robin") {
        bind_int("level", &value_);
    } else {
        hide_property("level");
    }
    if (type == "difficulty") {
        offer_condition_choice(path_, "difficulty", "casual; hardcore");
        bind_text("difficulty", &name_);
    } else {
        hide_property("difficulty");
    }
    if (type == "perk_level") {
        if (quill::properties::property_selecters()) {
            std::string names;
            const boost::shared_ptr<User> player = game_ ? game_->user() : boost::shared_ptr<User>();
            if (player) {
                for (const auto& perk : player->perks()) names += (names.empty() ? "" : "; ") + perk->name();
            }
            offer_condition_choice(path_, "perk_name", names);
        }
        bind_text("perk_name", &name_);
        bind_int("perk_level", &value_);
    } else {
        hide_property("perk_name");
        hide_property("perk_level");
    }
}

bool Condition::perk_reached() const {
    if (name_.empty()) return true;
    const boost::shared_ptr<Perk> perk = game_->perk_by_name(name_);
    if (!perk) {
        if (condition_debug_value.value()) {
            const std::string text = "Perk:" + name_ + " not found!!!";
            show_game_message(text, text);
        }
        return false;
    }
    return perk->level() >= value_;
}

bool Condition::decoration_reached() const {
    if (location_.empty()) return true;
    // The named location's own farm: another location's farm says nothing about this one.
    const boost::shared_ptr<Farm> farm = game_->find_farm(location_);
    if (!farm) return false;
    const std::int32_t level = farm->decoration_level(name_);
    return level == -1 || level >= value_;
}

bool Condition::items_held() const {
    if (location_.empty()) return true;
    if (!game_->have_farm(location_)) return false;
    quill::ProfileScope scope("Condition::is_active:have_items");
    if (name_.empty()) return true;
    if (name_ == "money") return game_->location_money(game_->current_location()) >= value_;
    const boost::shared_ptr<InventoryItem> probe = game_->item_creator().create_item(name_);
    if (!probe) return false;
    const std::int32_t count =
        probe->is_capacity_item() ? probe->level() : game_->inventory_manager(*probe).items_count(*probe);
    return count >= value_;
}

bool Condition::is_active() const {
    if (!game_) return false;
    if (type_ == "have_mark") return game_->has_mark(name_);
    if (type_ == "not_have_mark") return !game_->has_mark(name_);
    if (type_ == "max_farm_quality") {
        const boost::shared_ptr<Farm> farm = game_->find_farm(game_->current_location());
        return farm && farm->update_best_quality() >= value_;
    }
    const boost::shared_ptr<User> player = game_->user();
    if (type_ == "skill") return name_.empty() || (player && player->skills().skill_level(name_) >= value_);
    if (type_ == "level") return game_->user_level() >= value_;
    if (type_ == "level_robin") return game_->helper_level() >= value_;
    if (type_ == "perk_level") return perk_reached();
    if (type_ == "difficulty") return name_.empty() || name_ == difficulty_name(game_->difficulty());
    if (type_ == "decoration") return decoration_reached();
    if (type_ == "have_items") return items_held();
    // The two magic kinds answer the profile's own switches, which read no property.
    if (type_ == "helper_fire_magic") return player && player->robin_fire();
    if (type_ == "hero_gather_magic") return player && player->geather_magic();
    return false;
}

}  // namespace sun_vale

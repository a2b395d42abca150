// The shop control.
#include "farm/hud/shop_control.h"

#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/plants/vegetation.h"
#include "farm/rules/conditions/condition_evaluator.h"
#include "farm/rules/cursor_manager.h"
#include "farm/rules/game.h"
#include "farm/shop/decoration.h"
#include "farm/shop/shop_item_registry.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/logic/action_dispatcher.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

ShopControl::ShopControl(quill::kestrel::Control* parent, Game& game)
    : Control(parent, std::string(), quill::kestrel::kLangPropertyManagerId), game_(&game) {
    set_position(Point(0, 0));
    if (parent) set_dimensions(parent->dimensions());
    if (const boost::shared_ptr<Farm> farm = game_->current_farm()) {
        for (const auto& decoration : farm->decorations())
            if (decoration) decoration->register_shop_entry();
    }
    fill_entries();
}

ShopControl::~ShopControl() {
    popup_.reset();
    hovered_.reset();
    entries_.clear();
}

bool ShopControl::menu_requested() const {
    const boost::shared_ptr<ItemStatSink> panel = game_->item_stat_control();
    return panel && panel->menu_requested();
}

void ShopControl::clear_menu_request() {
    if (const boost::shared_ptr<ItemStatSink> panel = game_->item_stat_control()) panel->clear_menu_request();
}

namespace {

constexpr char kStartDayNode[] = "root/common/start_day";

}  // namespace

bool ShopControl::can_start_day() {
    // Only the adventure's days wait on conditions.
    if (game_->mode_name() != "adventure") return true;
    quill::kestrel::KestrelPropertyHolder node(std::string(kStartDayNode) + "/conditions", true);
    quill::kestrel_game::logic::Action record;
    record.set_param("conditions", node.get_string("conditions", ""));
    record.set_param("conditions_prop_base", node.name());
    record.set_param("prop_base", kStartDayNode);
    record.set_param("property_manager_id", node.manager_id());
    return utils::try_condition(record, *game_);
}

void ShopControl::run_start_day_actions() {
    const std::string list = can_start_day() ? "/can_start_day_actions" : "/cant_start_day_actions";
    quill::kestrel::KestrelPropertyHolder node(std::string(kStartDayNode) + list, true);
    quill::kestrel_game::logic::ActionList actions;
    Game::describe_actions(node.get_string("actions", ""), node.name(), node.manager_id(), actions);
    // The actions may change the game's lists: they run on copies.
    for (const quill::kestrel_game::logic::Action& action : actions) {
        const quill::kestrel_game::logic::Action copy = action;
        if (utils::try_condition(copy, *game_))
            game_->action_dispatcher().dispatch(quill::kestrel_game::logic::ActionMessage(copy));
    }
}

void ShopControl::fill_entries() {
    entries_.clear();
    ridges_entry_.reset();
    hovered_.reset();
    quill::kestrel::KestrelPropertyHolder list("root/locations/" + game_->current_location() + "/farm/shop/buy", true);
    std::vector<std::string> keys;
    split_semicolon_list(keys, list.get_string("items", "").c_str());
    for (const std::string& key : keys) {
        ShopItemPtr entry = game_->shop_items().create_shop_item(key);
        if (!entry || !entry->is_available(*game_)) continue;
        entry->set_shop_control(this);
        if (!ridges_entry_ && entry->key() == "ridge") ridges_entry_ = entry;
        entries_.push_back(entry);
    }
}

void ShopControl::set_cursor_kind(int kind) {
    cursor_kind_ = kind;
    if (CursorManager* cursors = game_->cursor_manager()) cursors->set_cursor(kind);
}

ShopControl::ShopItemPtr ShopControl::entry_at(const Point& point) {
    for (const ShopItemPtr& entry : entries_)
        if (entry->contains(point)) return entry;
    return ShopItemPtr();
}

void ShopControl::move_cursor(const Point& point) {
    const ShopItemPtr under = entry_at(point);
    if (under != hovered_) {
        if (hovered_) {
            hovered_->clear_hovered();
            set_cursor_kind(1);
        }
        hovered_ = under;
        if (hovered_) hovered_->set_hovered();
    }
    if (!hovered_) return;
    hovered_->on_mouse_move(point);
    if (hovered_->contains(point)) set_cursor_kind(hovered_->cursor());
}

void ShopControl::click(const Point& point) {
    set_cursor_kind(1);
    const ShopItemPtr entry = entry_at(point);
    if (!entry) return;
    if (entry->on_click(this)) return;
    if (entry->is_blocked()) return;
    if (entry->buy_control()) return;
    if (entry->image() || entry->has_icon()) popup_ = entry;
}

bool ShopControl::buy_from_popup() {
    const ShopItemPtr entry = popup_;
    popup_.reset();
    // The entries' purchase takes the money without testing it: the test is here.
    if (!entry || game_->money() < entry->price()) return false;
    entry->buy();
    return true;
}

void ShopControl::on_update(float seconds) {
    // The shop screen refreshes the ridges' and plants' keys; the entries refresh theirs here.
    // Collected farm first, entries after, so that equal keys keep that order.
    visual_objects_.clear();
    if (const boost::shared_ptr<Farm> farm = game_->current_farm()) {
        for (const Farm::RidgePtr& ridge : farm->ridges()) {
            visual_objects_.push_back(ridge.get());
            if (const boost::shared_ptr<Vegetation>& plant = ridge->vegetation())
                visual_objects_.push_back(&plant->drawable());
        }
    }
    for (const ShopItemPtr& entry : entries_) {
        entry->update_item(seconds);
        visual_objects_.push_back(entry.get());
    }
    sort_by_draw_key(visual_objects_);
}

void ShopControl::on_draw(Brio::Graphics& g) {
    for (VisualObject* object : visual_objects_) object->draw(g);
}

}  // namespace sun_vale

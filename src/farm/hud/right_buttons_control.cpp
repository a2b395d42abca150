// The right button group: the shop's buy-water and sell buttons, the field's fire and gather
// magic with their recharge.
#include "farm/hud/right_buttons_control.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <vector>

#include "farm/effects/gather_bug_item_effect_controller.h"
#include "farm/effects/gather_dropped_bug_item_effect_controller.h"
#include "farm/effects/helper_fire_controller.h"
#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/hud/gui_host.h"
#include "farm/hud/hud_screens.h"
#include "farm/hud/item_stat_control.h"
#include "farm/hud/sv_a3d_button_spot.h"
#include "farm/hud/sv_progress_a3d_button_spot.h"
#include "farm/hud/sv_universal_spot_button.h"
#include "farm/pests/bug.h"
#include "farm/pests/helper.h"
#include "farm/plants/dropped_bug_item.h"
#include "farm/plants/dropped_item.h"
#include "farm/plants/quest_item.h"
#include "farm/plants/vegetation.h"
#include "farm/plants/water.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "farm/towns/town.h"
#include "kestrel/gui/controls/basic_static.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "kestrel/gui/screens/engine_screen_system.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

namespace {

using quill::kestrel::kCommonPropertyManagerId;
using quill::kestrel::kLangPropertyManagerId;
using ItemPtr = Farm::ItemPtr;

// The progress animations of the group come from "common", not from the buttons' group.
class CommonA3dLoader : public BaseA3dLoader {
public:
    boost::shared_ptr<quill::kestrel::a3d::Animation> load_animation(const std::string& name) override {
        return SVResourceManager::instance().get_animation("common", name);
    }
};

// Called at every update through follow_mode(), so it touches the control only when its state
// really changes.
void show_button(quill::kestrel::Control& control, bool shown) {
    if (control.is_visible() != shown) control.set_visible(shown);
}

// An inventory that does not exist counts as empty.
bool holds_no_items(Farm& farm, const char* type) {
    Inventory* inventory = farm.inventory_manager().inventory(type);
    return !inventory || inventory->items_count() == 0;
}

// One recharge step: the timer runs while below the recharge time, the gauge shows its share.
void recharge_step(SVProgressA3DButtonSpot& progress, float interval, float elapsed, float seconds,
                   const std::function<void(float)>& advance) {
    // elapsed was read before advance() moved the game's timer, so the gauge adds the step itself.
    // With an interval of 10, 4 elapsed and a step of 0.5, the timer goes to 4.5 and the gauge to
    // 0.45.
    if (elapsed < interval) {
        advance(seconds);
        progress.set_progress(interval > 0.0f ? (elapsed + seconds) / interval : 1.0f);
    } else {
        // Once the interval is reached the timer stands still and the gauge stays full until a
        // click resets both.
        progress.set_progress(1.0f);
    }
}

}  // namespace

// All property paths of the group start from the panel's name, so two panels with different names
// read separate settings.
RightButtonsControl::RightButtonsControl(ItemStatControl& panel)
    : Control(&panel, panel.name() + "/right_buttons_control", kLangPropertyManagerId), panel_(&panel) {
    holder_ = std::make_shared<quill::kestrel::ControlPropertyHolder>(this, name(), kLangPropertyManagerId);
    corner_ = SVResourceManager::instance().get_image("common", "data/a3dinterface/left_coner");
    corner_picture_ = std::make_unique<quill::kestrel::StaticImage>(this);
    // The picture receives a raw pointer; corner_ is the member that keeps the image loaded.
    if (corner_) corner_picture_->set_image(corner_.get());

    // One loader serves both highlights and the next one both gauges.
    const auto button_animations = boost::make_shared<SVUniversalSpotButton::SVA3dLoader>();
    const auto progress_animations = boost::make_shared<CommonA3dLoader>();
    const std::string path = name();

    buy_water_ =
        std::make_shared<SVUniversalSpotButton>(this, path + "/buy_water_button", kCommonPropertyManagerId, true);
    // The handlers capture this, so a button must not be clicked after the group is gone, even if
    // someone else still holds its pointer.
    buy_water_->set_click_handler([this] { on_buy_water_click(); });
    // Kept as a member next to the button, because on_update() shows and hides the highlight
    // separately from it.
    buy_water_highlight_ = boost::make_shared<SVA3DButtonSpot>(path + "/buy_water_button/spots/active_a3d",
                                                               kCommonPropertyManagerId, button_animations);
    buy_water_->add_spot(buy_water_highlight_);

    sell_products_ =
        std::make_shared<SVUniversalSpotButton>(this, path + "/sell_products_button", kCommonPropertyManagerId, true);
    sell_products_->set_click_handler([this] { on_sell_products_click(); });
    sell_products_highlight_ = boost::make_shared<SVA3DButtonSpot>(path + "/sell_products_button/spots/active_a3d",
                                                                   kCommonPropertyManagerId, button_animations);
    sell_products_->add_spot(sell_products_highlight_);

    fire_ = std::make_shared<SVUniversalSpotButton>(this, path + "/fire_button", kCommonPropertyManagerId, true);
    add_child(fire_.get());
    // The gauge is more than a picture: on_fire_click() asks it whether the recharge is done.
    fire_progress_ = boost::make_shared<SVProgressA3DButtonSpot>(path + "/fire_button/spots/progress",
                                                                 kCommonPropertyManagerId, progress_animations, false);
    fire_->add_spot(fire_progress_);
    fire_->set_click_handler([this] { on_fire_click(); });

    // The path is a key into the property data, so its spelling has to match there.
    gather_ = std::make_shared<SVUniversalSpotButton>(this, path + "/geather_button", kCommonPropertyManagerId, true);
    add_child(gather_.get());
    gather_progress_ = boost::make_shared<SVProgressA3DButtonSpot>(
        path + "/geather_button/spots/progress", kCommonPropertyManagerId, progress_animations, false);
    gather_->add_spot(gather_progress_);
    gather_->set_click_handler([this] { on_gather_click(); });
}

RightButtonsControl::~RightButtonsControl() = default;

void RightButtonsControl::on_buy_water_click() {
    Game& game = panel_->game();
    quill::kestrel::ScreenSystem* screens = game.session() ? game.session()->screen_system() : nullptr;
    // The screen factory is a hook that may be unset; without it, or without a session, the click
    // does nothing.
    if (!screens || !HudScreens::make_buy_water_screen) return;
    // Stored in a member because the screen system is handed only a raw pointer. Another click
    // replaces the stored screen.
    buy_water_screen_ = HudScreens::make_buy_water_screen(*screens, game);
    screens->push_modal_screen(buy_water_screen_.get());
}

void RightButtonsControl::on_sell_products_click() {
    // Sells nothing here; it only marks the town as having a farm update pending.
    if (const boost::shared_ptr<Town> town = panel_->game().current_town()) town->set_pending_farm_update(true);
}

// Picks the pair of buttons for the panel's mode: fire and gather on the field, water and selling
// in the shop. In any other mode both the buttons and wants_visible_ stay as they were.
void RightButtonsControl::follow_mode() {
    Game& game = panel_->game();
    const int mode = panel_->mode();
    if (mode == ItemStatControl::kFieldMode) {
        // Fire needs the helper as well as the magic, since the helper carries out the attack.
        const bool fire = game.have_robin_fire() && game.helper();
        const bool gather = game.have_geather_magic();
        if (fire || gather) {
            wants_visible_ = true;
            show_button(*buy_water_, false);
            show_button(*sell_products_, false);
            // Having either magic shows both buttons; the one the player lacks is only disabled.
            show_button(*fire_, true);
            fire_->set_enabled(fire);
            show_button(*gather_, true);
            gather_->set_enabled(gather);
        } else {
            // The buttons keep their own state here; only the wish to show the group is withdrawn.
            wants_visible_ = false;
        }
    } else if (mode == ItemStatControl::kShopMode) {
        // The group goes away only when both marks are set. With one of them it stays, and
        // on_update() disables the button concerned.
        wants_visible_ = !(game.has_mark("cant_buy_water") && game.has_mark("cant_sell_items"));
        show_button(*buy_water_, true);
        show_button(*sell_products_, true);
        show_button(*fire_, false);
        show_button(*gather_, false);
    }
}

void RightButtonsControl::on_update(float seconds) {
    Game& game = panel_->game();
    const boost::shared_ptr<Farm> farm = game.current_farm();
    if (!farm) return;
    const bool low_water = game.low_water();
    if (buy_water_highlight_->is_visible() != low_water) buy_water_highlight_->set_visible(low_water);
    const bool storage = game.full_storage() || game.low_storage();
    if (sell_products_highlight_->is_visible() != storage) sell_products_highlight_->set_visible(storage);

    // Has to run before the checks below, which read the visibility and enabled state it sets.
    follow_mode();
    if (buy_water_->is_visible())
        buy_water_->set_enabled(!Water(farm->location()).storage_full(game) && !game.has_mark("cant_buy_water"));
    if (sell_products_->is_visible()) {
        // Selling needs something to sell: bouquets, or at least one item in the "product" or
        // "bug_item" inventory. The mark overrules all of these.
        bool enabled = false;
        if (!game.has_mark("cant_sell_items"))
            enabled = farm->has_bouquets() || !(holds_no_items(*farm, "product") && holds_no_items(*farm, "bug_item"));
        sell_products_->set_enabled(enabled);
    }
    // The timer advances only while the button is enabled and shown, so fire does not recharge
    // while the shop's buttons take its place. Gather below follows the same rule.
    if (fire_->is_enabled() && fire_->is_visible())
        recharge_step(*fire_progress_, game.robin_fire_interval(), game.robin_fire_elapsed(), seconds,
                      [&game](float dt) { game.add_robin_fire_time(dt); });
    if (gather_->is_enabled() && gather_->is_visible())
        recharge_step(*gather_progress_, game.gather_magic_interval(), game.gather_magic_elapsed(), seconds,
                      [&game](float dt) { game.add_gather_magic_time(dt); });
}

void RightButtonsControl::on_fire_click() {
    Game& game = panel_->game();
    Helper* helper = game.helper().get();
    const boost::shared_ptr<Farm> farm = game.current_farm();
    // All conditions are checked before anything changes, so a refused click costs no charge.
    if (!fire_progress_->is_done() || !helper || helper->is_busy() || !farm) return;
    helper->fire_attack();
    farm->mutable_effect_controllers().push_back(boost::make_shared<HelperFireController>(helper->position()));
    // A dying bug may change the farm's list; walk a copy.
    const std::vector<boost::shared_ptr<Bug>> bugs(farm->bugs().begin(), farm->bugs().end());
    // Each living bug takes a hit equal to its whole remaining life: one with 30 left takes 30.
    // Bugs already at zero are passed over.
    for (const boost::shared_ptr<Bug>& bug : bugs)
        if (bug && bug->life() > 0.0f) bug->take_hit(bug->life(), 1.0f, true);
    // The gauge and the game's timer are reset together. If only the gauge were, the next
    // recharge_step() would fill it again from the old time; if only the timer were, a second
    // click before the next update would still find the gauge full.
    fire_progress_->set_progress(0.0f);
    game.reset_robin_fire_time();
}

// Takes the prizes lying on the field and tells whether at least one was taken. It relies on
// on_gather_click() having checked that there is a current farm.
bool RightButtonsControl::gather_prizes() {
    Game& game = panel_->game();
    const boost::shared_ptr<Farm> farm = game.current_farm();
    bool gathered = false;
    // Taking a prize erases it from the map being walked; walk a copy.
    const std::vector<std::pair<std::int32_t, ItemPtr>> prizes(farm->prizes().begin(), farm->prizes().end());
    for (const auto& [cell, item] : prizes) {
        const boost::shared_ptr<DroppedItem> prize = boost::dynamic_pointer_cast<DroppedItem>(item);
        // An earlier step of this walk may have emptied the cell, so the copy is checked against
        // the farm's present map.
        if (!prize || !farm->prizes().count(cell)) continue;
        // The name alone decides: anything containing "water" is handled as water, everything else
        // gets the gathering effect and is taken.
        if (prize->name().find("water") == std::string::npos) {
            farm->mutable_effect_controllers().push_back(
                boost::make_shared<GatherBugItemEffectController>(prize->field_position(), prize, farm.get()));
        } else if (Water(farm->location()).storage_full(game) &&
                   !farm->offer_to_vegetations(static_cast<float>(prize->value()))) {
            // Reached only when the water store is full and the plants did not take the offered
            // amount either. The prize then stays on the field and the walk goes on to the next
            // one.
            game.events().no_room_for_water(EventPosition(prize->field_position().x, prize->field_position().y), game);
            continue;
        }
        // As a click on the prize: the farm frees its cell and the game's gather event pays it.
        farm->gather_prize_at(cell);
        gathered = true;
    }
    return gathered;
}

// Takes quest items and bug items lying on the field, and like gather_prizes() needs a current
// farm.
bool RightButtonsControl::gather_dropped_items() {
    Game& game = panel_->game();
    const boost::shared_ptr<Farm> farm = game.current_farm();
    bool gathered = false;
    // A copy again, because taken cells are erased below. Its pointers also keep each item alive
    // after the erase.
    const std::vector<std::pair<std::int32_t, ItemPtr>> items(farm->dropped_items().begin(),
                                                              farm->dropped_items().end());
    for (const auto& [cell, item] : items) {
        if (!item || !farm->dropped_items().count(cell)) continue;
        if (item->type_name() == "quest_item") {
            // The cast has no check at run time and rests on type_name() matching the item's
            // class; the bug item's cast below does too.
            game.events().quest_item_taken(static_cast<QuestItem&>(*item), game);
            game.add_to_inventory(item);
        } else if (item->type_name() == "bug_item") {
            auto& lying = static_cast<DroppedBugItem&>(*item);
            // What enters the inventory is a new item with the same name, set up for this farm's
            // location. The one on the ground supplies the name and position and is passed to the
            // event.
            auto taken = boost::make_shared<DroppedBugItem>();
            taken->init(lying.name(), farm->location());
            // The first bug item without room ends the walk; those taken before it still count as
            // gathered.
            if (taken->storage_full(game)) break;
            farm->mutable_effect_controllers().push_back(
                boost::make_shared<GatherDroppedBugItemEffectController>(lying.field_position(), taken, farm.get()));
            game.add_to_inventory(taken);
            game.events().dropped_bug_item_gathered(lying, game);
            farm->product_storage().update_progress();
        } else {
            continue;
        }
        // The blocker and the item belong to the same cell and go together, otherwise the emptied
        // cell would stay blocked. Items of other types never get here.
        farm->grid_map().remove_round_blocker(cell);
        farm->mutable_dropped_items().erase(cell);
        gathered = true;
    }
    return gathered;
}

void RightButtonsControl::on_gather_click() {
    Game& game = panel_->game();
    const boost::shared_ptr<Farm> farm = game.current_farm();
    if (!gather_progress_->is_done() || !farm) return;
    // Without bonuses the level is 0. Levels 0 and 1 gather from plants only, 2 adds prizes and 3
    // adds the dropped items.
    const std::int32_t level = game.bonuses() ? game.bonuses()->perk_geather_magic_level : 0;
    bool gathered = false;
    for (const auto& ridge : farm->ridges()) {
        const boost::shared_ptr<Vegetation> plant = ridge ? ridge->vegetation() : nullptr;
        // gather_all() runs for every plant, whatever the earlier ones gave; the flag only
        // remembers that one of them yielded something.
        if (plant && plant->product_on_vegetation().gather_all()) gathered = true;
    }
    // The level is tested first, as the call on the right really takes the prizes.
    if (level > 1 && gather_prizes()) gathered = true;
    if (level > 2 && gather_dropped_items()) gathered = true;
    // A click that found nothing leaves the charge unspent.
    if (!gathered) return;
    // Gauge and timer are reset as a pair, as for fire.
    gather_progress_->set_progress(0.0f);
    game.reset_gather_magic_time();
}

}  // namespace sun_vale

// The drag control of the bouquets screen.
#include "farm/hud/drag_bouquet_item_control.h"

#include <cmath>
#include <vector>

#include "farm/base/cursor_manager.h"
#include "farm/base/game_config_values.h"
#include "farm/field/farm.h"
#include "farm/hud/bouquets_view.h"
#include "farm/hud/screen_helpers.h"
#include "farm/hud/sell_bouquet_item_controls.h"
#include "farm/rules/game.h"
#include "farm/rules/game_events.h"
#include "farm/rules/game_views.h"
#include "farm/shop/auto_bouquet_level.h"
#include "farm/shop/bouquet.h"
#include "farm/shop/bouquet_item.h"
#include "farm/shop/bouquet_items.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/screens/basic_screen.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/script/script_host.h"
#include "quill/profile/profiler.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

using quill::kestrel::Control;

// Whole-pixel distance: the Euclidean distance cut to its integer part.
std::int32_t drag_distance(const DragBouquetItemControl::Point& a, const DragBouquetItemControl::Point& b) {
    // The cut to whole pixels decides the comparisons made with the result: offsets of 3 and 3
    // give 4.24, which counts as 4. Different points therefore often tie, and the searches below
    // each have a rule for that.
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return static_cast<std::int32_t>(std::sqrt(dx * dx + dy * dy));
}

bool drag_place_free(const Bouquet& order, std::int32_t place) {
    // A place is reserved while an item is flying to it. It holds nothing yet, but must not be
    // offered to a second item.
    return !order.placed_item(place) && !order.is_place_reserved(place);
}

// These three are the basket tests handed to nearest_place; the four functions after them are its
// place tests.
bool drag_any_bouquet(Bouquet&) { return true; }
bool drag_not_full(Bouquet& order) { return !order.is_full(); }
bool drag_auto_fillable(Bouquet& order) { return !order.is_full() && order.can_auto_fill(); }

bool drag_occupied_place(const DragBouquetItemControl&, Bouquet& order, std::int32_t place) {
    // A reserved place is left out, so an item cannot be lifted from a place that a flight is
    // about to reach.
    return order.placed_item(place) && !order.is_place_reserved(place);
}
bool drag_free_place(const DragBouquetItemControl&, Bouquet& order, std::int32_t place) {
    return drag_place_free(order, place);
}
bool drag_not_reserved_place(const DragBouquetItemControl&, Bouquet& order, std::int32_t place) {
    return !order.is_place_reserved(place);
}
bool drag_matching_free_place(const DragBouquetItemControl& drag, Bouquet& order, std::int32_t place) {
    // The drag item is tested before it is dereferenced, so with nothing in hand no place matches.
    return drag_place_free(order, place) && drag.drag_item() && order.request(place).equal(*drag.drag_item());
}

bool in_box_rect(const BouquetItems& box, const DragBouquetItemControl::Point& p) {
    const auto& at = box.position();
    const auto& size = box.dimensions();
    // The right and bottom edges are outside: a box at x 10 with width 100 covers 10 to 109.
    return p.x >= at.x && p.y >= at.y && p.x < at.x + size.width && p.y < at.y + size.height;
}

// The basket's whole frame, the opening under its handle included, where its pictures lie.
bool on_basket(const Bouquet& order, const DragBouquetItemControl::Point& p) {
    // The qualified call goes to the base control's test and passes by any override in the basket.
    return order.quill::kestrel::Control::hit_test(p);
}

DragBouquetItemControl::PointF drag_to_float(const DragBouquetItemControl::Point& p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

std::int32_t drag_level_of(const BouquetsView& screen) {
    const AutoBouquetLevel* level = screen.level_record().get();
    // A farm without a level record counts as level 0, which has neither highlighting nor
    // automatic filling.
    return level ? level->level() : 0;
}

void draw_dragged_item(Brio::Graphics& g, BouquetItem& item, float scale) {
    const BouquetItem::AnimationPtr picture = item.animation();
    if (!picture) return;
    quill::kestrel::a3d::AnimationRender render;
    render.set_animation(picture);
    // The picture is drawn at the item's own position, which the drag and the flights keep up to
    // date.
    render.set_position(static_cast<float>(item.position().x), static_cast<float>(item.position().y));
    render.scale = scale;
    render.render(g);
}

}  // namespace

quill::kestrel::VotingResult DragBouquetItemControl::InputHandler::consumes_event(
    const quill::kestrel::events::Event& event) {
    return dynamic_cast<const quill::kestrel::SelectPressEvent*>(&event) ||
           dynamic_cast<const quill::kestrel::SelectReleaseEvent*>(&event) ||
           dynamic_cast<const quill::kestrel::PositionEvent*>(&event) ||
           dynamic_cast<const quill::kestrel::KeyPressEvent*>(&event);
}

quill::kestrel::HandlingResult DragBouquetItemControl::InputHandler::on_event(
    const quill::kestrel::events::Event& event) {
    // An event that already has a handler is left alone, so one press does not act twice.
    if (event.handler()) return false;
    if (const auto* key = dynamic_cast<const quill::kestrel::KeyPressEvent*>(&event)) {
        // The two keys work only with cheats on. The town quests are updated after the scripts are
        // reloaded, so they run against the new scripts.
        if (!cheats_enabled()) return false;
        if (key->key_code() == kProfileKey) {
            quill::write_profile_report(0.0f);
            quill::reset_profile();
        } else if (key->key_code() == kReloadKey) {
            quill::sun_vale::reload_scripts();
            update_town_quests(&owner_->screen_->game());
        }
        return false;
    }
    const auto* cursor = dynamic_cast<const quill::kestrel::CursorEvent*>(&event);
    if (!cursor) return false;
    const Point at = cursor->position();
    const Point a = absolute_position();
    // The drag logic works in coordinates relative to this handler: a cursor at (130, 90) with the
    // handler at (30, 40) becomes (100, 50).
    const Point relative(at.x - a.x, at.y - a.y);
    if (dynamic_cast<const quill::kestrel::PositionEvent*>(&event)) {
        // A move outside the hit area is passed on as a release, so an item is put down when the
        // pointer leaves the screen's area.
        if (hit_test(at)) owner_->on_move(relative);
        else owner_->on_release(at);
    } else if (dynamic_cast<const quill::kestrel::SelectPressEvent*>(&event)) {
        owner_->on_press(relative);
    } else if (dynamic_cast<const quill::kestrel::SelectReleaseEvent*>(&event)) {
        owner_->on_release(relative);
    }
    // The sell buttons still receive the event.
    return false;
}

DragBouquetItemControl::DragBouquetItemControl(BouquetsView& screen)
    : Control(std::string(BouquetsView::kPath) + "/drag_bouquet_item_control", quill::kestrel::kLangPropertyManagerId),
      screen_(&screen) {
    using quill::properties::make_value_updater;
    // The control and its input handler take the screen's full size, so presses on baskets, boxes
    // and sell buttons all come through here.
    set_dimensions(screen.screen().control().dimensions());
    holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(
        std::string(BouquetsView::kPath) + "/drag_bouquet_item_control", true);
    // The member's default is used when the property is missing, and the updater gets the member's
    // address so that later changes of the property reach it.
    time_to_fly_ = holder_->get_float("time_to_fly", time_to_fly_, make_value_updater(&time_to_fly_));
    click_time_ = holder_->get_float("click_time", click_time_, make_value_updater(&click_time_));
    // The time starts beyond the click limit, so a release that comes before any press is not
    // taken for a click. With a limit of 0.3 it starts at 1.3.
    since_press_ = click_time_ + 1.0f;
    input_handler_ = std::make_shared<InputHandler>(*this);
    // The child list gets a bare pointer, while ownership stays with input_handler_.
    add_child(input_handler_.get());
    input_handler_->set_position({0, 0});
    input_handler_->set_dimensions(dimensions());
}

DragBouquetItemControl::~DragBouquetItemControl() {
    // The holder's updaters write into the control.
    holder_.reset();
    input_handler_.reset();
}

void DragBouquetItemControl::set_state(int state) {
    state_ = state;
    // Both buttons are refreshed on any change of state, since turning one selling mode on can
    // turn the other off.
    screen_->sell_one_control().refresh_picture();
    screen_->sell_all_control().refresh_picture();
}

// Baskets are tried in the farm's order, and the first one with a suitable place in reach ends the
// search. The result is the nearest place within that basket, not among all baskets. Both tests
// are passed in, so pressing, moving, pointing and filling share this walk.
DragBouquetItemControl::PlaceHit DragBouquetItemControl::nearest_place(
    const Point& p, bool only_needed, bool (*bouquet_test)(Bouquet&),
    bool (*place_test)(const DragBouquetItemControl&, Bouquet&, std::int32_t)) const {
    Farm& farm = screen_->farm();
    for (std::int32_t b = 0; b < farm.bouquets_count(); ++b) {
        // A needed basket or place of -1 means no restriction. The limits apply only when the
        // caller asks for them.
        if (only_needed && needed_bouquet_ != -1 && b != needed_bouquet_) continue;
        const boost::shared_ptr<Bouquet> order = farm.bouquet(b);
        if (!order || !bouquet_test(*order)) continue;
        PlaceHit hit;
        std::int32_t best = 0;
        for (std::int32_t i = 0; i < order->n_places(); ++i) {
            if (only_needed && needed_place_ != -1 && i != needed_place_) continue;
            if (!place_test(*this, *order, i)) continue;
            const std::int32_t d = drag_distance(order->global_place_position(i), p);
            // The radius belongs to the requested item and is exclusive: with radius 30, a
            // distance of 29 is in reach and 30 is not.
            if (d >= order->request(i).radius()) continue;
            // The later place wins a tie.
            if (hit.place == -1 || d <= best) {
                hit = PlaceHit{b, i};
                best = d;
            }
        }
        if (hit.place != -1) return hit;
    }
    return PlaceHit{};
}

// The fallback for a drag that is over a basket but not near a place: the radius is ignored, and
// the nearest free place that wants the item is taken. A basket under the pointer without such a
// place does not end the search.
DragBouquetItemControl::PlaceHit DragBouquetItemControl::basket_place_at(const Point& p) const {
    Farm& farm = screen_->farm();
    for (std::int32_t b = 0; b < farm.bouquets_count(); ++b) {
        if (needed_bouquet_ != -1 && b != needed_bouquet_) continue;
        const boost::shared_ptr<Bouquet> order = farm.bouquet(b);
        if (!order || order->is_full() || !on_basket(*order, p)) continue;
        PlaceHit hit;
        std::int32_t best = 0;
        for (std::int32_t i = 0; i < order->n_places(); ++i) {
            if (needed_place_ != -1 && i != needed_place_) continue;
            if (!drag_matching_free_place(*this, *order, i)) continue;
            const std::int32_t d = drag_distance(order->global_place_position(i), p);
            if (hit.place == -1 || d <= best) {
                hit = PlaceHit{b, i};
                best = d;
            }
        }
        if (hit.place != -1) return hit;
    }
    return PlaceHit{};
}

// Full baskets count here too, and the needed basket is not considered, because the answer only
// decides whether a message is shown.
boost::shared_ptr<Bouquet> DragBouquetItemControl::basket_at(const Point& p) const {
    Farm& farm = screen_->farm();
    for (std::int32_t b = 0; b < farm.bouquets_count(); ++b)
        if (const boost::shared_ptr<Bouquet> order = farm.bouquet(b))
            if (on_basket(*order, p)) return order;
    return boost::shared_ptr<Bouquet>();
}

void DragBouquetItemControl::say(const char* key, const Point& at) const {
    // The message is optional: without a text sink, or without a text for the key, nothing is
    // shown and the action goes on.
    if (const boost::shared_ptr<FlyingTextSink> texts = screen_->game().flying_text_control())
        if (const auto text = make_warning_text(key, EventPosition(at.x, at.y))) texts->add_text(text);
}

DragBouquetItemControl::ItemPtr DragBouquetItemControl::box_item_at(const Point& p, bool needed_rule) const {
    // As with baskets, the first box with an item in reach wins, even if a later box holds a
    // nearer one.
    for (const auto& [number, box] : screen_->boxes()) {
        ItemPtr nearest;
        std::int32_t best = 0;
        for (const ItemPtr& item : box->items()) {
            if (needed_rule && needed_item_ && !needed_item_->equal(*item)) continue;
            const std::int32_t d = drag_distance(item->position(), p);
            const std::int32_t radius = item->radius();
            // Here the radius is inclusive, unlike for basket places: an item of radius 30 is
            // still hit at distance 30.
            if (radius < d) continue;
            // The earlier item wins a tie.
            if (!nearest || d < best) {
                nearest = item;
                best = d;
                // A hit within half the radius is close enough to stop looking. With radius 25 the
                // half is 12, so a distance of 11 ends the search although a later item might be
                // nearer.
                if (d < radius / 2) break;
            }
        }
        if (nearest) return nearest;
    }
    return ItemPtr();
}

void DragBouquetItemControl::take_from_boxes(const ItemPtr& item) {
    // The item is removed from each box without asking which one holds it. Callers keep their own
    // pointer, so the item outlives its removal.
    for (const auto& entry : screen_->boxes()) entry.second->remove_item(item);
}

void DragBouquetItemControl::sell_one(const ItemPtr& item) { screen_->sell_one_control().sell(item); }

void DragBouquetItemControl::sell_all(const ItemPtr& item) { screen_->sell_all_control().sell(item); }

void DragBouquetItemControl::set_drag_item(const ItemPtr& item) {
    if (!item) return;
    take_from_boxes(item);
    dragged_ = item;
    // The origin is where a failed drop flies back to. Clearing the basket fields marks the item
    // as coming from no basket, so the flight reserves no place.
    origin_ = item->position();
    origin_bouquet_ = -1;
    origin_place_ = -1;
    origin_order_.reset();
}

bool DragBouquetItemControl::on_press(const Point& p) {
    // A press with an item in hand puts it down, which lets an item be carried between two clicks.
    // The press time is not restarted, so the release event that follows is not taken for a new
    // click.
    if (dragged_) {
        on_release(p);
        return false;
    }
    // The press is remembered, and the mode is toggled in on_release if the pointer is still over
    // the same button.
    if (screen_->sell_one_control().hit_test(p)) pressed_on_sell_one_ = true;
    else if (screen_->sell_all_control().hit_test(p)) pressed_on_sell_all_ = true;
    since_press_ = 0.0f;
    Farm& farm = screen_->farm();
    if (state_ == kSellOne || state_ == kSellAll) {
        // In a selling mode baskets come before boxes. The item is read before its place is
        // cleared, and it goes to the single sale in both modes, so a press on a basket never
        // sells the whole kind.
        const PlaceHit hit = nearest_place(p, false, &drag_any_bouquet, &drag_occupied_place);
        if (hit.place != -1) {
            const boost::shared_ptr<Bouquet> order = farm.bouquet(hit.bouquet);
            const ItemPtr item = order->placed_item(hit.place);
            order->clear_place(hit.place);
            sell_one(item);
            return true;
        }
        const ItemPtr item = box_item_at(p, false);
        if (!item) {
            // A press on a bare spot of a box (its whole rectangle, rim and all) sells nothing:
            // say what does.
            for (const auto& entry : screen_->boxes())
                if (in_box_rect(*entry.second, p)) {
                    say(kSellHintKey, p);
                    break;
                }
            return false;
        }
        // The item leaves the boxes before the sale, so the selling control does not find it still
        // lying there.
        take_from_boxes(item);
        if (state_ == kSellOne) sell_one(item);
        else sell_all(item);
        return true;
    }
    const PlaceHit hit = nearest_place(p, false, &drag_any_bouquet, &drag_occupied_place);
    if (hit.place != -1) {
        const boost::shared_ptr<Bouquet> order = farm.bouquet(hit.bouquet);
        // The whole origin is recorded before the place is cleared. The order itself is kept
        // besides its number, because the farm may have another order under that number when the
        // item flies back.
        origin_ = order->global_place_position(hit.place);
        origin_bouquet_ = hit.bouquet;
        origin_place_ = hit.place;
        origin_order_ = order;
        dragged_ = order->placed_item(hit.place);
        order->clear_place(hit.place);
        // An item in a basket is out of the inventory, so lifting it books it back; place_item is
        // called again if it is dropped on a place.
        dragged_->return_to_inventory(screen_->game());
        dragged_->set_position(p);
        return true;
    }
    // The needed-item rule applies here, so while one is set, no other kind can be picked up from
    // a box.
    const ItemPtr item = box_item_at(p, true);
    if (!item) return false;
    dragged_ = item;
    origin_ = item->position();
    origin_bouquet_ = -1;
    origin_place_ = -1;
    origin_order_.reset();
    take_from_boxes(item);
    return true;
}

void DragBouquetItemControl::on_move(const Point& p) {
    // Level 1 and above light up the item wanted by the free place under the pointer, but only
    // with empty hands and outside the selling modes.
    if (!dragged_ && state_ == kNormal && drag_level_of(*screen_) >= 1) highlight_place(p);
    find_pointed_item(p);
    // This follows find_pointed_item, which clears the pointed item first; the item in hand then
    // overrides whatever lies beneath it.
    if (dragged_) screen_->set_pointed_item(dragged_);
    if (!dragged_) {
        set_cursor(state_ == kSellOne || state_ == kSellAll ? kSellCursor : kNormalCursor);
        return;
    }
    // The item snaps to a place within its radius, or else to the best place of the basket under
    // the pointer. The snap matters for the drop, since on_release measures from the item's
    // position and a snapped item is at distance 0.
    PlaceHit hit = nearest_place(p, true, &drag_not_full, &drag_matching_free_place);
    if (hit.place == -1) hit = basket_place_at(p);
    if (hit.place != -1) dragged_->set_position(screen_->farm().bouquet(hit.bouquet)->global_place_position(hit.place));
    else dragged_->set_position(p);
    if (last_cursor_ != kNormalCursor) set_cursor(kNormalCursor);
}

void DragBouquetItemControl::set_cursor(int kind) {
    // The kind is remembered even without a cursor manager, so on_move does not ask for the normal
    // cursor again on each step of a drag.
    last_cursor_ = kind;
    if (CursorManager* cursors = screen_->game().cursor_manager()) cursors->set_cursor(kind);
}

void DragBouquetItemControl::highlight_place(const Point& p) {
    const PlaceHit hit = nearest_place(p, false, &drag_not_full, &drag_free_place);
    if (hit.place == -1) {
        // The wanted item is cleared when no free place is near, or the last one would stay
        // highlighted after the pointer moved away.
        screen_->set_wanted_item(ItemPtr());
        return;
    }
    screen_->set_wanted_item(screen_->farm().bouquet(hit.bouquet)->request_ptr(hit.place));
}

void DragBouquetItemControl::find_pointed_item(const Point& p) {
    // Cleared first, so the early return below leaves nothing pointed at. Items in boxes come
    // before basket places.
    screen_->set_pointed_item(ItemPtr());
    if (const ItemPtr item = box_item_at(p, false)) {
        screen_->set_pointed_item(item);
        return;
    }
    const PlaceHit hit = nearest_place(p, false, &drag_not_full, &drag_not_reserved_place);
    if (hit.place == -1) return;
    const boost::shared_ptr<Bouquet> order = screen_->farm().bouquet(hit.bouquet);
    const ItemPtr placed = order->placed_item(hit.place);
    // An occupied place shows the item lying in it, a free one the item it asks for.
    screen_->set_pointed_item(placed ? placed : order->request_ptr(hit.place));
}

void DragBouquetItemControl::on_release(const Point& p) {
    if (!dragged_) {
        // With an item in hand the buttons are drop targets instead, and the mode is left as it
        // is.
        if (pressed_on_sell_one_ && screen_->sell_one_control().hit_test(p))
            screen_->sell_one_control().toggle_sell_mode();
        else if (pressed_on_sell_all_ && screen_->sell_all_control().hit_test(p))
            screen_->sell_all_control().toggle_sell_mode();
    }
    pressed_on_sell_one_ = false;
    pressed_on_sell_all_ = false;
    // A release soon after the press is a click. An item just picked up then stays in hand until a
    // later press or release; with empty hands, level 2 fills the place under the pointer and
    // higher levels the whole basket.
    if (since_press_ < click_time_) {
        if (dragged_) return;
        const std::int32_t level = drag_level_of(*screen_);
        if (level == 2) auto_fill_place(p);
        else if (level > 2) auto_fill_bouquet(p);
        return;
    }
    if (!dragged_) return;
    Farm& farm = screen_->farm();
    // The local pointer keeps the item alive when dragged_ is reset.
    const ItemPtr item = dragged_;
    for (std::int32_t b = 0; b < farm.bouquets_count(); ++b) {
        if (needed_bouquet_ != -1 && b != needed_bouquet_) continue;
        const boost::shared_ptr<Bouquet> order = farm.bouquet(b);
        if (!order || order->is_full()) continue;
        for (std::int32_t i = 0; i < order->n_places(); ++i) {
            if (needed_place_ != -1 && i != needed_place_) continue;
            if (!drag_matching_free_place(*this, *order, i)) continue;
            // The distance is taken from the item, not from the pointer. The first place within
            // the drop distance is used, even if a later one is nearer.
            if (drag_distance(order->global_place_position(i), item->position()) >= kDropDistance) continue;
            order->place_item(item, i);
            // The inventories are refreshed after the item is placed, so the new state is what
            // they pick up.
            screen_->game().refresh_inventories();
            dragged_.reset();
            return;
        }
    }
    // No basket took the item. Its position is tried on the sell buttons, then on the boxes, and
    // what is left flies home.
    const Point at = item->position();
    if (screen_->sell_one_control().hit_test(at)) {
        sell_one(item);
    } else if (screen_->sell_all_control().hit_test(at)) {
        sell_all(item);
    } else {
        bool taken = false;
        for (const auto& [number, box] : screen_->boxes()) {
            if (!box->accepts(at)) continue;
            box->insert(item);
            taken = true;
            break;
        }
        if (!taken) {
            // A basket that wants none of it says so: the item flies back, not lost.
            if (basket_at(p) || basket_at(at)) say(kOtherRequestKey, p);
            Flight flight;
            flight.from = drag_to_float(at);
            flight.to = drag_to_float(origin_);
            flight.release = flight.to;
            flight.bouquet = origin_bouquet_;
            flight.place = origin_place_;
            flight.item = item;
            flight.target = origin_order_;
            // The place was cleared when the item was lifted, so it is reserved until the landing;
            // otherwise another item could take it during the flight. An item from a box has no
            // place to reserve.
            if (origin_order_ && origin_place_ != -1) origin_order_->reserve_place(origin_place_);
            return_flights_.push_back(flight);
        }
    }
    // Reached after a sale, a return to a box and the start of a flight alike: the item then
    // belongs to one of those and no longer to the hand.
    dragged_.reset();
}

bool DragBouquetItemControl::auto_fill_place(const Point& p) {
    const PlaceHit hit = nearest_place(p, false, &drag_auto_fillable, &drag_free_place);
    if (hit.place == -1) return false;
    const boost::shared_ptr<Bouquet> order = screen_->farm().bouquet(hit.bouquet);
    // The reference points into the order, which the local pointer above keeps alive.
    const BouquetItem& request = order->request(hit.place);
    ItemPtr found;
    for (const auto& [number, box] : screen_->boxes()) {
        for (const ItemPtr& item : box->items())
            if (request.equal(*item) && item->is_available()) {
                found = item;
                break;
            }
        if (found) break;
    }
    if (!found) return false;
    // A flight already bound for this place refuses the fill. The check comes before the item
    // leaves its box, so a refusal changes nothing.
    for (const Flight& flight : auto_fill_flights_)
        if (flight.target == order && flight.place == hit.place) return false;
    take_from_boxes(found);
    Flight flight;
    flight.from = drag_to_float(found->position());
    flight.to = drag_to_float(order->global_place_position(hit.place));
    flight.release = flight.to;
    flight.bouquet = hit.bouquet;
    flight.place = hit.place;
    flight.item = found;
    flight.target = order;
    // The reservation hides the place from later searches, so the next call made by
    // auto_fill_bouquet finds another one.
    order->reserve_place(hit.place);
    auto_fill_flights_.push_back(flight);
    return true;
}

bool DragBouquetItemControl::auto_fill_bouquet(const Point& p) {
    Farm& farm = screen_->farm();
    for (std::int32_t b = 0; b < farm.bouquets_count(); ++b) {
        const boost::shared_ptr<Bouquet> order = farm.bouquet(b);
        if (!order || !drag_auto_fillable(*order) || !order->hit_test(p)) continue;
        // Each place is filled by the single-place routine at that place's own position. Places
        // without a matching item are passed over, and the result is true once a basket was found,
        // even if nothing could be filled.
        for (std::int32_t i = 0; i < order->n_places(); ++i) auto_fill_place(order->global_place_position(i));
        return true;
    }
    return false;
}

bool DragBouquetItemControl::advance(Flight& flight, float seconds) {
    flight.elapsed += seconds;
    // The share of the way is capped at 1, so a long frame cannot carry the item past its goal. A
    // flight time of 0 or less ends the flight at once and avoids the division.
    const float k = time_to_fly_ > 0.0f ? std::min(flight.elapsed / time_to_fly_, 1.0f) : 1.0f;
    const float x = flight.from.x + k * (flight.to.x - flight.from.x);
    const float y = flight.from.y + k * (flight.to.y - flight.from.y);
    // Adding a half rounds to the nearest pixel for positive coordinates. From x 100 to 201 at
    // half time gives 150.5, which becomes 151.
    flight.item->set_position(Point(static_cast<int>(x + 0.5f), static_cast<int>(y + 0.5f)));
    return k >= 1.0f;
}

void DragBouquetItemControl::land(Flight& flight) {
    const ItemPtr& item = flight.item;
    Farm& farm = screen_->farm();
    const boost::shared_ptr<Bouquet> order = flight.target;
    // The farm may have changed its orders during the flight. The number is checked against the
    // count before it is used, and the order found there must be the very one the flight started
    // for.
    const bool same_order =
        order && flight.bouquet >= 0 && flight.bouquet < farm.bouquets_count() && farm.bouquet(flight.bouquet) == order;
    // The reservation is lifted first, because drag_place_free would otherwise refuse the flight's
    // own place. This happens even for an order that has left the farm.
    if (order && flight.place != -1) order->release_place(flight.place);
    if (same_order && flight.place >= 0 && flight.place < order->n_places() && drag_place_free(*order, flight.place) &&
        order->request(flight.place).equal(*item)) {
        order->place_item(item, flight.place);
        screen_->game().refresh_inventories();
        return;
    }
    // The boxes were rebuilt meanwhile: the held item lies there already.
    for (const auto& entry : screen_->boxes())
        for (const ItemPtr& held : entry.second->items())
            if (held->inventory_item() && held->inventory_item() == item->inventory_item()) return;
    // The item is at the end of its flight here. If its order is gone or no longer wants it, this
    // point may lie in no box, and the fallback below takes over.
    for (const auto& [number, box] : screen_->boxes())
        if (box->accepts(item->position())) {
            box->insert(item);
            return;
        }
    // No box takes it where it stands: the first box finds it a place. Without boxes the item
    // stays in the inventory alone and shows again when the boxes are filled.
    if (!screen_->boxes().empty()) screen_->boxes().begin()->second->add_item(item);
}

void DragBouquetItemControl::on_update(float seconds) {
    // The click time is counted in update seconds, so it advances with the frames and not with the
    // wall clock.
    since_press_ += seconds;
    // A landing never starts another flight, so the lists are walked as they stand.
    for (auto it = return_flights_.begin(); it != return_flights_.end();) {
        if (!advance(*it, seconds)) {
            ++it;
            continue;
        }
        // The flight is copied because erasing destroys the list's own; land then works on a list
        // that no longer holds it.
        Flight flight = *it;
        it = return_flights_.erase(it);
        land(flight);
    }
    // Return flights all move together, but automatic fills go one by one: only the front one
    // advances. With a flight time of 0.5 seconds, three items need about 1.5 seconds.
    if (!auto_fill_flights_.empty() && advance(auto_fill_flights_.front(), seconds)) {
        Flight flight = auto_fill_flights_.front();
        auto_fill_flights_.pop_front();
        land(flight);
    }
}

void DragBouquetItemControl::on_draw(Brio::Graphics& g) {
    quill::ProfileScope profile("DragBouquetItemControl::on_draw");
    // Flying items are drawn first and the item in hand last, so it lies over them.
    for (const Flight& flight : return_flights_)
        draw_dragged_item(g, *flight.item, flight.item->scale_k() * flight.item->scale);
    for (const Flight& flight : auto_fill_flights_)
        draw_dragged_item(g, *flight.item, flight.item->scale_k() * flight.item->scale);
    // The item in hand is drawn a quarter larger: a factor of 0.8 in flight becomes 1.0 here.
    if (dragged_) draw_dragged_item(g, *dragged_, 1.25f * dragged_->scale_k() * dragged_->scale);
}

}  // namespace sun_vale

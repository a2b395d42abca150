// The farm's bouquet orders: the location's fixed definitions and random sets, handing them out,
// keeping the orders on what the farm can grow, and selling them.
#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>

#include "farm/field/farm.h"
#include "farm/plants/inventory_item.h"
#include "farm/plants/product.h"
#include "farm/rules/change_value_effect.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "farm/rules/game_events.h"
#include "farm/rules/user.h"
#include "farm/shop/auto_bouquet_level.h"
#include "farm/shop/bouquet.h"
#include "farm/shop/product_bouquet_item.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/sound/sound_functions.h"
#include "platform/random.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Turns bouquet definitions and weighted random sets into the orders held in bouquets_, where an
// order's index is its slot. The property callbacks fill the definition lists. next_bouquet then
// fills a slot from the fixed definitions in turn and, once they are used up, from a random draw,
// and replace_bouquet builds the order itself. Selling, resetting and topping up go through
// next_bouquet, which advances the shared bouquet_counter_ and can shrink bouquets_, so a loop
// over slots has to check the size after a call. ensure_bouquets swaps requests the farm can't
// produce, and make_random_bouquet keeps the set of products it may draw from.
const char* const kBouquetPoints = "root/bouquets_screen/bouquet_points";
// A count in the data beyond this builds only this many records; a negative one builds none.
constexpr std::int32_t kMaxBouquetRecords = 1000;

// Data counts pass through here before they size a list: 1200 becomes 1000 and -3 becomes 0, so
// the later cast to an unsigned size can't wrap.
std::int32_t bouquet_record_count(std::int32_t count) { return std::clamp(count, 0, kMaxBouquetRecords); }

// Zero and one are both possible results, which matters where a draw is compared with a chance or
// walked down a list of weights.
float bouquet_draw() { return static_cast<float>(platform::rand()) / static_cast<float>(platform::rand_max); }

// Slots count from zero and names from one, so slot 0 is "buqet_1". The spelling is part of the
// name that other data may refer to; keep it.
std::string bouquet_order_name(std::int32_t slot) { return "buqet_" + std::to_string(slot + 1); }

}  // namespace

void Farm::load_bouquet_set() {
    using quill::properties::make_property_value_updater;
    // The callbacks bound below capture this, so the farm has to stay at its address while the
    // holder can still call them.
    bouquet_set_holder_ =
        std::make_unique<quill::kestrel::KestrelPropertyHolder>("root/locations/" + location_ + "/bouquet_set", true);
    bouquet_set_holder_->get_int("bouquet_count", 0,
                                 make_property_value_updater<int>([this](int count) { rebuild_bouquet_set(count); }));
}

// Starts again from an empty list for a new count. Orders already in bouquets_ stay as they are;
// only the definitions they are drawn from are replaced.
void Farm::rebuild_bouquet_set(std::int32_t count) {
    using quill::properties::make_property_value_updater;
    bouquet_set_.clear();
    count = bouquet_record_count(count);
    for (std::int32_t n = 1; n <= count; ++n) {
        auto data = std::make_shared<BouquetData>();
        data->holder = std::make_shared<quill::kestrel::KestrelPropertyHolder>(
            bouquet_set_holder_->name() + "/bouquet." + std::to_string(n), true);
        // The record joins the list before its text is bound, because on_bouquet_definition leads
        // to next_bouquet, which reads bouquet_set_ and has to find the definition there.
        bouquet_set_.push_back(data);
        // The callback gets a plain pointer because the record owns the holder it is bound to.
        // Capturing the shared pointer would let the record keep itself alive through its own
        // holder.
        BouquetData* raw = data.get();
        data->holder->get_string("bouquet", "",
                                 make_property_value_updater<const std::string&>(
                                     [this, raw](const std::string& text) { on_bouquet_definition(*raw, text); }));
    }
}

void Farm::on_bouquet_definition(BouquetData& data, const std::string& text) {
    split_semicolon_list(data.products, text.c_str());
    // The products are stored in either case. An order is added only for a definition with text,
    // and only while the farm has fewer orders than its target, so a later change of the text
    // updates the definition without adding beyond the target.
    if (text.empty() || static_cast<std::int32_t>(bouquets_.size()) >= bouquet_targets_count()) return;
    // next_bouquet fills only slots that exist, so an unnamed order is appended first to make the
    // slot. What replaces it is the definition at bouquet_counter_, which need not be the one
    // passed in.
    bouquets_.push_back(boost::make_shared<Bouquet>(std::string(), kBouquetPoints, this));
    next_bouquet(static_cast<std::int32_t>(bouquets_.size()) - 1);
}

void Farm::load_bouquet_random_set() {
    using quill::properties::make_property_value_updater;
    bouquet_random_set_holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(
        "root/locations/" + location_ + "/bouquet_random_set", true);
    // The product names have to be known before the sets are built, since
    // rebuild_random_bouquet_set reads one weight per name. They are read without an updater, so
    // this list is set only when the function runs.
    split_semicolon_list(random_products_, bouquet_random_set_holder_->get_string("products", "").c_str());
    bouquet_random_set_holder_->get_int(
        "bouquet_count", 0, make_property_value_updater<int>([this](int count) { rebuild_random_bouquet_set(count); }));
}

void Farm::rebuild_random_bouquet_set(std::int32_t count) {
    using quill::properties::make_property_value_updater;
    using quill::properties::make_value_updater;
    random_bouquet_set_.clear();
    count = bouquet_record_count(count);
    for (std::int32_t n = 1; n <= count; ++n) {
        auto set = std::make_shared<RandomBouqetData>();
        set->holder = std::make_shared<quill::kestrel::KestrelPropertyHolder>(
            bouquet_random_set_holder_->name() + "/bouquet." + std::to_string(n), true);
        // The bindings write through this pointer into the record on the heap, whose address stays
        // the same when random_bouquet_set_ grows and moves its shared pointers.
        RandomBouqetData* raw = set.get();
        raw->day = raw->holder->get_int("day", 0, make_value_updater(&raw->day));
        raw->holder->get_int("p_size_count", 5, make_property_value_updater<int>([raw](int sizes) {
                                 // Entry i is the weight of an order with i + 1 products:
                                 // "p_size1" lands at index 0. With the default of 5, orders have
                                 // at most five products.
                                 raw->size_weights.assign(std::size_t(bouquet_record_count(sizes)), 0.0f);
                                 for (std::size_t i = 0; i < raw->size_weights.size(); ++i) {
                                     // The weights are reached by index: a later, shorter count
                                     // leaves the old bindings nothing to write.
                                     raw->size_weights[i] = raw->holder->get_float(
                                         "p_size" + std::to_string(i + 1), 0.0f,
                                         make_property_value_updater<float>([raw, i](float weight) {
                                             if (i < raw->size_weights.size()) raw->size_weights[i] = weight;
                                         }));
                                 }
                             }));
        for (const std::string& name : random_products_) {
            raw->product_weights.emplace_back(name, 0.0f);
            float& weight = raw->product_weights.back().second;
            weight = raw->holder->get_float(name, 0.0f, make_value_updater(&weight));
        }
        random_bouquet_set_.push_back(set);
    }
}

// A new Product is made for each request, initialised for this farm's location, so two places
// asking for the same product don't share an object.
boost::shared_ptr<ProductBouquetItem> Farm::bouquet_request(const std::string& name) const {
    auto product = boost::make_shared<Product>();
    product->init(name, location_);
    return boost::make_shared<ProductBouquetItem>(product);
}

// Builds the new order completely, then puts it in the slot. The slot isn't checked here:
// next_bouquet and make_random_bouquet reject one outside the list before calling.
void Farm::replace_bouquet(std::int32_t slot, const std::vector<std::string>& products) {
    auto order = boost::make_shared<Bouquet>(bouquet_order_name(slot), kBouquetPoints, this);
    for (const std::string& name : products) order->add_place(bouquet_request(name));
    boost::shared_ptr<Bouquet>& place = bouquets_[std::size_t(slot)];
    // The unnamed order a definition appends has no place on the screen: the new order keeps the
    // one its own control node gives.
    if (place && !place->bouquet_name().empty()) order->set_position(place->position());
    order->lay_out();
    place = order;
}

// Fills the slot with the next fixed definition, or with a random order once the counter has
// passed the last one. Random orders leave the counter alone, so later calls keep trying the
// random sets first.
void Farm::next_bouquet(std::int32_t slot) {
    if (slot < 0 || slot >= bouquets_count()) return;
    const std::int32_t definitions = static_cast<std::int32_t>(bouquet_set_.size());
    if (bouquet_counter_ >= definitions) {
        if (!random_bouquet_set_.empty() && make_random_bouquet(slot)) return;
        // Without a random order the second half of the definitions repeats: with 6 the counter
        // goes back to 3 and runs 3, 4, 5; with 5 it goes back to 2. For one or more definitions
        // the half is below the count, so the index below is valid.
        bouquet_counter_ = definitions / 2;
    }
    if (definitions == 0) {
        // Nothing can fill the slot, so it is removed and later orders move down one index.
        // Callers that loop compare the size to notice this.
        bouquets_.erase(bouquets_.begin() + slot);
        return;
    }
    const BouquetData& definition = *bouquet_set_[std::size_t(bouquet_counter_)];
    ++bouquet_counter_;
    replace_bouquet(slot, definition.products);
}

// Draws a size, then that many products, and replaces the order only when each draw succeeded. On
// false the slot is unchanged and next_bouquet falls back to the fixed definitions.
bool Farm::make_random_bouquet(std::int32_t slot) {
    if (random_bouquet_set_.empty() || slot < 0 || slot >= bouquets_count() || !game_) return false;
    const std::set<std::string> obtainable = obtainable_products();
    // Products the farm can no longer obtain are dropped first and those in stock added
    // afterwards, so a product in stock counts even if it isn't obtainable. A product once seen in
    // stock stays known after it is used up, as long as it remains obtainable.
    for (auto known = known_bouquet_products_.begin(); known != known_bouquet_products_.end();)
        known = obtainable.count(*known) ? std::next(known) : known_bouquet_products_.erase(known);
    for (const std::string& name : random_products_) {
        const InventoryItem::Ptr item = game_->item_creator().create_item(name);
        if (item && game_->inventory_manager(*item).items_count(*item) > 0) known_bouquet_products_.insert(name);
    }
    // The first set in list order whose day has come wins, so the data has to list later days
    // first. With days 20, 10 and 0, day 12 takes the second set. If no day has come, the last set
    // is used.
    const RandomBouqetData* set = random_bouquet_set_.back().get();
    for (const auto& candidate : random_bouquet_set_) {
        if (candidate->day <= days_played_) {
            set = candidate.get();
            break;
        }
    }
    float total = 0.0f;
    for (const float weight : set->size_weights) total += weight;
    // The draw is scaled to the sum of the weights and walked down the list. For weights 2, 3 and
    // 5 a draw of 0.4 gives 4: it passes 2, leaving 2, which is within 3, so the size is 2.
    float r = bouquet_draw() * total;
    std::size_t size = 0;
    for (std::size_t i = 0; i < set->size_weights.size(); ++i) {
        const float weight = set->size_weights[i];
        // A zero weight is skipped explicitly; otherwise a draw of exactly 0 would choose a size
        // the data rules out.
        if (weight != 0.0f && r <= weight) {
            size = i + 1;
            break;
        }
        r -= weight;
    }
    std::vector<std::string> chosen;
    for (std::size_t n = 0; n < size; ++n) {
        // Only known products enter the sum and the walk below. Both have to use the same filter,
        // or the draw would be scaled to weights the walk doesn't meet. The same product may be
        // drawn more than once.
        float known_total = 0.0f;
        for (const auto& [name, weight] : set->product_weights)
            if (known_bouquet_products_.count(name)) known_total += weight;
        float pick = bouquet_draw() * known_total;
        const std::string* picked = nullptr;
        for (const auto& [name, weight] : set->product_weights) {
            if (!known_bouquet_products_.count(name)) continue;
            if (pick <= weight) {
                picked = &name;
                break;
            }
            pick -= weight;
        }
        // Reached when no known product has a weight in this set; the draws so far are dropped
        // with the local list.
        if (!picked) return false;
        chosen.push_back(*picked);
    }
    replace_bouquet(slot, chosen);
    return true;
}

void Farm::ensure_bouquets() {
    // A negative target becomes 0 before it is cast to an unsigned size.
    const std::int32_t targets = std::max(bouquet_targets_count(), 0);
    if (bouquets_.empty() || bouquets_count() != targets) bouquets_.resize(std::size_t(targets));
    const std::set<std::string> producible = obtainable_products();
    const std::vector<std::string> choices(producible.begin(), producible.end());
    for (std::int32_t slot = 0; slot < bouquets_count(); ++slot) {
        if (!bouquets_[std::size_t(slot)])
            bouquets_[std::size_t(slot)] = boost::make_shared<Bouquet>(bouquet_order_name(slot), kBouquetPoints, this);
        // A copy of the pointer, not a reference, since next_bouquet may replace or erase the slot
        // while this order is still in scope.
        const boost::shared_ptr<Bouquet> order = bouquets_[std::size_t(slot)];
        if (!order->has_places()) {
            const std::size_t before = bouquets_.size();
            next_bouquet(slot);
            if (bouquets_.size() != before || !bouquets_[std::size_t(slot)]) {
                if (slot < bouquets_count() && !bouquets_[std::size_t(slot)]) bouquets_.erase(bouquets_.begin() + slot);
                // The list has changed under the loop, so it starts over: the increment turns -1
                // into 0.
                slot = -1;
            }
            continue;
        }
        // With nothing producible there is no replacement to choose, so the requests stay.
        if (choices.empty()) continue;
        for (bool changed = true; changed;) {
            changed = false;
            for (std::int32_t i = 0; i < order->n_places(); ++i) {
                const auto request = boost::dynamic_pointer_cast<ProductBouquetItem>(order->request_ptr(i));
                // A place that already holds an item is left alone, as are requests that aren't
                // replaceable, so the player's progress on an order isn't lost.
                if (order->placed_item(i) || !request || !request->replaceable() || producible.count(request->name()))
                    continue;
                order->remove_place(i);
                order->add_place(bouquet_request(choices[std::size_t(platform::rand()) % choices.size()]));
                order->lay_out();
                changed = true;
                // Removing and adding places changes what the indexes stand for, so the scan
                // begins again from the first place after each swap.
                break;
            }
        }
    }
}

std::int32_t Farm::sell_bouquet(const boost::shared_ptr<Bouquet>& order, bool refill) {
    const auto found = std::find(bouquets_.begin(), bouquets_.end(), order);
    // An order that is not the farm's is neither paid nor counted.
    if (!order || found == bouquets_.end() || !game_) return 0;
    const std::int32_t slot = static_cast<std::int32_t>(found - bouquets_.begin());
    const boost::shared_ptr<User> user = game_->user();
    if (user) {
        // The filled places are counted before hand_over is called on the order below.
        if (const auto& level = user->auto_bouquet_level(location_)) level->inc(order->filled_count());
    }
    quill::kestrel::play_sound_by_name("data/sounds/bouquet_submited", false, false);
    if (user) {
        quill::kestrel_game::logic::Action& counters = user->statistics();
        float sold = 0.0f;
        const bool known = counters.get_float_parameter("bouquet_selled", sold);
        // Parameters are stored as text. The first sale writes 1; a stored 4 becomes "5".
        counters.set_param("bouquet_selled", std::to_string(known ? static_cast<std::int32_t>(sold) + 1 : 1));
    }
    // The price is brought up to date before it is read, and price and experience bonus are copied
    // out before the order is handed over.
    order->update_price();
    std::int32_t price = order->price();
    const std::int32_t exp_bonus = order->exp_bonus();
    order->hand_over();
    const GameBonuses* bonuses = game_->bonuses().get();
    const EventPosition at = order->absolute_position();
    // The chance is a fraction from 0 to 1 despite its name: 0.25 wins on a draw of 0.1 and loses
    // on 0.25, and a chance of 0 can't win.
    if (bonuses && bonuses->percent_chance_sell_bouquet_2_price > bouquet_draw()) {
        price *= 2;
        game_->events().perk_double_bouquet_price(at);
    }
    // Experience comes from the price after doubling: 100 doubled to 200, at a fraction of 0.1
    // with a bonus of 5, gives 25.
    const float exp = (bonuses ? bonuses->percent_money_to_exp_on_sell_bouquet : 0.0f) * static_cast<float>(price) +
                      static_cast<float>(exp_bonus);
    const quill::math::Point2<int> centre(at.x + order->dimensions().width / 2, at.y + order->dimensions().height / 2);
    // The effect needs the old amount before change_money and the new one after it, so these three
    // calls keep their order. The experience effect below works the same way.
    game_->money_change_effect().set_previous(game_->money());
    game_->change_money(price);
    game_->money_change_effect().show_change(game_->money(), true, centre);
    if (exp > 0.0f) {
        game_->exp_change_effect().set_previous(game_->user_exp());
        game_->add_exp(static_cast<std::int32_t>(exp + 0.5f));
        game_->exp_change_effect().show_change(game_->user_exp(), true, centre);
    }
    game_->events().goods_sold(price);
    // The slot is refilled only after the last use of order. The caller may have passed a
    // reference to the slot's own pointer, which next_bouquet replaces.
    if (refill) next_bouquet(slot);
    ++sold_bouquets_;
    return price;
}

void Farm::reset_bouquets() {
    known_bouquet_products_.clear();
    // The counter goes back before the loop, so the slots take the definitions from the first one
    // on: three slots and enough definitions give indexes 0, 1 and 2.
    bouquet_counter_ = 0;
    for (std::int32_t slot = 0; slot < bouquets_count();) {
        const std::size_t before = bouquets_.size();
        if (const auto& order = bouquets_[std::size_t(slot)])
            for (std::int32_t i = 0; i < order->n_places(); ++i) order->clear_place(i);
        next_bouquet(slot);
        // A slot that went leaves the next one at its index.
        if (bouquets_.size() == before) ++slot;
    }
}

// Later orders move down one index but keep the names they were built with. The slot isn't
// refilled, and an order that isn't in the list is ignored.
void Farm::remove_bouquet(const boost::shared_ptr<Bouquet>& order) {
    const auto found = std::find(bouquets_.begin(), bouquets_.end(), order);
    if (found != bouquets_.end()) bouquets_.erase(found);
}

}  // namespace sun_vale

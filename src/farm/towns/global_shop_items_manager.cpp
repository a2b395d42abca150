// The global shop's items of one player profile.
#include "farm/towns/global_shop_items_manager.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "farm/base/visuals/delimiter_int.h"
#include "farm/rules/condition.h"
#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/helpers/utils.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_selecter.h"
#include "quill/properties/property_value_updater.h"

// Keeps the items of a shop, each with prices per location, conditions, percent bonuses and a
// bought mark. Properties supply everything but that mark: the manager's "items_names" makes the
// items, and each item's callbacks rebuild its tables. Buying takes the money and hands the
// bonuses to the game's record; apply_bonuses() does the latter for items already bought. A save
// holds paths, names and bought marks, so loading reads the properties again. set_game() passes
// the game down to items and their conditions.
QUILL_REGISTER_FACTORY(sun_vale::GlobalShopItem)
QUILL_REGISTER_FACTORY(sun_vale::GlobalShopItemsManager)

namespace sun_vale {

namespace {

constexpr char kGlobalShopBonusKinds[] =
    "percent_hero_attack_bug_add; percent_helper_speed_add; percent_add_price_to_sell_bouquet; "
    "percent_add_time_to_timed_bouquet; percent_add_fast_pour_producing; percent_add_vegetation_life; "
    "percent_bug_items_add; percent_add_exp_on_gather_product; percent_time_upgrade_vegetation_decress; "
    "percent_helper_attack_add; percent_bug_speed_decress; percent_helper_fire_attack_add; "
    "percent_helper_fire_attack_interval_decress; double_prizes; percent_money_to_exp_on_sell_bouquet; "
    "percent_produce_on_pour";

// The shop's own kinds; the bonus record knows more names (perks'), which the shop must not feed.
bool global_shop_bonus_kind(const std::string& kind) {
    // Split once, at the first call, and kept for later lookups.
    static const std::set<std::string> kinds = [] {
        std::vector<std::string> list;
        split_semicolon_list(list, kGlobalShopBonusKinds);
        return std::set<std::string>(list.begin(), list.end());
    }();
    return kinds.count(kind) != 0;
}

// Text that is no number gives 0, as atof does.
float global_shop_percent(const std::string& text) { return static_cast<float>(std::atof(text.c_str())); }

// Widens byte by byte, which is right for ASCII alone; bonus kinds are such names.
std::u16string global_shop_wide(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

}  // namespace

GlobalShopItem::GlobalShopItem() = default;

GlobalShopItem::GlobalShopItem(const std::string& path, const std::string& name, Game* game)
    : game_(game), name_(name), path_(path) {
    load();
}

GlobalShopItem::~GlobalShopItem() {
    // The holders' callbacks write into this item's tables, so the holders go while the tables
    // still exist.
    holder_.reset();
    bonus_holder_.reset();
}

void GlobalShopItem::load() {
    const std::string node = node_path();
    holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(node, kGlobalShopManagerId);
    bonus_holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(node, kGlobalShopManagerId);
    if (quill::properties::property_selecters()) {
        quill::properties::set_selecter(
            node, "bonus", quill::properties::make_strings_selecter(kGlobalShopBonusKinds, true, true, true));
    }
    bonus_holder_->get_string("bonus", "",
                              quill::properties::make_property_value_updater<std::string>(
                                  [this](const std::string& text) { on_bonus_list(text); }));
    holder_->get_int("price_count", 0,
                     quill::properties::make_property_value_updater<int>([this](int count) { on_price_count(count); }));
    holder_->get_int("condition_count", 0, quill::properties::make_property_value_updater<int>([this](int count) {
                         on_condition_count(count);
                     }));
}

// The table follows the list: an entry the designer removed leaves it at once.
void GlobalShopItem::on_bonus_list(const std::string& text) {
    bonuses_.params().clear();
    std::vector<std::string> entries;
    split_semicolon_list(entries, text.c_str());
    for (const std::string& entry : entries) {
        if (entry.empty()) continue;
        std::string kind = entry;
        quill::kestrel_game::utils::strip_name_number(kind);
        // The full entry names the node, while the stripped kind is the key in the table. This
        // holder is local and has no callback, so a changed percent is picked up when the list is
        // next read.
        quill::kestrel::KestrelPropertyHolder entry_holder(node_path() + "/" + entry, kGlobalShopManagerId);
        bonuses_.set_param(kind, entry_holder.get_float("percent", 0.0f));
    }
}

void GlobalShopItem::on_price_count(std::int32_t count) {
    prices_.clear();
    // Nodes are numbered from 1: a count of 2 reads price.1 and price.2. A count of 0 or less
    // leaves no prices, and can_buy() then passes.
    for (std::int32_t n = 1; n <= count; ++n) {
        quill::kestrel::KestrelPropertyHolder price(node_path() + "/prices/price." + std::to_string(n),
                                                    kGlobalShopManagerId);
        const std::string location = price.get_string("money_location", "location_1");
        if (location.empty()) continue;
        // When two prices name the same location, the later one stands.
        prices_[location] = price.get_int("price_value", 0);
    }
}

void GlobalShopItem::on_condition_count(std::int32_t count) {
    conditions_.clear();
    for (std::int32_t n = 1; n <= count; ++n) {
        conditions_.push_back(boost::shared_ptr<Condition>(
            new Condition(node_path() + "/conditions." + std::to_string(n), game_, kGlobalShopManagerId)));
    }
}

// Compares money alone and does not consult conditions_. Every location must cover its own price:
// with prices of 100 and 50, money of 100 and 49 is refused. Without a game the money counts as 0.
bool GlobalShopItem::can_buy() const {
    for (const auto& [location, price] : prices_) {
        if ((game_ ? game_->location_money(location) : 0) < price) return false;
    }
    return true;
}

bool GlobalShopItem::buy() {
    // All prices are checked before the first is taken, so a refused purchase takes no money.
    if (bought_ || !game_ || !can_buy()) return false;
    for (const auto& [location, price] : prices_) game_->change_location_money(-price, location);
    // Set before the bonuses are handed over, since apply_bonuses() does nothing for an item not
    // bought.
    bought_ = true;
    apply_bonuses(game_);
    return true;
}

// Keeps no note of having run: each call passes the percentages to add_extra() again.
void GlobalShopItem::apply_bonuses(Game* game) const {
    if (!bought_ || !game || !game->bonuses()) return;
    GameBonuses& record = *game->bonuses();
    for (const auto& [kind, value] : bonuses_.params()) {
        if (global_shop_bonus_kind(kind)) record.add_extra(kind, global_shop_percent(value));
    }
}

void GlobalShopItem::set_game(Game* game) {
    game_ = game;
    for (const auto& condition : conditions_) condition->set_game(game);
}

// Returns the item's own table, refilled at each call, so text taken from an earlier call must be
// copied to be kept.
const GlobalShopItem::Placeholders& GlobalShopItem::placeholders() {
    placeholders_.clear();
    for (const auto& [kind, value] : bonuses_.params()) {
        // Fractions become whole percents, the 0.5 rounding instead of cutting off: 0.15 gives
        // about 15.5, hence 15.
        const auto whole = static_cast<std::int32_t>(global_shop_percent(value) * 100.0f + 0.5f);
        placeholders_[u"%" + global_shop_wide(kind) + u"%"] = delimiter_int(whole);
    }
    return placeholders_;
}

quill::io::OStream& GlobalShopItem::save(quill::io::OStream& out) const {
    out.write_int(static_cast<std::int32_t>(0));
    out.write_std_string(path_);
    out.write_std_string(name_);
    out.write_bool(bought_);
    return out;
}

quill::io::IStream& GlobalShopItem::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    if (!in.read_int(version) || !in.read_string(path_) || !in.read_string(name_)) return in;
    // Path and name are in place by now, and load() builds the tables from them. If reading either
    // failed, the item returns without this step.
    load();
    in.read_bool(bought_);
    return in;
}

// Fewer prices come first, whatever the amounts: location_1 at 80 goes before an item asking 10 in
// each of two locations. With equal counts, location_1 at 50 goes before location_1 at 80.
bool global_shop_price_order(const boost::shared_ptr<GlobalShopItem>& a, const boost::shared_ptr<GlobalShopItem>& b) {
    const GlobalShopItem::Prices& left = a->prices();
    const GlobalShopItem::Prices& right = b->prices();
    if (left.size() != right.size()) return left.size() < right.size();
    // Lexicographic over the pairs; location names compare as unsigned bytes, as std::string does.
    return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end());
}

GlobalShopItemsManager::GlobalShopItemsManager() = default;

GlobalShopItemsManager::GlobalShopItemsManager(const std::string& path) : path_(path) { load(); }

GlobalShopItemsManager::~GlobalShopItemsManager() { holder_.reset(); }

void GlobalShopItemsManager::load() {
    holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(path_, kGlobalShopManagerId);
    holder_->get_string("items_names", "",
                        quill::properties::make_property_value_updater<std::string>(
                            [this](const std::string& text) { on_items_names(text); }));
}

void GlobalShopItemsManager::on_items_names(const std::string& text) {
    // A changed list makes new items; the bought marks of the old ones are not carried over.
    items_.clear();
    std::vector<std::string> names;
    split_semicolon_list(names, text.c_str());
    for (const std::string& name : names) {
        if (!name.empty()) items_.push_back(boost::shared_ptr<GlobalShopItem>(new GlobalShopItem(path_, name, game_)));
    }
}

// The first item of that name decides; an unknown name counts as not bought.
bool GlobalShopItemsManager::has_bought(const std::string& name) const {
    for (const auto& item : items_) {
        if (item->name() == name) return item->is_bought();
    }
    return false;
}

void GlobalShopItemsManager::set_game(Game* game) {
    // Kept as well as passed on, because items made later by on_items_names() take it from here.
    game_ = game;
    for (const auto& item : items_) item->set_game(game);
}

void GlobalShopItemsManager::apply_bonuses(Game* game) const {
    for (const auto& item : items_) item->apply_bonuses(game);
}

// std::sort is not stable, so items with equal prices may change places.
void GlobalShopItemsManager::sort_items() { std::sort(items_.begin(), items_.end(), global_shop_price_order); }

quill::io::OStream& GlobalShopItemsManager::save(quill::io::OStream& out) const {
    out.write_int(static_cast<std::int32_t>(0));
    out.write_std_string(path_);
    quill::io::write_item(out, items_);
    return out;
}

quill::io::IStream& GlobalShopItemsManager::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    if (!in.read_int(version) || !in.read_string(path_)) return in;
    load();
    // Read aside first: if the stream fails, the items made from the properties stay.
    Items saved;
    quill::io::read_item(in, saved);
    if (!in) return in;
    items_.clear();
    for (const auto& item : saved) {
        // Null entries are dropped because the other loops and the sort use each item without a
        // check.
        if (!item) continue;
        // Items from the stream were made without this manager's game, which their conditions need
        // too.
        item->set_game(game_);
        items_.push_back(item);
    }
    return in;
}

}  // namespace sun_vale

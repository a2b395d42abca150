// The global shop's lasting upgrades of one player profile, read from the "global_shop"
// document: each item has prices in one or more locations' money, percentage bonuses that join
// the game's bonus record once it is bought, and conditions. The manager keeps the items in the
// order of the list's "items_names" until the screens sort them.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game_base/logic/action.h"
#include "quill/io/object.h"
#include "quill/type_name.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace sun_vale {

class Condition;
class Game;

constexpr char kGlobalShopManagerId[] = "global_shop";

class GlobalShopItem : public quill::io::Object {
public:
    using Prices = std::map<std::string, std::int32_t>;
    using Placeholders = std::map<std::u16string, std::u16string>;

    // For the object factory: no node is read.
    GlobalShopItem();
    // The item's node is `path` + "/" + `name`.
    GlobalShopItem(const std::string& path, const std::string& name, Game* game);
    ~GlobalShopItem() override;

    // Binds the node's "bonus", "price_count" and "condition_count"; each rebuilds its table at
    // once and on every designer edit.
    void load();

    const std::string& name() const { return name_; }
    bool is_bought() const { return bought_; }
    const Prices& prices() const { return prices_; }
    // Kind to percent as text with two decimals.
    const quill::kestrel_game::logic::Action& bonuses() const { return bonuses_; }
    const std::vector<boost::shared_ptr<Condition>>& conditions() const { return conditions_; }

    // Every location holds at least its price.
    bool can_buy() const;
    // Charges every price and applies the bonuses; an item already bought or not affordable is
    // refused (false), so a second call never charges or grants twice.
    bool buy();
    // The bonuses of a bought item join the game's record.
    void apply_bonuses(Game* game) const;
    void set_game(Game* game);

    std::string title_text_key() const { return "root/global_shop_items/" + name_ + "/@name"; }
    std::string description_text_key() const { return "root/global_shop_items/" + name_ + "/@desc"; }
    std::string image_name() const { return "data/global_shop_items/" + name_; }
    // "%<kind>%" to the percent in whole hundredths, rounded half up, with the language's
    // thousands delimiter.
    const Placeholders& placeholders();

    // Version 0, path, name, bought; the tables come from the document again.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

private:
    void on_bonus_list(const std::string& text);
    void on_price_count(std::int32_t count);
    void on_condition_count(std::int32_t count);
    std::string node_path() const { return path_ + "/" + name_; }

    Game* game_ = nullptr;
    std::string name_;
    std::string path_;
    bool bought_ = false;
    Prices prices_;
    quill::kestrel_game::logic::Action bonuses_;
    std::vector<boost::shared_ptr<Condition>> conditions_;
    Placeholders placeholders_;
    // Last, so their bindings go before the tables they fill.
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> bonus_holder_;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
};

// Fewer prices first; then the (location, price) pairs compared in location order, location
// names first, then prices. A strict weak ordering, as sorting needs.
bool global_shop_price_order(const boost::shared_ptr<GlobalShopItem>& a, const boost::shared_ptr<GlobalShopItem>& b);

class GlobalShopItemsManager : public quill::io::Object {
public:
    using Items = std::vector<boost::shared_ptr<GlobalShopItem>>;

    // For the object factory: nothing is read.
    GlobalShopItemsManager();
    // Binds the list's "items_names" at once.
    explicit GlobalShopItemsManager(const std::string& path);
    ~GlobalShopItemsManager() override;
    GlobalShopItemsManager(const GlobalShopItemsManager&) = delete;
    GlobalShopItemsManager& operator=(const GlobalShopItemsManager&) = delete;

    void load();
    const Items& items() const { return items_; }
    const std::string& path() const { return path_; }
    // The first item of the name is bought.
    bool has_bought(const std::string& name) const;
    void set_game(Game* game);
    void apply_bonuses(Game* game) const;
    void sort_items();

    // Version 0, path, then the items as shared objects. Reading keeps the saved items, also
    // those the document no longer lists.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

private:
    void on_items_names(const std::string& text);

    Items items_;
    std::string path_;
    Game* game_ = nullptr;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::GlobalShopItem, "class quill::sun_vale::GlobalShopItem")
QUILL_TYPE_NAME(sun_vale::GlobalShopItemsManager, "class quill::sun_vale::GlobalShopItemsManager")

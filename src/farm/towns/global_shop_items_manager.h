// The global shop's items, listed under "root/game/global_shop_items" ("item.<n>", "count"):
// each with its name, whether it was bought and its bonuses. The least the running game and the
// profile ask; the global shop screen joins it later.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace sun_vale {

struct GameBonuses;

class GlobalShopItem {
public:
    explicit GlobalShopItem(const std::string& path);

    const std::string& name() const { return name_; }
    bool bought() const { return bought_; }
    void set_bought(bool bought) { bought_ = bought; }
    // A bought item adds its "bonus" key with its "value" (first step) and its "flag_bonus"
    // key (second step, GameBonuses::add_extra with 1).
    void add_bonuses(GameBonuses& bonuses) const;
    void add_flag_bonuses(GameBonuses& bonuses) const;

private:
    std::string path_;
    std::string name_;
    bool bought_ = false;
};

class GlobalShopItemsManager {
public:
    explicit GlobalShopItemsManager(const std::string& path);

    std::vector<GlobalShopItem>& items() { return items_; }
    const std::vector<GlobalShopItem>& items() const { return items_; }
    // Both steps, in item order.
    void add_bonuses(GameBonuses& bonuses) const;

    // Version 0, the count, then each item's name and bought flag; names the data no longer
    // lists are skipped.
    void save(quill::io::OStream& out) const;
    void load(quill::io::IStream& in);

private:
    std::string path_;
    std::vector<GlobalShopItem> items_;
};

}  // namespace sun_vale

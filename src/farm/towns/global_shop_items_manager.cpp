// The global shop's items.
#include "farm/towns/global_shop_items_manager.h"

#include "farm/rules/game_bonuses.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/io/stream.h"

namespace sun_vale {

GlobalShopItem::GlobalShopItem(const std::string& path) : path_(path) {
    quill::kestrel::KestrelPropertyHolder holder(path, quill::kestrel::kCommonPropertyManagerId);
    const std::string::size_type slash = path.find_last_of('/');
    name_ = holder.get_string("name", slash == std::string::npos ? path : path.substr(slash + 1));
}

void GlobalShopItem::add_bonuses(GameBonuses& bonuses) const {
    if (!bought_) return;
    quill::kestrel::KestrelPropertyHolder holder(path_, quill::kestrel::kCommonPropertyManagerId);
    const std::string key = holder.get_string("bonus", "");
    if (!key.empty()) bonuses.add_extra(key, holder.get_float("value", 0.0f));
}

void GlobalShopItem::add_flag_bonuses(GameBonuses& bonuses) const {
    if (!bought_) return;
    quill::kestrel::KestrelPropertyHolder holder(path_, quill::kestrel::kCommonPropertyManagerId);
    const std::string key = holder.get_string("flag_bonus", "");
    if (!key.empty()) bonuses.add_extra(key, 1.0f);
}

GlobalShopItemsManager::GlobalShopItemsManager(const std::string& path) : path_(path) {
    quill::kestrel::KestrelPropertyHolder holder(path, quill::kestrel::kCommonPropertyManagerId);
    const int count = holder.get_int("count", 0);
    for (int n = 1; n <= count; ++n) items_.emplace_back(path + "/item." + std::to_string(n));
}

void GlobalShopItemsManager::add_bonuses(GameBonuses& bonuses) const {
    for (const GlobalShopItem& item : items_) item.add_bonuses(bonuses);
    for (const GlobalShopItem& item : items_) item.add_flag_bonuses(bonuses);
}

void GlobalShopItemsManager::save(quill::io::OStream& out) const {
    out.write_int(static_cast<std::int32_t>(0));
    out.write_int(static_cast<std::int32_t>(items_.size()));
    for (const GlobalShopItem& item : items_) {
        out.write_std_string(item.name());
        out.write_bool(item.bought());
    }
}

void GlobalShopItemsManager::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    std::int32_t count = 0;
    in.read_int(version);
    in.read_count(count, false);
    for (std::int32_t i = 0; i < count && in; ++i) {
        std::string name;
        bool bought = false;
        if (!in.read_string(name) || !in.read_bool(bought)) return;
        for (GlobalShopItem& item : items_) {
            if (item.name() == name) item.set_bought(bought);
        }
    }
}

}  // namespace sun_vale

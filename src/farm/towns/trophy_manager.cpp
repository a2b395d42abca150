// The player's trophies.
#include "farm/towns/trophy_manager.h"

#include "farm/rules/game_bonuses.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/io/stream.h"

namespace sun_vale {

void Trophy::add_level_bonus(std::int32_t level, GameBonuses& bonuses) const {
    quill::kestrel::KestrelPropertyHolder holder(path_ + "/level." + std::to_string(level),
                                                 quill::kestrel::kCommonPropertyManagerId);
    const std::string key = holder.get_string("bonus", "");
    if (!key.empty()) bonuses.add_extra(key, holder.get_float("value", 0.0f));
}

TrophyManager::TrophyManager(const std::string& path, const std::string& item_name) : path_(path) {
    quill::kestrel::KestrelPropertyHolder holder(path, quill::kestrel::kCommonPropertyManagerId);
    const int count = holder.get_int("count", 0);
    for (int n = 1; n <= count; ++n) trophies_.emplace_back(path + "/" + item_name + "." + std::to_string(n));
}

void TrophyManager::save(quill::io::OStream& out) const {
    out.write_int(static_cast<std::int32_t>(0));
    out.write_int(static_cast<std::int32_t>(trophies_.size()));
    for (const Trophy& trophy : trophies_) out.write_int(trophy.level());
}

void TrophyManager::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    std::int32_t count = 0;
    in.read_int(version);
    in.read_count(count, false);
    for (std::int32_t i = 0; i < count && in; ++i) {
        std::int32_t level = 0;
        if (!in.read_int(level)) return;
        if (i < static_cast<std::int32_t>(trophies_.size())) trophies_[static_cast<std::size_t>(i)].set_level(level);
    }
}

}  // namespace sun_vale

// A perk of the player or the helper.
#include "farm/rules/perk.h"

#include <sstream>

#include "farm/rules/game.h"
#include "farm/rules/game_bonuses.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/io/stream.h"

namespace sun_vale {

Perk::Perk(const std::string& path) : path_(path) {
    quill::kestrel::KestrelPropertyHolder holder(path, quill::kestrel::kCommonPropertyManagerId);
    const std::string::size_type slash = path.find_last_of('/');
    name_ = holder.get_string("name", slash == std::string::npos ? path : path.substr(slash + 1));
    max_level_ = holder.get_int("max_level", 1);
    helper_ = holder.get_bool("helper", false);
}

Perk::~Perk() = default;

void Perk::add_bonuses(GameBonuses& bonuses) const {
    for (std::int32_t n = 1; n <= level_; ++n) {
        quill::kestrel::KestrelPropertyHolder level(path_ + "/level." + std::to_string(n),
                                                    quill::kestrel::kCommonPropertyManagerId);
        const std::string key = level.get_string("bonus", "");
        if (key.empty()) continue;
        bonuses.add(key, level.get_int("int", 0), level.get_float("float", 0.0f));
    }
}

void Perk::raise() {
    if (level_ >= max_level_) return;
    ++level_;
    if (game_) game_->recalculate_bonuses();
}

void Perk::fill_placeholders(std::map<std::u16string, std::u16string>& placeholders) const {
    quill::kestrel::KestrelPropertyHolder next(path_ + "/level." + std::to_string(level_ + 1),
                                               quill::kestrel::kCommonPropertyManagerId);
    std::ostringstream number;
    number << next.get_float("float", 0.0f);
    const std::string whole = std::to_string(next.get_int("int", 0));
    const std::string fraction = number.str();
    placeholders[u"%int%"] = std::u16string(whole.begin(), whole.end());
    placeholders[u"%float%"] = std::u16string(fraction.begin(), fraction.end());
}

void Perk::save(quill::io::OStream& out) const {
    out.write_int(static_cast<std::int32_t>(0));
    out.write_int(level_);
}

void Perk::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_int(level_);
}

}  // namespace sun_vale

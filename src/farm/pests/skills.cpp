// The player's character skills.
#include "farm/pests/skills.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "farm/base/game_paths.h"
#include "kestrel/xml/document.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"
#include "quill/properties/value_text.h"
#include "quill/wide_to_narrow.h"

namespace sun_vale {

namespace {

// Reads the skill definitions from the document and keeps the player's progress through them.
// Raising a level passes its amounts to add_k, which shifts the multiplier of each key away from
// 1.0 and holds the total movement at the key's limit. Values, moved amounts and levels are saved,
// while definitions and limits are rebuilt from the document, so an object should come from
// from_document before load fills in the progress.
constexpr float kSkillLimitTolerance = 0.0005f;

float skills_attribute_float(const quill::kestrel::xml::Attribute& attribute) {
    return quill::properties::text_to_float(quill::wide_to_narrow(quill::kestrel::xml::attribute_text(attribute)));
}

}  // namespace

Skills Skills::from_document() {
    Skills skills;
    const auto document = skills_document();
    if (!document || document->roots.empty() || !document->roots.front()) return skills;
    const auto& top = document->roots.front()->children;
    if (const auto node = quill::kestrel::xml::find_node(top, "character/skills")) {
        for (const auto& skill : node->children) {
            if (!skill) continue;
            // Each defined skill gets a level entry of 0; levels_info and can_level_up pass over
            // skills that have none.
            skills.levels_[skill->name] = 0;
            std::vector<Level>& levels = skills.definitions_[skill->name];
            for (const auto& level_node : skill->children) {
                if (!level_node) continue;
                Level level;
                for (const auto& entry : level_node->children) {
                    const quill::kestrel::xml::Attribute* k = entry ? entry->attribute("k") : nullptr;
                    if (!k) continue;
                    const float amount = skills_attribute_float(*k);
                    level[entry->name] = amount;
                    // Sums over all skills and levels: three levels of 0.1 for one key make a
                    // limit of 0.3. The sum is kept under the full entry name, while k_limit looks
                    // up the family name.
                    skills.limits_[entry->name] += amount;
                }
                levels.push_back(std::move(level));
            }
        }
    }
    // Runs after the sums so that it can replace them: an attribute of 0.25 overrides a sum of
    // 0.3.
    if (const auto node = quill::kestrel::xml::find_node(top, "character/skill_limits")) {
        for (const auto& attribute : node->attributes)
            skills.limits_[attribute.first] = skills_attribute_float(attribute);
    }
    return skills;
}

std::string Skills::family(const std::string& key) {
    // Matches by prefix: "new_product_specific_x" gives "new_product_specific", while the shorter
    // "new_product" does not match and is returned whole.
    for (const char* name : {"new_product_specific", "attack_specific"}) {
        if (key.compare(0, std::char_traits<char>::length(name), name) == 0) return name;
    }
    return key;
}

float Skills::k_limit(const std::string& key) const {
    const auto found = limits_.find(family(key));
    return found != limits_.end() ? found->second : 0.0f;
}

bool Skills::k_at_limit(const std::string& key) const {
    const auto moved = moved_.find(key);
    // The tolerance absorbs float rounding from repeated additions: with a limit of 0.3, a moved
    // amount of 0.2997 counts as reached.
    return moved != moved_.end() && std::fabs(moved->second - k_limit(key)) < kSkillLimitTolerance;
}

void Skills::add_k(const std::string& key, float amount) {
    // 20 is the length of "new_product_specific", so the comparison covers the whole family.
    if (key == "buy_goods" || key == "new_product" || key.compare(0, 20, "new_product_specific") == 0) amount = -amount;
    float& value = values_.emplace(key, 1.0f).first->second;
    float& moved = moved_[key];
    value += amount;
    // Counts distance, not direction, so steps up and down both use up the limit.
    moved += std::fabs(amount);
    const float limit = k_limit(key);
    // With a limit of 0.3 and 0.25 already moved, adding 0.1 gives 0.35, so moved returns to 0.3
    // and the value becomes 1.3, or 0.7 for a falling key. A key without a limit has 0 here and
    // stays at 1.0. A zero amount is left out, as it has no direction to choose the side by.
    if (limit < moved && amount != 0.0f) {
        moved = limit;
        value = amount > 0.0f ? 1.0f + limit : 1.0f - limit;
    }
}

float Skills::k_progress(const std::string& key) const {
    const auto moved = moved_.find(key);
    const float limit = k_limit(key);
    // The zero test also prevents a division by zero.
    if (moved == moved_.end() || limit == 0.0f) return 0.0f;
    return std::clamp(moved->second / limit, 0.0f, 1.0f);
}

bool Skills::skill_at_max_level(const std::string& skill) const {
    const auto definition = definitions_.find(skill);
    if (definition == definitions_.end() || definition->second.empty()) return false;
    // A level counts the steps already taken, so with five defined levels the maximum is 5, not 4.
    return skill_level(skill) >= static_cast<std::int32_t>(definition->second.size());
}

void Skills::level_up(const SkillLevelInfo& info) {
    // The info is a copy made by levels_info; applying the same one twice adds its amounts twice.
    for (const auto& [key, amount] : info.next_level) add_k(key, amount);
    ++levels_[info.name];
}

void Skills::levels_info(std::map<std::string, SkillLevelInfo>& infos) const {
    infos.clear();
    for (const auto& [name, level] : levels_) {
        const auto definition = definitions_.find(name);
        if (definition == definitions_.end()) continue;
        const std::vector<Level>& levels = definition->second;
        SkillLevelInfo& info = infos[name];
        info.name = name;
        info.level = level;
        info.level_count = static_cast<std::int32_t>(levels.size());
        // The level doubles as the index of the next step. At 3 of 3 there is no next step, and
        // the index would run past the vector.
        if (level < 0 || level >= info.level_count) continue;
        float progress_sum = 0.0f;
        for (std::int32_t i = 0; i < level; ++i)
            for (const auto& entry : levels[std::size_t(i)]) progress_sum += entry.second;
        float next_sum = progress_sum;
        for (const auto& entry : levels[std::size_t(level)]) next_sum += entry.second;
        info.next_level = levels[std::size_t(level)];
        // A set, so that a key used by several levels adds its limit to the total once.
        std::set<std::string> keys;
        for (const Level& each : levels)
            for (const auto& entry : each) keys.insert(entry.first);
        float total_limit = 0.0f;
        for (const std::string& key : keys) {
            const auto limit = limits_.find(key);
            if (limit != limits_.end()) total_limit += limit->second;
        }
        // With four levels of 0.1 on one key and a limit of 0.4, a skill at level 1 shows 0.25 now
        // and 0.5 after the next.
        info.progress = total_limit != 0.0f ? progress_sum / total_limit : 0.0f;
        info.progress_next = total_limit != 0.0f ? next_sum / total_limit : 0.0f;
        info.shown_level = info.progress_next < info.progress ? level + 1 : level;
    }
}

std::int32_t Skills::skill_level(const std::string& skill) const {
    const auto found = levels_.find(skill);
    return found != levels_.end() ? found->second : 0;
}

bool Skills::can_level_up(bool helper) const {
    for (const auto& [name, levels] : definitions_) {
        // Skips the other group: a name containing "helper" counts for the helper, any other for
        // the player.
        if ((name.find("helper") != std::string::npos) != helper) continue;
        const auto level = levels_.find(name);
        if (level != levels_.end() && level->second < static_cast<std::int32_t>(levels.size())) return true;
    }
    return false;
}

void Skills::save(quill::io::OStream& out) const {
    // The version comes first; load must read these four parts in the same order.
    out.write_int(static_cast<std::int32_t>(0));
    quill::io::write_item(out, values_);
    quill::io::write_item(out, moved_);
    quill::io::write_item(out, levels_);
}

void Skills::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    quill::io::read_amounts(in, values_, "skill");
    quill::io::read_amounts(in, moved_, "skill growth");
    quill::io::read_item(in, levels_);
}

}  // namespace sun_vale

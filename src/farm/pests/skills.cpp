// The player's character skills.
#include "farm/pests/skills.h"

#include <cmath>

#include "farm/app/game_paths.h"
#include "kestrel/xml/document.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"
#include "quill/properties/value_text.h"
#include "quill/wide_to_narrow.h"

namespace sun_vale {

namespace {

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
                    skills.limits_[entry->name] += amount;
                }
                levels.push_back(std::move(level));
            }
        }
    }
    if (const auto node = quill::kestrel::xml::find_node(top, "character/skill_limits")) {
        for (const auto& attribute : node->attributes)
            skills.limits_[attribute.first] = skills_attribute_float(attribute);
    }
    return skills;
}

std::string Skills::family(const std::string& key) {
    for (const char* name : {"new_product_specific", "attack_specific"}) {
        if (key.compare(0, std::char_traits<char>::length(name), name) == 0) return name;
    }
    return key;
}

float Skills::k_limit(const std::string& key) const {
    const auto found = limits_.find(family(key));
    return found != limits_.end() ? found->second : 0.0f;
}

bool Skills::is_at_limit(const std::string& key) const {
    const auto moved = moved_.find(key);
    return moved != moved_.end() && std::fabs(moved->second - k_limit(key)) < kSkillLimitTolerance;
}

std::int32_t Skills::skill_level(const std::string& skill) const {
    const auto found = levels_.find(skill);
    return found != levels_.end() ? found->second : 0;
}

bool Skills::can_level_up(bool helper) const {
    for (const auto& [name, levels] : definitions_) {
        if ((name.find("helper") != std::string::npos) != helper) continue;
        const auto level = levels_.find(name);
        if (level != levels_.end() && level->second < static_cast<std::int32_t>(levels.size())) return true;
    }
    return false;
}

void Skills::save(quill::io::OStream& out) const {
    out.write_int(static_cast<std::int32_t>(0));
    quill::io::write_item(out, values_);
    quill::io::write_item(out, moved_);
    quill::io::write_item(out, levels_);
}

void Skills::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    quill::io::read_item(in, values_);
    quill::io::read_item(in, moved_);
    quill::io::read_item(in, levels_);
}

}  // namespace sun_vale

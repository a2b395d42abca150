// The player's skill events.
#include "farm/rules/skill_events.h"

#include "farm/base/game_paths.h"
#include "farm/pests/bug.h"
#include "farm/pests/skills.h"
#include "kestrel/xml/document.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"
#include "quill/properties/value_text.h"
#include "quill/wide_to_narrow.h"

namespace sun_vale {

namespace {

// Turns the player's kills into growth waiting under skill keys. load_events fills the chains from
// the skills document, bug_killed_by_player passes each kill to count, and count wears down the
// front stage of a chain until its growth lands in skill_ups_. take_skill_ups then hands that
// growth over and empties the map. save and read carry both maps by position, so a field added to
// one needs its match in the other.
float skill_event_float(const quill::kestrel::xml::Node& node, const char* name) {
    const quill::kestrel::xml::Attribute* attribute = node.attribute(name);
    if (!attribute) return 0.0f;
    return quill::properties::text_to_float(quill::wide_to_narrow(quill::kestrel::xml::attribute_text(*attribute)));
}

}  // namespace

void SkillEvents::load_events() {
    chains_.clear();
    const auto document = skills_document();
    if (!document || document->roots.empty() || !document->roots.front()) return;
    const auto events = quill::kestrel::xml::find_node(document->roots.front()->children, "character/events");
    if (!events) return;
    for (const auto& chain_node : events->children) {
        if (!chain_node) continue;
        // A chain is made even for a node with no stages; count drops such an empty chain when it
        // meets it. Two nodes of one name add their stages to the same chain, in document order.
        Chain& chain = chains_[chain_node->name];
        for (const auto& stage_node : chain_node->children) {
            if (!stage_node) continue;
            Stage stage;
            stage.value = skill_event_float(*stage_node, "value");
            for (const auto& increment : stage_node->children) {
                if (increment && increment->attribute("k"))
                    stage.increments[increment->name] += skill_event_float(*increment, "k");
            }
            chain.push_back(std::move(stage));
        }
    }
}

void SkillEvents::bug_killed_by_player(Bug& bug) { count("attack_specific_" + bug.name(), "kill_bugs_specific"); }

void SkillEvents::count(const std::string& key, const std::string& generic_key) {
    auto chain = chains_.find(key);
    if (chain == chains_.end()) {
        // The limit is asked about only when no chain is running for the key; a chain already
        // begun goes on to its end.
        if (skills_ && skills_->k_at_limit(key)) return;
        const auto generic = chains_.find(generic_key);
        if (generic == chains_.end()) return;
        // The copy is made before the insertion, which may move nothing but keeps it plain.
        Chain copy = generic->second;
        chain = chains_.emplace(key, std::move(copy)).first;
    }
    // front() needs at least one stage, and a chain from the data or a copy of the generic one may
    // have none.
    if (chain->second.empty()) {
        chains_.erase(chain);
        return;
    }
    Stage& stage = chain->second.front();
    // A value of 3 takes three kills, and so does 2.5, which goes 1.5, 0.5, -0.5. The overshoot is
    // dropped: the next stage begins at its own full value.
    stage.value -= 1.0f;
    if (stage.value <= 0.0f) {
        float sum = 0.0f;
        for (const auto& increment : stage.increments) sum += increment.second;
        // Added, not assigned, so stages finished before the growth is taken pile up: 0.5 and then
        // 0.25 leave 0.75.
        skill_ups_[key] += sum;
        chain->second.pop_front();
    }
    // With the used-up chain gone, the next kill finds no entry and goes back through the limit
    // check and the generic copy.
    if (chain->second.empty()) chains_.erase(chain);
}

bool SkillEvents::take_skill_ups(std::map<std::string, float>& out) {
    if (skill_ups_.empty()) return false;
    out = skill_ups_;
    skill_ups_.clear();
    return true;
}

void SkillEvents::save(quill::io::OStream& out) const {
    out.write_int(static_cast<std::int32_t>(0));
    quill::io::write_item(out, skill_ups_);
    out.write_int(static_cast<std::int32_t>(chains_.size()));
    for (const auto& [key, chain] : chains_) {
        out.write_std_string(key);
        out.write_int(static_cast<std::int32_t>(chain.size()));
        for (const Stage& stage : chain) {
            out.write_int(static_cast<std::int32_t>(0));
            out.write_int(stage.value);
            quill::io::write_item(out, stage.increments);
        }
    }
}

void SkillEvents::read(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    quill::io::read_amounts(in, skill_ups_, "skill growth");
    chains_.clear();
    std::int32_t chain_count = 0;
    in.read_count(chain_count, false);
    for (std::int32_t c = 0; c < chain_count; ++c) {
        std::string key;
        if (!in.read_string(key)) return;
        Chain chain;
        std::int32_t stage_count = 0;
        in.read_count(stage_count, true);
        if (!in) return;
        for (std::int32_t s = 0; s < stage_count; ++s) {
            Stage stage;
            std::int32_t stage_version = 0;
            in.read_int(stage_version);
            in.read_amount(stage.value, "skill event's count");
            quill::io::read_amounts(in, stage.increments, "skill event's growth");
            if (!in) return;
            chain.push_back(std::move(stage));
        }
        // Stored only once all its stages are read, so a chain cut short by a failed stream never
        // gets into the map.
        chains_[key] = std::move(chain);
    }
}

}  // namespace sun_vale

// The game's quest: its record, title, conditions, group test, done cascade and talker hand-back.
#include "farm/towns/sv_quest.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cctype>
#include <cstdint>

#include "farm/rules/conditions/condition_evaluator.h"
#include "farm/rules/game.h"
#include "farm/towns/actions_property_value_selecters.h"
#include "farm/towns/town.h"
#include "game_base/quests/properties_quest_manager.h"
#include "game_base/resources/resources_walker.h"
#include "kestrel/gui/skin/skin_text_selecter.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/resources/thread_resources_manager.h"
#include "quill/io/stream.h"
#include "quill/profile/profiler.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_value_selecter.h"

namespace sun_vale {

namespace pq = quill::kestrel::properties_quests;

namespace {

// Talker animations of a done quest: the worker never fetches them, and they go first when
// memory runs short.
constexpr std::int32_t kTalkerResourceLevel = 4;

// A quest's node or its parent has a "text_key": it stays out of the saved document.
void flag_quest_text_key(quill::kestrel::KestrelPropertyHolder& holder) {
    // The quest's own key takes precedence: the parent is looked at only when the node has none.
    // The parent path is the name cut at its last slash, so "root/quests/a/b" leads to
    // "root/quests/a"; a name without a slash has no parent to try.
    if (holder.node())
        if (quill::properties::Property* key = holder.node()->own_property("text_key")) {
            key->set_flag(true);
            return;
        }
    const std::string& node = holder.name();
    const std::size_t cut = node.rfind('/');
    if (cut == std::string::npos) return;
    quill::kestrel::KestrelPropertyHolder parent(node.substr(0, cut), holder.manager_id());
    if (parent.node())
        if (quill::properties::Property* key = parent.node()->own_property("text_key")) key->set_flag(true);
}

}  // namespace

std::set<std::string> talker_animation_names(const std::string& person) {
    std::set<std::string> names{person + ".a3d"};
    for (const std::string& found : quill::kestrel_game::find_matching_names(kQuestTalkerFolder + person + "_*.a3d")) {
        // Both slash kinds count as separators. With neither present, find_last_of gives npos, and
        // adding 1 wraps to 0, so the whole name is kept.
        std::string name = found.substr(found.find_last_of("/\\") + 1);
        name = name.substr(0, name.rfind('.'));
        // The cast to unsigned char is required, since tolower is undefined for negative values,
        // which plain char can hold for non-ASCII letters. Lowering lets the set merge names that
        // differ only in case; the first name, built from the person, keeps its case.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        names.insert(name + ".a3d");
    }
    return names;
}

// The location is taken once, from where the game stands now, and does not follow later moves.
// Only read can replace it; the title path and the talker lookup both depend on it.
SVQuest::SVQuest(Game& game) : game_(&game), location_(game.current_location()) {
    set_actions_selecter(quests_actions_selecter());
    set_conditions_selecter(quest_conditions_selecter());
}

SVQuest::~SVQuest() = default;

void SVQuest::write(quill::io::OStream& out) const {
    out.write_int(std::int32_t{1});
    out.write_std_string(location_);
}

void SVQuest::read(quill::io::IStream& in) {
    std::int32_t version = 0;
    // If even the version cannot be read, the location from construction stays.
    if (!in.read_int(version)) return;
    if (version > 0) in.read_string(location_);
}

void SVQuest::on_loaded() {
    const HolderPtr& holder = property_holder();
    if (!holder) return;
    if (quill::properties::property_selecters())
        quill::properties::set_selecter(
            holder->name(), "title_text",
            quill::kestrel::make_skin_text_selecter(quill::kestrel::SkinTextPropertyValueSelecter::Callback()));
    // Climbs to the quest without a parent, so sub-quests share one header unless own_title() is
    // set. For location "location_2" and top path "intro" the default is
    // "root/quests/location_2/intro/@quest_header".
    const pq::PropertiesBaseQuest* top = this;
    while (top->parent()) top = top->parent();
    const std::string title_path = own_title() ? path() : top->path();
    holder->get_string("title_text", "root/quests/" + location_ + "/" + title_path + "/@quest_header");
    flag_quest_text_key(*holder);
}

void SVQuest::on_quest_status_changed() {
    quill::ProfileScope scope("SVQuest::on_quest_status_changed()");
    if (status() != pq::QuestStatus::done) return;
    // Runs while the sub-quests still have their old status, so a talker shared with an open
    // sub-quest counts as needed at this point.
    hand_back_talkers();
    for (const auto& [name, sub_quest] : sub_quests()) sub_quest->set_status(pq::QuestStatus::done);
}

// The town's quest_persons maps a quest path to the persons it uses. Each person of this quest is
// checked against the other quests, and those no open quest uses are handed over by a load request
// at kTalkerResourceLevel, not by a release.
void SVQuest::hand_back_talkers() {
    const boost::shared_ptr<Town> town = game_->find_town(location_);
    if (!town) return;
    const std::map<std::string, std::set<std::string>>& persons = town->quest_persons();
    const std::string own_path = path();
    const auto own = persons.find(own_path);
    if (own == persons.end()) return;
    const std::set<std::string> talkers = own->second;
    pq::PropertiesQuestManager* manager = town->quest_manager().get();
    const auto resources = quill::kestrel::thread_resources_manager::instance();
    for (const std::string& person : talkers) {
        bool still_needed = false;
        for (const auto& [other_path, other_persons] : persons) {
            // Without a manager no other quest's status can be asked, so nothing holds a talker
            // back. A path the manager does not know does not hold one either.
            if (other_path == own_path || !other_persons.count(person) || !manager) continue;
            const pq::PropertiesBaseQuest* other = manager->quest_by_path(other_path);
            if (other && other->status() != pq::QuestStatus::done) {
                still_needed = true;
                break;
            }
        }
        if (still_needed || !resources) continue;
        for (const std::string& name : talker_animation_names(person))
            resources->load_resource(kQuestTalkerFolder + name, quill::kestrel::thread_resources_manager::animation,
                                     kTalkerResourceLevel);
    }
}

// The conditions are judged against the game alone; the quest passed in has no influence.
bool SVQuest::try_condition(const quill::kestrel_game::logic::Action& conditions, pq::PropertiesBaseQuest& /*quest*/) {
    return utils::try_condition(conditions, *game_);
}

bool SVQuest::is_current_quest() {
    const boost::shared_ptr<Town> town = game_->current_town();
    const boost::shared_ptr<pq::PropertiesQuestManager> manager = town ? town->quest_manager() : nullptr;
    // With no current town or no manager the answer is false. The town asked is the one the game
    // is in now, not the one named by location_.
    return manager && manager->current_group_id() == quest_group_id();
}

boost::shared_ptr<pq::PropertiesBaseQuest> SVQuestBuilder::create() { return boost::make_shared<SVQuest>(*game_); }

}  // namespace sun_vale

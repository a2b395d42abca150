// One update of a quest manager holding 300 enabled quests that wait on three built-in conditions:
// the first two hold and the third keeps failing, so every update tests all three from the node
// cache. A town's manager is updated once a frame.
#include <benchmark/benchmark.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <string>

#include "game_base/quests/properties_quest_manager.h"
#include "game_base/quests/properties_quests_actions_dispatcher.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"

namespace {

namespace pq = quill::kestrel::properties_quests;
using quill::kestrel_game::logic::ActionList;

// The one name under which the document is created, read by the manager and erased; the three uses
// must agree.
constexpr char kBenchDocument[] = "quests_bench";
constexpr int kBenchQuests = 300;

// The quests have no state of their own to stream, so both overrides stay empty; the loop calls
// neither directly.
class BenchQuest : public pq::PropertiesBaseQuest {
public:
    void write(quill::io::OStream&) const override {}
    void read(quill::io::IStream&) override {}
};

class BenchQuestBuilder : public pq::PropertiesBaseQuestBuilder {
public:
    boost::shared_ptr<pq::PropertiesBaseQuest> create() override { return boost::make_shared<BenchQuest>(); }
};

// Swallows the actions, so a measured update has no action work in it.
class BenchQuestDispatcher : public pq::PropertiesQuestsActionsDispatcher {
public:
    void dispatch_actions(const ActionList&) override {}
    void dispatch_quest_actions(const ActionList&, pq::PropertiesBaseQuest&) override {}
};

// Writes through a getter: the value goes in as get_string's second argument. Nothing else fills
// these nodes, so the setup relies on the call leaving that value in the document.
void bench_set(const std::string& node, const char* key, const std::string& value) {
    quill::kestrel::KestrelPropertyHolder(node, kBenchDocument).get_string(key, value);
}

void BM_QuestManagerUpdate(benchmark::State& state) {
    quill::kestrel::PropertyManagers documents;
    documents.disable_saving();
    // Publishes a pointer to a local object, so it has to be reset before this function returns.
    // bench_set passes only a document name and needs the managers in place first.
    quill::kestrel::set_property_managers(&documents);
    documents.create_manager(kBenchDocument, "");
    const std::string list = "root/quests/bench/quests";
    std::string names;
    for (int i = 0; i < kBenchQuests; ++i) {
        const std::string name = "quest_" + std::to_string(i);
        // Builds one list separated by semicolons, "quest_0; quest_1; ...", with no separator
        // before the first name.
        names += (i ? "; " : "") + name;
        const std::string node = list + "/" + name;
        bench_set(node, "enabled_at_start", "true");
        bench_set(node + "/conditions", "conditions", "this_quest_enabled; sub_quest_enabled_1; this_quest_status");
        // No quest is called "missing"; the names made here run from quest_0 to quest_299.
        bench_set(node + "/conditions/sub_quest_enabled_1", "name", "missing");
        // Asks for the active status while the quest's own status stays none, which is what keeps
        // it from ever activating.
        bench_set(node + "/conditions/this_quest_status", "quest_status", "quest_status_active");
    }
    bench_set(list, "quests", names);
    {
        pq::PropertiesQuestManager manager(
            boost::make_shared<BenchQuestBuilder>(),
            [](const std::string&, const std::string&, const std::string&, ActionList& out) { out.clear(); },
            boost::make_shared<BenchQuestDispatcher>(),
            [](const std::string&, const std::string&, const std::string&, ActionList&, const std::string&) {});
        manager.load("root/quests/bench", kBenchDocument);
        // Fewer quests would make an update look cheaper than it is, so a wrong count is reported
        // as an error.
        if (manager.quests().size() != kBenchQuests) state.SkipWithError("the quests were not made");
        for (auto _ : state) manager.update();
        // An activated quest would mean that the third condition had passed and the loop had timed
        // other work. Only quest_0 is looked at, as all are set up alike.
        if (manager.quest("quest_0")->status() != pq::QuestStatus::none) state.SkipWithError("a quest activated");
        state.counters["quests"] = kBenchQuests;
    }
    // The manager's block has ended by now, so the document goes only after the manager that was
    // loaded from it.
    documents.erase(kBenchDocument);
    quill::kestrel::set_property_managers(nullptr);
}
// The time reported is for one update of all 300 quests; divide by 300 for the cost of one.
BENCHMARK(BM_QuestManagerUpdate)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

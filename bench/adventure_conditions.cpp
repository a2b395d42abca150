// One frame of an adventure scene whose 100 triggers all wait: each tests a block of three
// conditions that fail (a mark not set, a global mark not set, a task not active), so every
// frame evaluates every block again from the property document.
#include <benchmark/benchmark.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <string>

#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/key_holder_scene_object.h"
#include "adventure/objects/trigger_scene_object.h"
#include "adventure/wiring.h"
#include "adventure_bench_documents.h"
#include "game_base/logic/base_game_session.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace {

namespace wt = quill::wander_trail;

// Writes the conditions and actions of 100 triggers into a property document in memory, builds a
// scene that holds them, and times that scene's update alone. A trigger's properties go in under
// the path carrying its name before the trigger itself is made. The documents are declared outside
// the block of the session, game and scene, so they outlive them, and the global pointer to them
// is cleared last.
constexpr int kBenchTriggers = 100;

void put_bench_property(const std::string& node, const std::string& name, const std::string& value) {
    quill::kestrel::KestrelPropertyHolder holder(node, "bench_cellar");
    // This call has to come first: the next line dereferences own_property(name), so the node must
    // hold a property of that name by then.
    holder.get_string(name, value);
    holder.node()->own_property(name)->set_value(value);
}

void bm_waiting_triggers_frame(benchmark::State& state) {
    quill::wander_trail::wire_adventure();
    quill::kestrel::PropertyManagers documents;
    bench_adventure::open_empty_documents(documents, "bench_cellar");
    {
        quill::kestrel_game::logic::BaseGameSession session;
        auto game = boost::make_shared<wt::WanderTrailGame>();
        session.set_game(game, true);
        auto scene = boost::make_shared<wt::WanderTrailScene>("bench_cellar");
        scene->add_object(boost::make_shared<wt::KeyHolderSceneObject>());
        for (int i = 0; i < kBenchTriggers; ++i) {
            const std::string name = "trigger_" + std::to_string(i);
            const std::string block = "root/scenes/bench_cellar/triggers/" + name + "/conditions";
            // Each name in this list is also a child node of the block: have_marks_1 has its keys
            // at conditions/have_marks_1, so an entry and its path below change together.
            put_bench_property(block, "conditions", "have_marks_1; have_global_marks_1; task_active_1");
            put_bench_property(block + "/have_marks_1", "keys", "door_open");
            put_bench_property(block + "/have_global_marks_1", "keys", "met_keeper");
            put_bench_property(block + "/task_active_1", "name", "find_keys");
            put_bench_property("root/scenes/bench_cellar/triggers/" + name + "/actions", "actions", "ring");
            scene->add_object(boost::make_shared<wt::TriggerSceneObject>(name));
        }
        game->add_object(scene);
        scene->update(0.0f);
        // The triggers share the same conditions, so trigger_0 stands for the rest. After
        // SkipWithError the loop below runs no iterations.
        if (!scene->find_trigger("trigger_0")) state.SkipWithError("a trigger fired");

        for (auto _ : state) scene->update(1.0f / 60.0f);
        state.counters["triggers"] = kBenchTriggers;
        session.detach_game();
    }
    quill::kestrel::set_property_managers(nullptr);
}
BENCHMARK(bm_waiting_triggers_frame)->Unit(benchmark::kMicrosecond);

}  // namespace

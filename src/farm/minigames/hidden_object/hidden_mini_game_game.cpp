// The hidden-object mini-game's game, scenario and scene builder.
#include "farm/minigames/hidden_object/hidden_mini_game_game.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "adventure/core/wander_trail_scene.h"
#include "farm/minigames/hidden_object/hidden_mini_game_objects.h"
#include "farm/minigames/hidden_object/hidden_mini_game_scene.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

// Supplies the farm's own classes to the hidden-object engine through overridden factory methods.
// The game makes the scenario, the scenario makes scenes by name and registers a builder under
// "hidden_objects", and that builder makes the contour task object. The game also keeps a name and
// a skipped mark, which go into its record ahead of the base game's.
QUILL_REGISTER_FACTORY(sun_vale::HiddenMiniGameGame)

namespace sun_vale {

namespace {

constexpr std::int32_t kMiniGameRecordVersion = 1;

}  // namespace

HiddenMiniGameGame::HiddenMiniGameGame() = default;

HiddenMiniGameGame::~HiddenMiniGameGame() = default;

// Before there is a current scene the answer is an empty string, so callers need no null check.
std::string HiddenMiniGameGame::scene_name() const { return current_scene() ? current_scene()->name() : std::string(); }

quill::io::OStream& HiddenMiniGameGame::save(quill::io::OStream& out) const {
    out.write_int(kMiniGameRecordVersion);
    out.write_std_string(name_);
    out.write_bool(skipped_);
    return MosaicHunt3Game::save(out);
}

// Reads in the order save writes. A failed read returns at once, so the base game's record is not
// attempted from a broken stream.
quill::io::IStream& HiddenMiniGameGame::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    if (!in.read_int(version)) return in;
    // Reset before the version is looked at: a version 0 record carries neither value, and loading
    // into a used object would otherwise keep the old ones.
    name_.clear();
    skipped_ = false;
    if (version > 0 && !(in.read_string(name_) && in.read_bool(skipped_))) return in;
    return MosaicHunt3Game::load(in);
}

HiddenMiniGameGame::ObjectPtr HiddenMiniGameGame::create_inventory_object() {
    return boost::make_shared<HiddenMiniGameInventoryGameObject>();
}

HiddenMiniGameGame::ObjectPtr HiddenMiniGameGame::create_hint_object() {
    return boost::make_shared<HiddenMiniGameHintGameObject>();
}

HiddenMiniGameGame::ObjectPtr HiddenMiniGameGame::create_tasks_object() {
    return boost::make_shared<HiddenMiniGameTaskGameObject>();
}

boost::shared_ptr<quill::wander_trail::WanderTrailGameScenario> HiddenMiniGameGame::create_scenario() {
    return boost::make_shared<HiddenMiniGameScenario>();
}

boost::shared_ptr<quill::wander_trail::WanderTrailScene> HiddenMiniGameScenario::create_scene_object(
    const std::string& name) {
    return boost::make_shared<HiddenMiniGameScene>(name);
}

// The key ties scene data to the builder; through this entry create_find_by_contour_object below
// comes into use.
void HiddenMiniGameScenario::register_builders(Builders& builders) {
    quill::wander_trail::set_scene_builder(builders, "hidden_objects",
                                           boost::make_shared<HiddenMiniGameHiddenObjectsSceneBuilder>());
}

HiddenMiniGameHiddenObjectsSceneBuilder::ObjectPtr
HiddenMiniGameHiddenObjectsSceneBuilder::create_find_by_contour_object() {
    return boost::make_shared<HiddenMiniGameNecessaryObjectsByContourSceneObject>();
}

}  // namespace sun_vale

// The hidden-object mini-game's scene with its skip timer, and its input handler.
#include "farm/minigames/hidden_object/hidden_mini_game_scene.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/minigames/hidden_object/hidden_mini_game_game.h"
#include "game_base/logic/action.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

// Feeds play time into a skip counter and turns the custom action "skip_scene" into a mark on the
// owning game. Attaching reads the level's settings into a struct shared with the updater
// callbacks and then starts listening; detaching stops it. The counter grows on update, returns to
// zero on a skip, and is saved, while the settings are not.
QUILL_REGISTER_FACTORY(sun_vale::HiddenMiniGameScene)
QUILL_REGISTER_FACTORY(sun_vale::HiddenMiniGameInputHandler)

namespace sun_vale {

namespace {

constexpr std::int32_t kMiniGameSceneRecordVersion = 0;

}  // namespace

HiddenMiniGameScene::HiddenMiniGameScene() = default;

HiddenMiniGameScene::HiddenMiniGameScene(const std::string& name) : MosaicHunt3Scene(name) {}

// Defaulted here and not in the header, where ActionConnections is only declared: destroying the
// unique_ptr needs the complete type.
HiddenMiniGameScene::~HiddenMiniGameScene() = default;

quill::io::OStream& HiddenMiniGameScene::save(quill::io::OStream& out) const {
    out.write_int(kMiniGameSceneRecordVersion);
    MosaicHunt3Scene::save(out);
    out.write_int(skip_elapsed_);
    return out;
}

// The base record sits between the version and the elapsed time, so these reads must keep this
// order.
quill::io::IStream& HiddenMiniGameScene::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    MosaicHunt3Scene::load(in);
    in.read_seconds(skip_elapsed_, "skip time");
    return in;
}

void HiddenMiniGameScene::on_update(float seconds) {
    MosaicHunt3Scene::on_update(seconds);
    // Clamped only while it grows: a smaller skip time set later leaves it as it is.
    if (settings_->skip_time > skip_elapsed_) {
        skip_elapsed_ += seconds;
        // With a skip time of 10, an elapsed 9.9 and a step of 0.25 give 10.15, which is cut to
        // 10; the outer test then fails and the counter rests there. With a skip time of 0 it
        // never starts.
        if (skip_elapsed_ > settings_->skip_time) skip_elapsed_ = settings_->skip_time;
    }
}

void HiddenMiniGameScene::on_game_attached() {
    MosaicHunt3Scene::on_game_attached();
    const auto& holder = params();
    // Without parameters the settings stay as they were and the scene does not listen for
    // "skip_scene".
    if (!holder) return;
    // The callbacks capture this shared pointer and not the scene, so one that runs after the
    // scene is gone still writes to a live struct.
    const std::shared_ptr<Settings> settings = settings_;
    settings->skip_time = holder->get_float("skip_time", 0.0f,
                                            quill::properties::make_property_value_updater<float>(
                                                [settings](float value) { settings->skip_time = value; }));
    settings->skip_button = holder->get_bool("skip_button", true,
                                             quill::properties::make_property_value_updater<bool>(
                                                 [settings](bool value) { settings->skip_button = value; }));
    settings->skip_asks = holder->get_bool(
        "skip_asks", false,
        quill::properties::make_property_value_updater<bool>([settings](bool value) { settings->skip_asks = value; }));
    namespace logic = quill::kestrel_game::logic;
    // The handler below captures a bare this, so the connections belong to the scene and are
    // dropped on detach.
    connections_ = std::make_unique<logic::ActionConnections>(&action_dispatcher());
    connections_->connect(logic::action_names::custom_action, [this](const logic::BaseAction& message) {
        const auto& action = static_cast<const logic::ActionMessage&>(message).action;
        if (action.name() != "skip_scene") return;
        // Every scene of the game hears it; the one being played takes it.
        const auto* owner = dynamic_cast<HiddenMiniGameGame*>(game());
        if (owner && owner->current_scene().get() == this) skip();
    });
}

void HiddenMiniGameScene::on_game_detached() {
    MosaicHunt3Scene::on_game_detached();
    connections_.reset();
}

// In a game of another type only the timer restarts, as there is no mark to set.
void HiddenMiniGameScene::skip() {
    reset_skip_elapsed();
    if (auto* owner = dynamic_cast<HiddenMiniGameGame*>(game())) owner->set_skipped();
}

HiddenMiniGameScene::ObjectPtr HiddenMiniGameScene::create_input_handler() {
    return boost::make_shared<HiddenMiniGameInputHandler>();
}

HiddenMiniGameInputHandler::HiddenMiniGameInputHandler() = default;

HiddenMiniGameInputHandler::~HiddenMiniGameInputHandler() = default;

// A null renderable stands for no flight, so the arguments go unused.
HiddenMiniGameInputHandler::RenderablePtr HiddenMiniGameInputHandler::create_fly_back_renderable(
    const boost::shared_ptr<Brio::Image>& /*image*/, const Point& /*start*/,
    const boost::shared_ptr<quill::wander_trail::InventoryGameObject>& /*inventory*/,
    const std::string& /*item_name*/) {
    return nullptr;
}

}  // namespace sun_vale

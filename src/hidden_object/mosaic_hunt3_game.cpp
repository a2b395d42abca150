// The hidden-object game: its objects, transitions and saved record.
#include "hidden_object/mosaic_hunt3_game.h"

#include "game_base/logic/base_input_handler.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "adventure/core/wander_trail_scene.h"
#include "adventure/core/wander_trail_scene_input_handler.h"
#include "adventure/interface/info_game_object.h"
#include "adventure/interface/show_scene_renderable.h"
#include "adventure/objects/tasks_game_object.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"
#include "hidden_object/change_scene_renderables.h"
#include "hidden_object/mosaic_hunt3_game_scenario.h"
#include "hidden_object/mosaic_hunt3_hint_game_object.h"
#include "hidden_object/mosaic_hunt3_inventory_game_object.h"
#include "kestrel/graphics/app_view.h"
#include "kestrel/properties/property_managers.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

// Extends the adventure game with hidden-object objects, scene transitions and a saved interface
// balance. A change of scene has two halves: create_change_scene_renderable covers the old scene
// and create_show_scene_renderable reveals the next, both choosing by the text of
// change_scene_effect(). The "fade" and "zoom" reveals work from pictures taken through a function
// that the game screen publishes in the shared views. Save and load must keep the same order of
// fields.
QUILL_REGISTER_FACTORY(quill::kestrel_game::mosaic_hunt_3::MosaicHunt3Game)

namespace quill::kestrel_game::mosaic_hunt_3 {

namespace {

constexpr std::int32_t kGameRecordVersion = 1;

// Null while no snapshot function is published; the callers pass that null on to the reveal they
// build.
boost::shared_ptr<Brio::Image> screen_snapshot() {
    const wander_trail::WanderTrailGameViews& views = wander_trail::wander_trail_game_views();
    return views.snapshot ? views.snapshot() : nullptr;
}

}  // namespace

MosaicHunt3Game::MosaicHunt3Game() : params_("root/common/params", kestrel::kCommonPropertyManagerId) {
    // The field gets its value from the call, with 1.0 as the default. The updater holds the
    // field's address, so the field has to outlive params_.
    ambients_fade_time_ = params_.get_float("changing_scene_ambients_fade_out_time", 1.0f,
                                            properties::make_value_updater(&ambients_fade_time_));
}

MosaicHunt3Game::~MosaicHunt3Game() = default;

io::OStream& MosaicHunt3Game::save(io::OStream& out) const {
    // Goes ahead of the base record because load needs it to decide whether a balance follows that
    // record.
    out.write_int(kGameRecordVersion);
    WanderTrailGame::save(out);
    out.write_int(interface_balance_);
    return out;
}

io::IStream& MosaicHunt3Game::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    WanderTrailGame::load(in);
    // Reset before the read, so a version 0 record or a stream that has already failed leaves 0
    // and not the balance of the game played before.
    interface_balance_ = 0;
    if (in && version > 0) in.read_int(interface_balance_);
    return in;
}

void MosaicHunt3Game::create_game_objects() {
    WanderTrailGame::create_game_objects();
    // The creator is virtual and may return null in a derived class; nothing is added then.
    if (ObjectPtr info = create_info_object()) add_object(info);
}

void MosaicHunt3Game::remove_game_objects() {
    WanderTrailGame::remove_game_objects();
    for (const ObjectPtr& object : objects())
        if (dynamic_cast<wander_trail::InfoGameObject*>(object.get())) {
            // Removal can change the list the loop runs over, so the loop must end here. One info
            // object is removed per call, which matches the one that create_game_objects adds.
            remove_object(object.get());
            break;
        }
}

MosaicHunt3Game::ObjectPtr MosaicHunt3Game::create_inventory_object() {
    return boost::make_shared<MosaicHunt3InventoryGameObject>();
}

MosaicHunt3Game::ObjectPtr MosaicHunt3Game::create_hint_object() {
    return boost::make_shared<MosaicHunt3HintGameObject>();
}

MosaicHunt3Game::ObjectPtr MosaicHunt3Game::create_tasks_object() {
    return boost::make_shared<wander_trail::TasksGameObject>();
}

MosaicHunt3Game::ObjectPtr MosaicHunt3Game::create_info_object() {
    return boost::make_shared<wander_trail::InfoGameObject>();
}

boost::shared_ptr<wander_trail::WanderTrailGameScenario> MosaicHunt3Game::create_scenario() {
    return boost::make_shared<MosaicHunt3GameScenario>();
}

MosaicHunt3Game::ChangeRenderablePtr MosaicHunt3Game::create_change_scene_renderable(const ScenePtr& /*current*/,
                                                                                     const ScenePtr& /*next*/,
                                                                                     std::int32_t& /*layer*/,
                                                                                     std::int32_t& /*order*/) {
    // Layer and order stay as the caller set them. Effects other than "default" return null here,
    // "fade" and "zoom" included, since those two do all their work in the reveal of the next
    // scene.
    if (change_scene_effect() == "default") return boost::make_shared<FadeOutCurrentSceneRenderable>(kFadeTime);
    return nullptr;
}

MosaicHunt3Game::ChangeRenderablePtr MosaicHunt3Game::create_show_scene_renderable(const ScenePtr& current,
                                                                                   const ScenePtr& /*next*/) {
    const std::string& effect = change_scene_effect();
    if (effect == "default") return boost::make_shared<FadeInCurrentSceneRenderable>(kFadeTime);
    if (effect == "fade") {
        auto renderable = boost::make_shared<wander_trail::ShowSceneRenderable>(screen_snapshot(), this,
                                                                                kSnapshotFadeTime, kBlackFadeTime);
        renderable->set_position(kestrel::view_offset());
        return renderable;
    }
    if (effect == "zoom") {
        // Each message is handled before the next snapshot, so A is the scene without the
        // interface and B the interface alone.
        send_control_layer(1, false);
        const boost::shared_ptr<Brio::Image> scene_picture = screen_snapshot();
        send_control_layer(1, true);
        // Layer 1 is back on by now, so the second picture holds it without layers 0 and 2. If it
        // were still hidden, all three would be missing from that picture.
        send_control_layer(0, false);
        send_control_layer(2, false);
        const boost::shared_ptr<Brio::Image> interface_picture = screen_snapshot();
        // Each hide above is matched by a show, so all three layers have been told to show by the
        // time the reveal is made, whatever their state was before the call.
        send_control_layer(0, true);
        send_control_layer(2, true);
        // The zoom centres on the input handler's position in the current scene. Without a scene,
        // or with a handler of another type, the focus stays at (0, 0).
        math::Point2<float> focus(0, 0);
        if (current)
            if (auto* handler = dynamic_cast<logic::BaseInputHandler*>(current->input_handler().get()))
                focus = math::Point2<float>(static_cast<float>(handler->position().x),
                                            static_cast<float>(handler->position().y));
        return boost::make_shared<wander_trail::ShowSceneZoomInRenderable>(this, scene_picture, interface_picture,
                                                                           focus, kZoomWidth, kZoomTime, kZoomFadeTime);
    }
    return nullptr;
}

// The action carries the flag as 1 or 0. The zoom reveal takes a picture straight after these
// calls, so a dispatch that merely queued the action would put the wrong layers in its pictures.
void MosaicHunt3Game::send_control_layer(std::int32_t layer, bool shown) {
    action_dispatcher().dispatch(
        logic::ControlLayerAction(logic::action_names::show_control_layer, layer, shown ? 1 : 0));
}

}  // namespace quill::kestrel_game::mosaic_hunt_3

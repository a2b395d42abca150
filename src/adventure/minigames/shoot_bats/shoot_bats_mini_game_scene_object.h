// The shoot-bats mini-game: named find-by-name objects of the scene, each drawn by a 3D
// animation, become a shooting gallery. While it runs it is the scene's only input handler: a
// press shoots the topmost bat under the cursor, whose picture flies to its name in the
// find-by-name panel; when the flight ends the bat is taken from the task list. With no bat left
// and nothing in flight it leaves the scene and gives the scene its own input handler back.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "adventure/objects/hint_renderables.h"
#include "game_base/logic/base_input_handler.h"
#include "quill/insertion_ordered.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace quill::wander_trail {

class Animation3dSceneObjectRenderable;
class ItemByNameSceneObject;
class TakeableSceneObject;
class TrackedRenderables;

class ShootBatsMiniGameSceneObject : public kestrel_game::logic::BaseInputHandler {
public:
    using BatPtr = boost::shared_ptr<ItemByNameSceneObject>;
    using HandlerPtr = boost::shared_ptr<kestrel_game::logic::BaseInputHandler>;

    ShootBatsMiniGameSceneObject();
    explicit ShootBatsMiniGameSceneObject(const std::string& name);
    ~ShootBatsMiniGameSceneObject() override;

    // A 4-byte version 0, the name, the scene's input handler (a shared reference, may be
    // empty), the bats' names and the takes in flight (shared references with their take-at-once
    // flags). Flights are not kept: reading marks every take to run at the first update.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // Takes the scene's input handler out, reads "bats" and shows them.
    void on_added_to_scene() override;
    // Puts the scene's input handler back.
    void on_removed_from_scene() override;
    void on_game_attached() override;
    // Flights still running end here, so their takes are sent now.
    void on_game_detached() override;
    void on_update(float seconds) override;

    void on_mouse_move(bool /*handled*/) override {}
    // Shoots the topmost bat under the cursor unless a control already had the press.
    void on_lb_down(bool handled) override;
    void on_lb_up(bool /*handled*/) override {}

    // The hint button while the game runs: a ring that follows the bat; answers the charge.
    float hint_requested(const boost::shared_ptr<kestrel_game::logic::BaseObject>& target);

    const std::string& name() const { return name_; }
    const std::set<std::string>& bats() const { return bats_; }
    const InsertionOrderedMap<BatPtr, bool>& pending_takes() const { return pending_takes_; }
    const HandlerPtr& scene_input_handler() const { return scene_input_handler_; }
    // "root/scenes/<scene>/mini_games/<name>"; empty outside a scene.
    std::string property_path() const;

private:
    void on_flight_finished(const boost::weak_ptr<ItemByNameSceneObject>& bat);
    void send_take(const ItemByNameSceneObject& bat);
    void install_hint_handler(bool install);

    std::string name_;
    // In the order the bats were shot: saved so, and taken so after a load.
    InsertionOrderedMap<BatPtr, bool> pending_takes_;
    HandlerPtr scene_input_handler_;
    std::set<std::string> bats_;
    std::shared_ptr<kestrel::KestrelPropertyHolder> holder_;
    std::unique_ptr<TrackedRenderables> renderables_;
};

// A hint ring over a bat that follows the centre of its moving animation; without a 3D
// animation to follow it removes itself at once.
class BatsHintRenderable : public RenderableSceneObjectHintRenderable {
public:
    explicit BatsHintRenderable(const boost::weak_ptr<TakeableSceneObject>& object);
    ~BatsHintRenderable() override;

    const boost::shared_ptr<Animation3dSceneObjectRenderable>& animation_renderable() const {
        return animation_renderable_;
    }

protected:
    void on_update(float seconds) override;

private:
    void follow();

    boost::shared_ptr<Animation3dSceneObjectRenderable> animation_renderable_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::ShootBatsMiniGameSceneObject,
                "class quill::wander_trail::ShootBatsMiniGameSceneObject")

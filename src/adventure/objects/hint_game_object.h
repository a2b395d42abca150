// The adventure's hint: the charge a hint costs and the recharge over time, the search for what
// to point at when the player asks (the object, the container holding it, the inventory slot, or
// the scene's own hint actions), the pointers it put on the screen and its indicator control.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game_base/logic/base_game_object.h"

namespace quill::kestrel {
class Control;
class KestrelPropertyHolder;
}  // namespace quill::kestrel

namespace quill::kestrel_game {
class BaseRenderable;
}

namespace quill::kestrel_game::logic {
class Action;
class ActionConnections;
struct BaseAction;
}  // namespace quill::kestrel_game::logic

namespace quill::wander_trail {

class BaseHintRenderable;
class ContainerSceneObject;
class InventorySlotGameObject;
class RenderableSceneObject;
class TrackedRenderables;
class WanderTrailScene;

class HintGameObject : public kestrel_game::logic::BaseGameObject {
public:
    using ControlPtr = std::shared_ptr<kestrel::Control>;
    using RenderablePtr = boost::shared_ptr<kestrel_game::BaseRenderable>;
    using SceneObjectPtr = boost::shared_ptr<RenderableSceneObject>;
    // Replaces the default search; answers the charge the hint costs.
    using HintHandler = std::function<float(const boost::shared_ptr<kestrel_game::logic::BaseObject>&)>;
    // The interface's maker of the indicator, which the adventure's wiring sets (the model cannot
    // include it).
    using ControlMaker = std::function<ControlPtr(HintGameObject&)>;

    // Reads "charge_time", "direct_hint_price" and "indirect_hint_price" of the indicator's node.
    HintGameObject();
    ~HintGameObject() override;

    // A 4-byte version 0, then the charge; nothing else is saved.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_update(float seconds) override;
    void on_game_attached() override;
    void on_game_detached() override;

    virtual ControlPtr create_control();
    virtual RenderablePtr create_inventory_hint_renderable(const boost::shared_ptr<InventorySlotGameObject>& item);
    virtual RenderablePtr create_object_hint_renderable(const SceneObjectPtr& object);

    // 1 is full; a hint asks for a full charge.
    float charge() const { return charge_; }
    void set_charge(float charge) { charge_ = charge; }
    // Clamped to 0 to 1.
    void add_charge(float delta);
    float direct_hint_price() const { return direct_hint_price_; }
    float indirect_hint_price() const { return indirect_hint_price_; }
    float charge_time() const { return charge_time_; }
    const ControlPtr& control() const { return control_; }
    kestrel::KestrelPropertyHolder& property_holder() { return *holder_; }
    // An empty function brings back the default search.
    void set_hint_handler(HintHandler handler) { handler_ = std::move(handler); }
    // Whether a mini-game answers the hint button now, and its answer: the charge to spend, 0
    // when it showed nothing.
    bool has_hint_handler() const { return static_cast<bool>(handler_); }
    float run_hint_handler() { return handler_ ? handler_(nullptr) : 0.0f; }
    void set_silent_recharge(bool silent) { silent_recharge_ = silent; }
    bool hint_sound_pending() const { return sound_pending_; }

    // Shows a pointer; one on an inventory slot holds the inventory panel open while it lives.
    void add_hint_renderable(const RenderablePtr& renderable, std::int32_t layer, bool on_inventory, bool play_sound);
    // Pointers that end together: when one fades or goes, the others fade.
    void add_hint_group(const std::vector<RenderablePtr>& renderables, std::int32_t layer, bool play_sound);
    // Every pointer fades out; the groups are forgotten.
    void fast_remove_hints();
    void on_action(const kestrel_game::logic::BaseAction& message);

    // What is on the screen, for the tests and the designer.
    std::vector<RenderablePtr> hint_renderables() const;
    std::size_t container_hints_count() const { return container_hints_.size(); }
    std::size_t hint_groups_count() const { return groups_.size(); }
    std::size_t inventory_hints_count() const { return inventory_hints_.size(); }

    static void set_control_maker(ControlMaker maker);

protected:
    // The default search for the object the player asked about.
    void hint_for_object(const SceneObjectPtr& object);
    void hint_on_object(const SceneObjectPtr& target);
    void hint_on_container(const SceneObjectPtr& item, const boost::shared_ptr<ContainerSceneObject>& container);
    void run_inventory_hint_actions(const SceneObjectPtr& item);
    void hint_objects(const std::string& names, bool infinite);

private:
    void attach_new_control();
    void run_custom_action(const kestrel_game::logic::Action& action);
    void remove_all_at_once();
    // True (and the "item in other scene" text shown) when a visible container fader lies above
    // the deep level; any level when `level_test` is false.
    bool under_fader(WanderTrailScene& scene, std::int32_t deep_level, bool level_test);
    void clamp_charge();
    WanderTrailScene* current_game_scene() const;

    float charge_ = 1.0f;
    HintHandler handler_;
    bool silent_recharge_ = false;
    ControlPtr control_;
    std::unique_ptr<TrackedRenderables> renderables_;
    std::unique_ptr<kestrel_game::logic::ActionConnections> connections_;
    std::map<RenderablePtr, SceneObjectPtr> container_hints_;
    std::list<std::vector<RenderablePtr>> groups_;
    std::list<RenderablePtr> inventory_hints_;
    float charge_time_ = 0;
    float direct_hint_price_ = 1.0f;
    float indirect_hint_price_ = 0.33f;
    bool sound_pending_ = false;
    std::unique_ptr<kestrel::KestrelPropertyHolder> holder_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::HintGameObject, "class quill::wander_trail::HintGameObject")

// The scene object through which a scene hosts a mini-game played on a GUI control: its settings
// and four action lists, the control's fades in and out, and the flags the control sets through
// its callback (leave, complete, ready) that the scene's bookkeeping reads.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <string>

#include "adventure/objects/close_up.h"
#include "adventure/objects/wt_scene_object.h"
#include "game_base/logic/action.h"
#include "kestrel/gui/controls/control.h"
#include "quill/math/point2.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace quill::kestrel_game {
class BaseRenderable;
}

namespace quill::wander_trail {

class InventoryItemGameObject;

class BaseMiniGameSceneObject : public WTSceneObject, public CloseUp {
public:
    using Actions = kestrel_game::logic::ActionList;
    using HolderPtr = std::shared_ptr<kestrel::KestrelPropertyHolder>;
    using RenderablePtr = boost::shared_ptr<kestrel_game::BaseRenderable>;
    using ItemPtr = boost::shared_ptr<InventoryItemGameObject>;

    // Gives a renderable a place among the screen's controls. It takes every event, so nothing
    // below a fade receives input while it is on the screen.
    class ControlRenderable : public kestrel::Control {
    public:
        explicit ControlRenderable(const RenderablePtr& renderable);
        ~ControlRenderable() override;
        kestrel::VotingResult consumes_event(const kestrel::events::Event& event) override;
        kestrel::HandlingResult on_event(const kestrel::events::Event& event) override;
        void on_update(float seconds) override;
        void on_draw(Brio::Graphics& g) override;
        // The renderable has removed itself.
        bool is_finished() const;
        const RenderablePtr& renderable() const { return renderable_; }

    private:
        RenderablePtr renderable_;
    };

    BaseMiniGameSceneObject();
    explicit BaseMiniGameSceneObject(const std::string& name);
    ~BaseMiniGameSceneObject() override;

    // A 4-byte version 4, the base record, the name, then leave, complete, ready and shown_once.
    // Older versions read what they had: the base record from 2, leave and complete from 1,
    // ready from 3, shown_once from 4.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // Starts the fade-out on the update after complete or leave was set, once no fade runs.
    void on_update(float seconds) override;
    // Binds the settings and action lists; derived classes make their control after it.
    void on_game_attached() override;
    // Drops the fade, the holders and the control reference; derived classes drop the control.
    void on_game_detached() override;

    // An item in hand used on the mini-game at the cursor; true releases the item (it flies back).
    virtual bool use_item(const ItemPtr& item, const math::Point2<int>& cursor);
    // The player clicked while the mini-game is not ready: runs the not_ready actions.
    virtual void on_not_ready();
    // The fade-out shown in place of the leaving control; empty leaves without one.
    virtual RenderablePtr create_leave_renderable(kestrel::Control& control);

    void show_control();

    const std::string& name() const { return name_; }
    bool is_leaving() const { return leave_; }
    void set_leave(bool leave) { leave_ = leave; }
    bool is_completed() const { return complete_; }
    void set_complete(bool complete) { complete_ = complete; }
    // Playable; the scene runs the skip timer only while it is set.
    bool is_ready() const { return ready_; }
    void set_ready(bool ready) { ready_ = ready; }
    bool shown_once() const { return shown_once_; }
    float time_to_skip() const { return time_to_skip_; }
    void set_time_to_skip(float seconds) { time_to_skip_ = seconds; }
    const std::string& attached_mini_game_type() const { return attached_type_; }
    const std::string& attached_mini_game_name() const { return attached_name_; }
    void set_attached_mini_game(const std::string& type, const std::string& name) {
        attached_type_ = type;
        attached_name_ = name;
    }
    const std::string& overed_objects() const { return overed_objects_; }
    const Actions& on_complete_actions() const { return on_complete_; }
    const Actions& on_begin_leave_actions() const { return on_begin_leave_; }
    const Actions& on_leave_actions() const { return on_leave_; }
    const Actions& not_ready_actions() const { return not_ready_; }
    void set_on_complete_actions(const Actions& actions) { on_complete_ = actions; }
    void set_on_leave_actions(const Actions& actions) { on_leave_ = actions; }
    // A fade is shown in place of the control; the scene waits for it before it ends the game.
    bool has_transition() const { return transition_ != nullptr; }
    const std::shared_ptr<ControlRenderable>& transition() const { return transition_; }
    std::shared_ptr<kestrel::Control> control() const { return control_.lock(); }
    // The scene's current mini-game while its control plays, neither leaving nor complete.
    bool is_open_close_up() const override;
    // Leaves it, as a press on its exit rectangle does.
    void close_close_up() override { set_leave(true); }
    // The exit rectangle of its node (the common one beneath); empty without its cursor.
    math::Box2<int> close_up_strip() const override;
    kestrel_game::logic::ActionList close_up_completion_actions() const override { return on_complete_; }
    // The object's own holder: "root/scenes/<scene>/mini_games/<name>" over the common node.
    const HolderPtr& property_holder() const { return holder_; }
    // "root/scenes/<scene>/mini_games/<name>"; empty outside a scene.
    std::string property_path() const;

    void reload_on_complete_actions(const std::string& text);
    void reload_on_begin_leave_actions(const std::string& text);
    void reload_on_leave_actions(const std::string& text);
    void reload_not_ready_actions(const std::string& text);

protected:
    // Puts the control on the screen: faded in the first time it shows as the current mini-game,
    // at once otherwise.
    void attach_control(const std::weak_ptr<kestrel::Control>& control);
    // Runs the list in the owning adventure scene; nothing outside one.
    void run_actions(const Actions& actions);
    // The tail of a successful use_item: the item leaves the inventory and the actions at
    // "<property_path>/<list>/<item>" run in the owning scene.
    void take_placed_item(const std::string& list, const std::string& item);

private:
    void reload(const std::string& suffix, const std::string& text, Actions& out);
    void attach_transition(const RenderablePtr& renderable, const kestrel::Control& control, std::int32_t order);

    std::string name_;
    bool leave_ = false;
    bool complete_ = false;
    bool ready_ = true;
    float time_to_skip_ = 120;
    std::string attached_type_;
    std::string attached_name_;
    bool shown_once_ = false;
    std::string overed_objects_;
    Actions on_complete_;
    Actions on_begin_leave_;
    Actions on_leave_;
    Actions not_ready_;
    std::weak_ptr<kestrel::Control> control_;
    std::shared_ptr<ControlRenderable> transition_;
    HolderPtr holder_;
    HolderPtr on_complete_holder_;
    HolderPtr on_begin_leave_holder_;
    HolderPtr on_leave_holder_;
    HolderPtr not_ready_holder_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::BaseMiniGameSceneObject, "class quill::wander_trail::BaseMiniGameSceneObject")

// The miss-click penalty and its fog.
#include "adventure/tasks/click_penalty_scene_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "adventure/core/scene_paths.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/core/wander_trail_scene_input_handler.h"
#include "adventure/objects/game_difficult_rules.h"
#include "adventure/objects/item_by_contour_scene_object.h"
#include "adventure/objects/item_by_name_scene_object.h"
#include "adventure/objects/item_by_type_scene_object.h"
#include "adventure/objects/items_by_type.h"
#include "adventure/objects/object_in_hand_scene_object.h"
#include "adventure/tasks/necessary_objects_by_contour_scene_object.h"
#include "adventure/tasks/necessary_objects_by_name_scene_object.h"
#include "adventure/tasks/necessary_objects_by_type_scene_object.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/render/base_renderable.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/profile/profiler.h"
#include "quill/properties/property_value_updater.h"

// Counts left presses that hit nothing useful and, at a configured limit, locks the scene's input
// while a fog animation plays. Presses reach lb_down_action through the dispatcher connected in
// on_game_attached, while on_update lets the count decay and notices that the fog has finished.
// start_penalty and end_penalty form a pair: the first locks the input handler and the second
// unlocks it. A set penalty_ marks a running penalty, and look_up_scene_objects leaves the handler
// alone for as long as it is set.
QUILL_REGISTER_FACTORY(quill::wander_trail::ClickPenaltySceneObject)

namespace quill::wander_trail {

namespace names = kestrel_game::logic::action_names;

namespace {

// The fog over the scene, with the cursor's vanishing at the pointer; removes itself when the
// fog has played, or at once without one.
class ClickPenaltyRenderable : public kestrel_game::BaseRenderable {
public:
    explicit ClickPenaltyRenderable(WanderTrailSceneInputHandler& handler) {
        const auto* scene = dynamic_cast<const WanderTrailScene*>(handler.scene());
        const auto resources = scene ? scene->game_resources() : nullptr;
        const auto fog = resources ? resources->animation(screen_node_path("game/click_penalty_overed_fog")) : nullptr;
        // start_penalty tests is_removed() right after construction, so removing here is how a
        // missing scene, resource set or fog animation cancels the penalty before any input is
        // locked.
        if (!fog) {
            remove();
            return;
        }
        fog_ = boost::make_shared<kestrel::a3d::AnimationRender>();
        fog_->set_animation(fog);
        // The cursor animation is optional and is placed once, at the pointer's position when the
        // penalty begins.
        if (const auto cursor = resources->animation("game/click_penalty_cursor_dissapear")) {
            cursor_ = boost::make_shared<kestrel::a3d::AnimationRender>();
            cursor_->set_animation(cursor);
            cursor_->set_position(static_cast<float>(handler.position().x), static_cast<float>(handler.position().y));
        }
    }

protected:
    void on_update(float seconds) override {
        if (!fog_) {
            remove();
            return;
        }
        fog_->update(seconds);
        // The fog's length alone decides when the penalty ends: a longer cursor animation is cut
        // off with it, a shorter one is dropped below while the fog plays on.
        if (fog_->time() >= fog_->play_time()) {
            remove();
            return;
        }
        if (!cursor_) return;
        cursor_->update(seconds);
        if (cursor_->time() >= cursor_->play_time()) cursor_.reset();
    }

    void on_draw(Brio::Graphics& g) override {
        if (fog_) fog_->render(g);
        if (cursor_) cursor_->render(g);
    }

private:
    boost::shared_ptr<kestrel::a3d::AnimationRender> fog_;
    boost::shared_ptr<kestrel::a3d::AnimationRender> cursor_;
};

// A linear walk in index order with one cast per object, so classes derived from T match too and
// the lowest index wins.
template <class T>
boost::shared_ptr<T> penalty_first_object_of(const kestrel_game::logic::BaseScene& scene) {
    for (std::int32_t i = 0; i < scene.object_count(); ++i)
        if (auto object = boost::dynamic_pointer_cast<T>(scene.object_at(i))) return object;
    return nullptr;
}

}  // namespace

// Defined here because the header only forward-declares ActionConnections, which the unique_ptr
// member needs complete to delete.
ClickPenaltySceneObject::ClickPenaltySceneObject() = default;
ClickPenaltySceneObject::~ClickPenaltySceneObject() = default;

io::OStream& ClickPenaltySceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    return WTSceneObject::save(out);
}

io::IStream& ClickPenaltySceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    // The value is not evaluated, but it has to be read so that the base record starts at the
    // right place in the stream.
    in.read_int(version);
    return WTSceneObject::load(in);
}

void ClickPenaltySceneObject::dispatch(const kestrel_game::logic::BaseAction& message) const {
    const WanderTrailScene* scene = wander_trail_scene();
    if (kestrel_game::logic::ActionDispatcher* dispatcher = scene ? scene->find_action_dispatcher() : nullptr)
        dispatcher->dispatch(message);
}

void ClickPenaltySceneObject::on_game_attached() {
    ProfileScope profile("ClickPenaltySceneObject::on_game_attached()");
    WTSceneObject::on_game_attached();
    miss_clicks_ = 0;
    const auto* scene = owner_scene();
    std::string path = "root/common/click_penalty";
    // The path is final only after this call, so the holder must be created after it.
    game_apply_difficulty_suffix(scene ? scene->game() : nullptr, path);
    holder_ = std::make_shared<kestrel::KestrelPropertyHolder>(path, kestrel::kCommonPropertyManagerId);
    holder_->get_int("max_miss_clicks", 5, properties::make_value_updater(&max_miss_clicks_));
    holder_->get_float("dec_miss_click_time", 5.0f, properties::make_value_updater(&dec_miss_click_time_));
    look_up_scene_objects();
    const WanderTrailScene* adventure_scene = wander_trail_scene();
    if (kestrel_game::logic::ActionDispatcher* dispatcher =
            adventure_scene ? adventure_scene->find_action_dispatcher() : nullptr) {
        connections_ = std::make_unique<kestrel_game::logic::ActionConnections>(dispatcher);
        // The handler captures this, so the connections must not outlive the object;
        // on_game_detached resets them.
        const auto handler = [this](const kestrel_game::logic::BaseAction& message) { on_action(message); };
        for (const auto* id : {&names::lb_down, &names::custom_action}) connections_->connect(*id, handler);
    }
}

void ClickPenaltySceneObject::look_up_scene_objects() {
    // The camera search takes the input handler and the find tasks out of the scene while it runs,
    // and a game loaded during it attaches this object without them: taken again at every use.
    const auto* scene = owner_scene();
    if (!scene) return;
    // Each lookup overwrites the last result, so a task that has left the scene since then is
    // forgotten rather than asked.
    by_name_task_ = penalty_first_object_of<NecessaryObjectsByNameSceneObject>(*scene);
    by_type_task_ = penalty_first_object_of<NecessaryObjectsByTypeSceneObject>(*scene);
    by_contour_task_ = penalty_first_object_of<NecessaryObjectsByContourSceneObject>(*scene);
    // A running penalty gives the input back to the handler it blocked.
    if (!penalty_) input_handler_ = penalty_first_object_of<WanderTrailSceneInputHandler>(*scene);
}

void ClickPenaltySceneObject::on_game_detached() {
    WTSceneObject::on_game_detached();
    connections_.reset();
    input_handler_.reset();
    by_name_task_.reset();
    by_type_task_.reset();
    by_contour_task_.reset();
    holder_.reset();
}

void ClickPenaltySceneObject::on_action(const kestrel_game::logic::BaseAction& message) {
    // The id alone decides which type the message is cast to, without a check at run time; an id
    // newly connected in on_game_attached needs a branch with its matching message type here.
    if (message.id == names::lb_down) {
        lb_down_action(message);
    } else if (message.id == names::custom_action) {
        const auto& action = static_cast<const kestrel_game::logic::ActionMessage&>(message).action;
        if (action.name() != "change_scene" || !penalty_) return;
        // Leaving the scene ends a running penalty at once instead of at the next update. penalty_
        // is reset here, so on_update does not end the same penalty a second time.
        penalty_->remove();
        penalty_.reset();
        end_penalty();
    }
}

void ClickPenaltySceneObject::lb_down_action(const kestrel_game::logic::BaseAction& message) {
    ProfileScope profile("ClickPenaltySceneObject::lb_down_action");
    const auto& object = static_cast<const kestrel_game::logic::ObjectAction&>(message).object;
    look_up_scene_objects();
    // Every press, hit or miss, restarts the quiet period: with 5 seconds, presses 4 seconds apart
    // never let the timer lower the count.
    decay_timer_ = dec_miss_click_time_;
    bool miss = true;
    const auto handler = input_handler_.lock();
    if (handler)
        if (WanderTrailScene* scene = wander_trail_scene())
            if (!scene->exit_rects().exit_rect_inside(handler->position()).empty()) miss = false;
    // An empty object skips this block and leaves miss as it is, so a press on bare background
    // counts unless it is on an exit.
    if (miss && object) {
        const auto* scene_object = dynamic_cast<const kestrel_game::logic::BaseSceneObject*>(object.get());
        if (const auto* in_hand = dynamic_cast<const ObjectInHandSceneObject*>(object.get())) {
            // For an object in hand only its own conditions decide; the find tasks are not
            // consulted.
            miss = !in_hand->scene_object_conditions_hold();
        } else {
            // Being a findable item is not enough: it must be on its task's list now, so pressing
            // an item that is not asked for counts as a miss.
            if (const auto task = by_name_task_.lock(); miss && task &&
                                                        dynamic_cast<const ItemByNameSceneObject*>(object.get()) &&
                                                        task->find_entry_for(scene_object))
                miss = false;
            if (const auto task = by_contour_task_.lock();
                miss && task && dynamic_cast<const ItemByContourSceneObject*>(object.get()) &&
                task->find_entry(scene_object))
                miss = false;
            // Items by type are matched through their type's name rather than as single objects,
            // so each item of a wanted type is a hit.
            if (const auto* by_type = dynamic_cast<const ItemByTypeSceneObject*>(object.get()))
                if (const auto task = by_type_task_.lock(); miss && task && task->find_task_type(by_type->type_name()))
                    miss = false;
        }
    }
    if (miss) {
        ++miss_clicks_;
        // With a limit of 5, four misses give 4, a hit brings it to 3, and two more misses reach
        // 5: the count returns to 0 and the penalty starts. The count is cleared even when
        // start_penalty finds no handler or no fog.
        if (miss_clicks_ >= max_miss_clicks_) {
            miss_clicks_ = 0;
            start_penalty();
        }
    } else if (miss_clicks_ > 0) {
        --miss_clicks_;
    }
}

void ClickPenaltySceneObject::on_update(float seconds) {
    WTSceneObject::on_update(seconds);
    if (miss_clicks_ > 0) {
        decay_timer_ -= seconds;
        // One miss is forgiven per quiet period: a count of 3 with 5 seconds needs about 15
        // seconds to empty. The timer is set anew rather than carried over, so one very long frame
        // still removes only one miss.
        if (decay_timer_ <= 0) {
            decay_timer_ = dec_miss_click_time_;
            --miss_clicks_;
        }
    }
    // The fog removes itself when it has played; this check is how its end is noticed and the
    // input given back.
    if (penalty_ && penalty_->is_removed()) {
        penalty_.reset();
        end_penalty();
    }
}

void ClickPenaltySceneObject::start_penalty() {
    look_up_scene_objects();
    const auto handler = input_handler_.lock();
    // A running penalty is neither restarted nor stacked, so one lock is matched by one unlock.
    if (!handler || penalty_) return;
    auto fog = boost::make_shared<ClickPenaltyRenderable>(*handler);
    // Without its fog there is no penalty.
    if (fog->is_removed()) return;
    penalty_ = fog;
    // The lock comes after every early return, so a start that is given up leaves input and cursor
    // untouched.
    handler->change_input_lock(false, false);
    dispatch(kestrel_game::logic::SetCursorAction("none"));
    dispatch(kestrel_game::logic::AddRenderableAction(penalty_, 2, 0));
}

void ClickPenaltySceneObject::end_penalty() {
    const auto handler = input_handler_.lock();
    if (!handler) return;
    // Both callers reset penalty_ without a new lookup in between, so input_handler_ still refers
    // to the handler that start_penalty locked.
    handler->change_input_lock(true, false);
    dispatch(kestrel_game::logic::SetCursorAction(kestrel_game::logic::shared_names::normal_cursor));
}

}  // namespace quill::wander_trail

// The tutorial's item-in-task reminder: its waits and its balloon.
#include "adventure/objects/tutorial_item_in_task_hint.h"

#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/find_task_scene_object.h"
#include "adventure/objects/hint_game_object.h"
#include "adventure/objects/item_by_name_scene_object.h"
#include "adventure/objects/item_by_type_scene_object.h"
#include "game_base/logic/base_game.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/render/image_renderable.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/properties/property_value_updater.h"

namespace quill::wander_trail {

namespace {

// Counts down while no listed object is clicked, then shows a balloon, for as long as shows are
// left. update drives everything: it runs either the wait or the shown balloon, and whether
// renderable_ is set decides which. Clicks and hint requests meet in restart_wait, which refills
// the countdown and asks the balloon to leave; a later update then takes it down.
boost::shared_ptr<HintGameObject> session_hint(kestrel_game::logic::BaseGameSession* session) {
    kestrel_game::logic::BaseGame* game = session ? session->game().get() : nullptr;
    return game ? find_hint_game_object(*game) : nullptr;
}

}  // namespace

TutorialItemInTaskHint::TutorialItemInTaskHint(kestrel_game::logic::BaseGameSession* session, const std::string& node)
    : session_(session), balloon_(session, node, [this](kestrel::KestrelPropertyHolder& holder) {
          // time_to_hint_ is declared before balloon_, so its default is already in place when
          // this callback writes to it.
          holder.get_float("time_to_hint", 20.0f, properties::make_value_updater(&time_to_hint_));
      }) {
    // Later edits of the time count from the next refill of countdown_; a wait already running
    // keeps its old length.
    countdown_ = time_to_hint_;
}

TutorialItemInTaskHint::~TutorialItemInTaskHint() { hide(); }

void TutorialItemInTaskHint::hide() {
    if (!renderable_) return;
    renderable_->remove();
    renderable_.reset();
}

// The refilled countdown stands still while the balloon fades, because update runs it only with no
// renderable: with 20 seconds set, the next show is at least 20 seconds after the balloon has
// gone.
void TutorialItemInTaskHint::restart_wait() {
    balloon_.end_soon();
    countdown_ = time_to_hint_;
}

void TutorialItemInTaskHint::update(float seconds) {
    if (renderable_) {
        if (!balloon_.live(renderable_, seconds)) hide();
    } else if (shows_left_ > 0) {
        countdown_ -= seconds;
        if (countdown_ <= 0) {
            const auto hint = session_hint(session_);
            // The charge must equal 1 exactly; without a hint object the show goes ahead at once.
            if (hint && hint->charge() != 1.0f) {
                // The tooltip waits for a full hint charge.
                countdown_ = 0;
            } else {
                --shows_left_;
                countdown_ = time_to_hint_;
                show();
            }
        }
    }
    balloon_.update(seconds);
}

void TutorialItemInTaskHint::show() {
    if (!balloon_.has_picture()) return;
    hide();
    renderable_ = balloon_.show();
}

void TutorialItemInTaskHint::on_object_clicked(const boost::shared_ptr<kestrel_game::logic::BaseSceneObject>& object) {
    if (boost::dynamic_pointer_cast<ItemByTypeSceneObject>(object)) {
        restart_wait();
        return;
    }
    const auto item = boost::dynamic_pointer_cast<ItemByNameSceneObject>(object);
    auto* scene = item ? dynamic_cast<WanderTrailScene*>(item->scene()) : nullptr;
    if (!scene) return;
    if (const auto task = find_task_of(*scene, FindTaskSceneObject::Kind::by_name))
        if (task->asks_for(*item)) restart_wait();
}

void TutorialItemInTaskHint::on_want_hint() { restart_wait(); }

}  // namespace quill::wander_trail

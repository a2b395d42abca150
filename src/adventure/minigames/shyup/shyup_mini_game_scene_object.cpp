// The shyup mini-game's items, board, fades, input lock, hints and record.
#include "adventure/minigames/shyup/shyup_mini_game_scene_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cstdint>

#include "adventure/core/wander_trail_scene.h"
#include "adventure/core/wander_trail_scene_input_handler.h"
#include "adventure/minigames/shyup/shyup_mini_game_control.h"
#include "adventure/objects/alpha_fader_image_renderable.h"
#include "adventure/objects/hint_game_object.h"
#include "framework/graphics/memory_image.h"
#include "game_base/effects/image_effects.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/base_game.h"
#include "game_base/logic/screen_actions.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

// Runs one drag puzzle inside a scene. Its items come either from the property nodes or from a
// saved record; attaching builds a board over them, and the board then works on this same list by
// index. Every update advances the board, turns ended fades into flags and, when the board asks to
// leave or the items are all placed, starts the fade that ends the visit. Fades show a still
// picture while the real board is hidden. Detaching undoes what attaching set up: the board, the
// hint handler and the input lock.
QUILL_REGISTER_FACTORY(quill::wander_trail::ShyupMiniGameSceneObject)

namespace quill::wander_trail {

namespace {

constexpr std::int32_t kShyupControlLayer = 1;
constexpr std::int32_t kShyupControlOrder = -1;
constexpr std::int32_t kShyupFadeLayer = 0;
constexpr std::int32_t kShyupFadeOrder = 2;

// Takes the first hint object in the game's list. The result is null without a scene, without a
// game or when no such object exists, so the caller has to test it.
HintGameObject* shyup_hint_object(const kestrel_game::logic::BaseScene* scene) {
    kestrel_game::logic::BaseGame* game = scene ? scene->game() : nullptr;
    if (!game) return nullptr;
    for (std::int32_t i = 0; i < game->object_count(); ++i)
        if (auto* hint = dynamic_cast<HintGameObject*>(game->object_at(i).get())) return hint;
    return nullptr;
}

}  // namespace

ShyupMiniGameSceneObject::ShyupMiniGameSceneObject() = default;

ShyupMiniGameSceneObject::ShyupMiniGameSceneObject(const std::string& name) : BaseMiniGameSceneObject(name) {}

ShyupMiniGameSceneObject::~ShyupMiniGameSceneObject() {
    // The board's updaters refer to this object's list.
    control_.reset();
    holder_.reset();
}

io::OStream& ShyupMiniGameSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    BaseMiniGameSceneObject::save(out);
    out.write_bool(initialised_);
    out.write_bool(exit_pending_);
    out.write_int(static_cast<std::int32_t>(items_.size()));
    for (const ShyupItem& item : items_) item.save(out);
    // A save during the solved fade-out counts as solved.
    out.write_bool(finished_ || finish_fade_);
    return out;
}

io::IStream& ShyupMiniGameSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    BaseMiniGameSceneObject::load(in);
    in.read_bool(initialised_);
    in.read_bool(exit_pending_);
    std::int32_t count = 0;
    in.read_int(count);
    items_.clear();
    // The loop also ends when the stream fails, so a count larger than the data does not run on,
    // and an item whose reading failed is not kept.
    for (std::int32_t i = 0; i < count && in.good(); ++i) {
        ShyupItem item;
        item.load(in);
        if (in.good()) items_.push_back(item);
    }
    in.read_bool(finished_);
    loaded_ = true;
    return in;
}

bool ShyupMiniGameSceneObject::is_solved() const {
    if (items_.empty()) return false;
    for (const ShyupItem& item : items_)
        if (!item.placed()) return false;
    return true;
}

// Node names count from 1: a count of 3 gives item_1, item_2 and item_3, while zero or less leaves
// the list empty. The board is rebuilt last because its records hold indices into this list.
void ShyupMiniGameSceneObject::rebuild_items(int count) {
    items_.clear();
    const std::string node = property_path() + "/game";
    for (int k = 1; k <= count; ++k) items_.emplace_back(node + "/item_" + std::to_string(k));
    if (control_) control_->build_items(true);
}

// Needs a board. The zero-length update comes first so that the picture shows the current state,
// and the board is hidden only after it has been drawn into the picture. It stays hidden until
// someone shows it again, which only the fade-in's handler does.
ShyupMiniGameSceneObject::FadePtr ShyupMiniGameSceneObject::fade_board(float from, float to, float seconds) {
    control_->update_game(0);
    const boost::shared_ptr<Brio::Image> picture = kestrel_game::render_control_to_image(*control_);
    control_->set_visible(false);
    auto fade = boost::make_shared<AlphaFaderImageRenderable>(picture, 0, from, to, seconds, true);
    if (kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher())
        dispatcher->dispatch(kestrel_game::logic::AddRenderableAction(fade, kShyupFadeLayer, kShyupFadeOrder));
    return fade;
}

void ShyupMiniGameSceneObject::on_game_attached() {
    BaseMiniGameSceneObject::on_game_attached();
    // The board has to exist before the items_count updater is set up, because rebuild_items()
    // passes the new list on to it.
    control_ = std::make_shared<ShyupMiniGameControl>(this);
    if (kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher())
        dispatcher->dispatch(
            kestrel_game::logic::AttachControlAction(control_.get(), kShyupControlLayer, kShyupControlOrder));
    if (initialised_) {
        control_->build_items(false);
    } else if (scene()) {
        holder_ = std::make_shared<kestrel::KestrelPropertyHolder>(property_path() + "/game", scene()->name());
        holder_->get_int("items_count", 0,
                         properties::make_property_value_updater<int>([this](int count) { rebuild_items(count); }));
    }
    fade_in_.reset();
    // A board loaded in the middle of play appears at once. One that is new, or was left through
    // the exit fade, fades in.
    if (!loaded_ || exit_pending_) {
        exit_pending_ = false;
        fade_in_ = fade_board(0.0f, 1.0f, kFadeInTime);
        // The handler holds the board weakly, so a fade that ends after the board is gone does
        // nothing.
        const std::weak_ptr<ShyupMiniGameControl> board = control_;
        fade_in_->set_on_finished([board] {
            if (const auto shown = board.lock()) shown->set_visible(true);
        });
    }
    lock_input(true);
    install_hint_handler(true);
    // Set last, since the choice above needs the old value. From the next attach on, the items are
    // taken as they stand instead of being read from the nodes.
    initialised_ = true;
}

void ShyupMiniGameSceneObject::on_game_detached() {
    BaseMiniGameSceneObject::on_game_detached();
    control_.reset();
    holder_.reset();
    if (fade_in_) fade_in_->remove();
    if (finish_fade_) {
        // Cut short: its handler must not run, the puzzle counts as solved all the same.
        finish_fade_->set_on_finished({});
        finish_fade_->remove();
        finished_ = true;
    }
    fade_in_.reset();
    finish_fade_.reset();
    install_hint_handler(false);
    lock_input(false);
}

void ShyupMiniGameSceneObject::lock_input(bool lock) {
    const WanderTrailScene* owner = wander_trail_scene();
    // The handler takes the opposite sense: locking passes false, unlocking passes true.
    if (auto* handler = owner ? dynamic_cast<WanderTrailSceneInputHandler*>(owner->input_handler().get()) : nullptr)
        handler->change_input_lock(!lock, false);
}

// The handler captures this object, so detaching has to replace it with an empty one.
void ShyupMiniGameSceneObject::install_hint_handler(bool install) {
    HintGameObject* hint = shyup_hint_object(scene());
    if (!hint) return;
    if (install)
        hint->set_hint_handler([this](const boost::shared_ptr<kestrel_game::logic::BaseObject>& target) {
            return hint_requested(target);
        });
    else hint->set_hint_handler(HintGameObject::HintHandler());
}

bool ShyupMiniGameSceneObject::is_open_close_up() const {
    const WanderTrailScene* owner = wander_trail_scene();
    return control_ && owner && owner->current_mini_game().get() == this && !is_leaving() && !is_completed() &&
           !control_->exit_requested() && !exit_fade_ && !finish_fade_ && !finished_;
}

// Only records the wish to leave; a later on_update() starts the fade and finally sets leave.
void ShyupMiniGameSceneObject::close_close_up() {
    if (control_) control_->request_exit();
}

float ShyupMiniGameSceneObject::hint_requested(const boost::shared_ptr<kestrel_game::logic::BaseObject>&) { return 0; }

// Ended fades are collected before new ones start. A request to exit returns early, so it comes
// before the test for a solved board.
void ShyupMiniGameSceneObject::on_update(float seconds) {
    BaseMiniGameSceneObject::on_update(seconds);
    if (control_) control_->update_game(seconds);
    if (fade_in_ && fade_in_->is_removed()) fade_in_.reset();
    if (finish_fade_ && finish_fade_->is_removed()) {
        finish_fade_.reset();
        finished_ = true;
    }
    if (exit_fade_ && exit_fade_->is_removed()) {
        exit_fade_.reset();
        set_leave(true);
        return;
    }
    if (control_ && control_->exit_requested()) {
        // The request stays set on the board, so this test keeps the fade from starting anew each
        // update. exit_pending_ makes the next attach fade in again.
        if (!exit_fade_) {
            exit_pending_ = true;
            exit_fade_ = fade_board(1.0f, 0.0f, kExitFadeTime);
        }
        return;
    }
    // A record loaded as finished skips this fade and completes at the first update that gets
    // here.
    if (control_ && !finish_fade_ && is_solved() && !finished_) {
        finish_fade_ = fade_board(1.0f, 0.0f, kSolvedFadeTime);
        finish_fade_->set_on_finished([this] { finished_ = true; });
    }
    if (finished_) set_complete(true);
}

}  // namespace quill::wander_trail

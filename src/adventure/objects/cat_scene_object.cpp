// The cat's walk over its stages.
#include "adventure/objects/cat_scene_object.h"

#include "adventure/core/scene_paths.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/find_task_scene_object.h"
#include "adventure/objects/key_holder_scene_object.h"
#include "adventure/objects/material_scene_object.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "platform/random.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"

// Moves a cat through a list of stage objects, of which at most the current one is put into the
// scene. current_ is the stage shown or last left, next_ the one to come, and countdown_ the
// number of takes still to wait. A click on the shown object removes it and picks the next stage,
// and takes then count down until show_stage brings it in. on_update cuts the walk short and jumps
// to the last stage when the find-by-name task has nothing left. The marks of the scene's key
// holder tell whether the curtain is open and whether takes count at all.
QUILL_REGISTER_FACTORY(quill::wander_trail::CatSceneObject)

namespace quill::wander_trail {

namespace {

namespace names = kestrel_game::logic::action_names;

}  // namespace

CatSceneObject::CatSceneObject() = default;
CatSceneObject::~CatSceneObject() = default;

io::OStream& CatSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_int(current_);
    out.write_int(next_);
    out.write_int(countdown_);
    out.write_bool(shown_);
    out.write_bool(random_mode_);
    out.write_int(static_cast<std::int32_t>(stages_.size()));
    for (const CatStage& stage : stages_) {
        out.write_int(std::int32_t{0});
        io::write_item(out, stage.object);
        out.write_int(stage.delay);
    }
    return out;
}

io::IStream& CatSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_int(current_);
    in.read_int(next_);
    in.read_int(countdown_);
    in.read_bool(shown_);
    in.read_bool(random_mode_);
    std::int32_t count = 0;
    in.read_int(count);
    stages_.clear();
    // The loop stops when the stream fails, so a short record leaves only the stages that were
    // read whole. A negative count leaves none.
    for (std::int32_t i = 0; i < count && in.good(); ++i) {
        CatStage stage;
        in.read_int(version);
        io::read_item(in, stage.object);
        in.read_int(stage.delay);
        if (in.good()) stages_.push_back(stage);
    }
    return in;
}

void CatSceneObject::add_stage(const boost::shared_ptr<MaterialSceneObject>& object) {
    // The delay of 1 holds until on_game_attached reads the stage's node.
    stages_.push_back(CatStage{object, 1});
}

// The holder is watched weakly; once it is gone, or while the cat is detached, each mark counts as
// absent.
bool CatSceneObject::has_mark(const char* mark) const {
    const auto holder = marks_.lock();
    return holder && holder->has_mark(mark);
}

bool CatSceneObject::curtain_opened() const { return has_mark("curtain_opened"); }

// A missing scene or task counts as nothing pending, which makes on_update send a walking cat to
// its last stage.
bool CatSceneObject::task_pending() const {
    const kestrel_game::logic::BaseScene* owner = scene();
    if (!owner) return false;
    const auto task = find_task_of(*owner, FindTaskSceneObject::Kind::by_name);
    return task && task->task_count() > 0;
}

std::int32_t CatSceneObject::stage_delay(std::int32_t index) const {
    return is_stage(index) ? stages_[static_cast<std::size_t>(index)].delay : countdown_;
}

// With four stages and the curtain closed, a cat starting at -1 gets 0, 1 and 2 in turn. After 2
// the next would be the last stage, 3, so random mode starts and picks 0 or 1. Once the curtain is
// open the choice is 3. Nothing here leaves random mode again.
void CatSceneObject::choose_next_stage() {
    if (!random_mode_) {
        const std::int32_t following = current_ + 1;
        // With no stages last() is -1, which as unsigned is the largest value. next_ then becomes
        // 0, which is no stage, and on_game_attached stops there.
        const auto following_u = static_cast<std::uint32_t>(following);
        const auto last_u = static_cast<std::uint32_t>(last());
        if (following_u < last_u || (following_u == last_u && curtain_opened())) {
            next_ = following;
            return;
        }
        random_mode_ = true;
    }
    if (curtain_opened()) {
        next_ = last();
        return;
    }
    std::vector<std::int32_t> candidates;
    // Leaves out the last stage, which is kept for the open curtain, and the current one, so the
    // cat does not return to the same place. With two stages and the cat on the first, the list is
    // empty and next_ stays unchanged.
    for (std::int32_t i = 0; i + 1 < static_cast<std::int32_t>(stages_.size()); ++i)
        if (i != current_) candidates.push_back(i);
    if (!candidates.empty()) next_ = candidates[static_cast<std::size_t>(platform::rand()) % candidates.size()];
}

void CatSceneObject::show_stage() {
    if (!is_stage(current_)) return;
    kestrel_game::logic::BaseScene* owner = scene();
    // The mark is set before the checks below, so it is recorded even when the last stage has no
    // object.
    if (current_ == last())
        if (const auto holder = marks_.lock()) holder->add_mark("cat_on_curtain");
    shown_ = true;
    const boost::shared_ptr<MaterialSceneObject>& object = stages_[static_cast<std::size_t>(current_)].object;
    if (!owner || !object) return;
    // The action refers to the object by name, so the object joins the scene first. It is hidden
    // before the action so that the 0.5 show time starts from a hidden object.
    owner->add_object(object);
    object->hide();
    kestrel_game::logic::Action show("show_object");
    show.set_param("name", object->name());
    show.set_param("show_time", 0.5f);
    if (kestrel_game::logic::ActionDispatcher* dispatcher = object->find_action_dispatcher())
        dispatcher->dispatch(kestrel_game::logic::ActionMessage(show));
}

void CatSceneObject::on_game_attached() {
    BaseSceneObject::on_game_attached();
    kestrel_game::logic::BaseScene* owner = scene();
    const auto* adventure_scene = dynamic_cast<const WanderTrailScene*>(owner);
    marks_ = adventure_scene ? adventure_scene->marks() : boost::weak_ptr<KeyHolderSceneObject>();
    if (kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher()) {
        connections_ = std::make_unique<kestrel_game::logic::ActionConnections>(dispatcher);
        const auto handler = [this](const kestrel_game::logic::BaseAction& message) { on_message(message); };
        connections_->connect(names::click_material_object, handler);
        connections_->connect(names::take_object, handler);
    }
    if (owner)
        for (CatStage& stage : stages_) {
            if (!stage.object) continue;
            // The holder is local, so the delay is read once per attach and later changes to the
            // property are not followed. The delay already held is the default.
            kestrel::KestrelPropertyHolder node(
                scene_object_path(owner->name(), stage.object->sub_scene(), stage.object->name()), owner->name());
            stage.delay = node.get_int("cat_stage_delay", stage.delay);
        }
    // True for a cat that has not appeared yet. A cat that is already on a stage with its next one
    // chosen keeps its stored state and countdown.
    if (next_ == -1 || !is_stage(current_)) {
        choose_next_stage();
        // With fewer than two stages and the curtain closed there is no next stage to wait for.
        if (!is_stage(next_)) return;
        countdown_ = stage_delay(next_);
        // A delay of 0 needs no take, so the cat appears during the attach itself.
        if (countdown_ == 0) {
            current_ = next_;
            show_stage();
        }
    }
}

void CatSceneObject::on_game_detached() {
    BaseSceneObject::on_game_detached();
    marks_.reset();
    connections_.reset();
}

void CatSceneObject::on_update(float /*seconds*/) {
    // The unsigned comparison also stops a cat that has not appeared yet: -1 becomes the largest
    // value and is not below last(). A cat already on the last stage stops here too.
    if (static_cast<std::uint32_t>(current_) >= static_cast<std::uint32_t>(last())) return;
    if (task_pending()) return;
    kestrel_game::logic::BaseScene* owner = scene();
    // The old object leaves the scene before current_ changes, since afterwards nothing would
    // point to it.
    if (shown_) {
        const auto& object = stages_[static_cast<std::size_t>(current_)].object;
        if (owner && object) owner->remove_object(object.get());
        shown_ = false;
    }
    current_ = last();
    show_stage();
}

void CatSceneObject::on_message(const kestrel_game::logic::BaseAction& message) {
    if (message.id == names::click_material_object) {
        const auto& click = static_cast<const kestrel_game::logic::ObjectAction&>(message);
        if (!shown_ || !is_stage(current_)) return;
        const auto& object = stages_[static_cast<std::size_t>(current_)].object;
        if (!object || click.object.get() != object.get()) return;
        // The last stage is the end of the walk, so a click there leaves the cat in place.
        if (current_ == last()) return;
        if (kestrel_game::logic::BaseScene* owner = scene()) owner->remove_object(object.get());
        shown_ = false;
        choose_next_stage();
        countdown_ = stage_delay(next_);
        // The cat waits for takes only when the delay is not 0 and something is left to find;
        // otherwise it moves on within the same click.
        if (countdown_ != 0 && task_pending()) return;
        current_ = next_;
        show_stage();
    } else if (message.id == names::take_object) {
        if (shown_ || !has_mark("cat_enabled")) return;
        // With nothing left to find no further takes can be expected, so this one brings the cat
        // out.
        if (!task_pending()) countdown_ = 1;
        if (countdown_ <= 0) return;
        // With a delay of 2, the first take leaves 1 and returns, and the second reaches 0 and
        // shows the cat.
        if (--countdown_ != 0) return;
        current_ = next_;
        // Must follow the assignment above, because the choice starts from current_.
        choose_next_stage();
        show_stage();
        if (is_stage(current_)) countdown_ = stage_delay(current_);
    }
}

}  // namespace quill::wander_trail

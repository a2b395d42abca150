// The find-the-differences mini-game: its spots, board, fades, hints, completion and record.
#include "adventure/minigames/find_differencies/find_differencies_mini_game_scene_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "adventure/core/action_reader.h"
#include "adventure/core/adventure_files.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/core/wander_trail_scene_input_handler.h"
#include "adventure/minigames/find_differencies/find_differencies_image_renderable.h"
#include "adventure/minigames/find_differencies/find_differencies_mini_game_control.h"
#include "adventure/minigames/find_differencies/find_differencies_spot_scene_object.h"
#include "adventure/minigames/frame/scene_lookups.h"
#include "adventure/objects/alpha_fader_image_renderable.h"
#include "adventure/objects/hint_game_object.h"
#include "adventure/objects/hint_renderables.h"
#include "adventure/objects/scene_resources_object.h"
#include "adventure/objects/tracked_renderables.h"
#include "framework/graphics/image.h"
#include "framework/graphics/memory_image.h"
#include "game_base/effects/image_effects.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game.h"
#include "game_base/logic/point_attribute.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/render/layer_positions.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "platform/random.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

// Runs the game from choosing its pieces to closing the solved board. Being added to a scene
// selects the pieces and counts the differences; attachment reads the completion actions, takes
// the hint button and locks the scene's input. After that on_update drives the stages: it makes
// the board once the scene's resources are complete, compares found_ with total_, and releases
// input and hints when leaving_ is set. Clicks arrive through on_spot_found, which raises found_
// and leaves completion to a later update. complete_ is set as the fade-out begins, leaving_ when
// it ends.
QUILL_REGISTER_FACTORY(quill::wander_trail::FindDifferenciesMiniGameSceneObject)

namespace quill::wander_trail {

namespace {

using kestrel_game::logic::Action;

// The board's control layer and its place among the controls there.
constexpr std::int32_t kBoardControlLayer = 1;
constexpr std::int32_t kBoardControlOrder = -1;

// The count must not be 0, as it is the divisor. The random value is made unsigned first, so a
// negative one cannot give a negative index; 17 with a count of 5 gives 2.
std::size_t random_index(std::size_t count) {
    return static_cast<std::size_t>(static_cast<unsigned>(platform::rand()) % static_cast<unsigned>(count));
}

}  // namespace

FindDifferenciesMiniGameSceneObject::FindDifferenciesMiniGameSceneObject() = default;

FindDifferenciesMiniGameSceneObject::FindDifferenciesMiniGameSceneObject(const std::string& name) : name_(name) {}

FindDifferenciesMiniGameSceneObject::~FindDifferenciesMiniGameSceneObject() = default;

io::OStream& FindDifferenciesMiniGameSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_std_string(name_);
    io::write_item(out, spots_);
    out.write_bool(complete_);
    out.write_int(total_);
    out.write_int(found_);
    return out;
}

// Reads the fields in the order save writes them. Setting restored_ keeps on_added_to_scene from
// drawing a new set of differences over the saved one, and lets create_control show the board
// without a fade-in.
io::IStream& FindDifferenciesMiniGameSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_string(name_);
    io::read_item(in, spots_);
    // A damaged list must not hand the board an empty spot.
    spots_.erase(std::remove(spots_.begin(), spots_.end(), nullptr), spots_.end());
    in.read_bool(complete_);
    in.read_int(total_);
    in.read_int(found_);
    restored_ = true;
    return in;
}

std::string FindDifferenciesMiniGameSceneObject::property_path() const {
    return scene() ? find_differencies_node(scene()->name(), name_) : std::string();
}

void FindDifferenciesMiniGameSceneObject::on_added_to_scene() {
    BaseSceneObject::on_added_to_scene();
    if (!restored_) build_spots();
}

void FindDifferenciesMiniGameSceneObject::build_spots() {
    found_ = 0;
    total_ = 0;
    spots_.clear();
    auto* owner = dynamic_cast<WanderTrailScene*>(scene());
    if (!owner) return;
    const std::string node = property_path();
    const std::string& manager_id = owner->name();
    kestrel_game::LayerPositions layout;
    kestrel_game::load_layer_positions(layout, scene_mini_games_folder(owner->name()) + "/" + name_, true);

    // With the slash, so that a mini-game "a1" does not take the pieces of "a10".
    const std::string prefix = "mini_games/" + name_ + "/";
    // The pieces are discovered from the resource ids, not from a list: the part of an id after
    // the prefix is the piece's name, used for both its layout entry and its property node.
    std::vector<std::string> ids;
    if (owner->resources()) owner->resources()->resource_ids(ids);
    std::vector<SpotPtr> placed;
    std::vector<SpotPtr> candidates;
    for (const std::string& id : ids) {
        if (id.compare(0, prefix.size(), prefix) != 0 || id.find("_shadow") != std::string::npos) continue;
        const std::string spot_name = id.substr(prefix.size());
        Action entry;
        const bool laid_out = kestrel_game::find_layer_position(layout, spot_name, entry);
        math::Point2<int> position(0, 0);
        std::int32_t deep_level = 0;
        if (laid_out) {
            kestrel_game::logic::read_point_attribute(entry, "position", position);
            entry.get_int("deep_level", deep_level);
        }
        // The layout's values serve as defaults here, so a property on the node wins over the
        // layout. The piece reads this same node when it is attached.
        kestrel::KestrelPropertyHolder holder(node + "/objects/" + spot_name, manager_id);
        holder.get_point("position", position);
        holder.get_int("deep_level", deep_level);
        const bool diff = holder.get_bool("diff", false);
        math::Point2<int> shadow_offset;
        if (laid_out && kestrel_game::logic::read_point_attribute(entry, "shadow_offset", shadow_offset))
            holder.get_dimensions("shadow_offset", math::Dimensions2<int>(shadow_offset.x, shadow_offset.y));
        auto spot = boost::make_shared<FindDifferenciesSpotSceneObject>(spot_name, name_);
        spot->set_diff(diff);
        // Plain pieces join the scene at once; differences wait in candidates, since the draw
        // below may leave some of them out.
        if (diff) {
            candidates.push_back(spot);
        } else {
            owner->add_object(spot);
            placed.push_back(spot);
        }
    }

    kestrel::KestrelPropertyHolder holder(node, manager_id);
    std::int32_t count = holder.get_int("diff_count", static_cast<int>(candidates.size()));
    // Zero means all. The loop also stops when the candidates run out, so a count that is too
    // large does no harm: with 8 candidates, a count of 5 gives total_ 5 and leaves 3 out of the
    // scene, while a count of 12 gives total_ 8.
    if (count == 0) count = static_cast<std::int32_t>(candidates.size());
    while (!candidates.empty() && count > 0) {
        const std::size_t index = random_index(candidates.size());
        owner->add_object(candidates[index]);
        placed.push_back(candidates[index]);
        // A drawn candidate is erased, so it cannot be picked twice.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
        ++total_;
        --count;
    }
    // Lower deep levels come first. The sort is stable, so pieces of equal level keep the order
    // they were placed in: plain ones by resource id order, then differences in the order drawn.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const SpotPtr& a, const SpotPtr& b) { return a->deep_level() < b->deep_level(); });
    spots_ = std::move(placed);
}

// Starts from a clean state, as the object can be attached again after a detach. The board is not
// made here: clearing control_created_ lets on_update make it when the resources are ready.
void FindDifferenciesMiniGameSceneObject::on_game_attached() {
    BaseSceneObject::on_game_attached();
    control_.reset();
    control_created_ = false;
    leaving_ = complete_;
    // Solved, it shows nothing and takes nothing: it stays so that its opener opens no fresh one.
    if (!scene() || complete_) return;
    const std::string path = property_path() + "/actions";
    const std::string manager_id = scene()->name();
    actions_holder_ = std::make_shared<kestrel::KestrelPropertyHolder>(path, manager_id);
    // The updater refills complete_actions_ from the property's text. It captures this, so the
    // holder is kept only while attached and dropped in on_game_detached.
    actions_holder_->get_string(
        "actions", "",
        properties::make_property_value_updater<std::string>([this, path, manager_id](const std::string& text) {
            read_scene_actions(text, path, manager_id, complete_actions_);
        }));
    if (kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher())
        renderables_ = std::make_unique<TrackedRenderables>(dispatcher);
    install_hint_handler(true);
    lock_input(true);
}

void FindDifferenciesMiniGameSceneObject::on_game_detached() {
    BaseSceneObject::on_game_detached();
    control_.reset();
    renderables_.reset();
    actions_holder_.reset();
    control_created_ = false;
    // These two calls do nothing when on_update has already released the hints and the input after
    // a finished fade-out.
    install_hint_handler(false);
    lock_input(false);
}

// The flag pairs each install with one removal, which matters because on_update asks for removal
// on every update once leaving_ is set. Removal routes an empty handler.
void FindDifferenciesMiniGameSceneObject::install_hint_handler(bool install) {
    if (install == hints_taken_) return;
    hints_taken_ = install;
    HintGameObject::HintHandler handler;
    if (install)
        handler = [this](const boost::shared_ptr<kestrel_game::logic::BaseObject>& target) {
            return hint_requested(target);
        };
    route_scene_hints(scene(), std::move(handler), hint_price_);
}

// Same guard as for the hints: repeated requests for the state already held are dropped, so the
// scene sees one unlock for each lock.
void FindDifferenciesMiniGameSceneObject::lock_input(bool lock) {
    if (lock == input_locked_) return;
    input_locked_ = lock;
    lock_scene_input(scene(), lock);
}

void FindDifferenciesMiniGameSceneObject::create_control() {
    // Set before anything else and not cleared when control_ is dropped, so one attachment makes
    // at most one board.
    control_created_ = true;
    control_ = std::make_shared<FindDifferenciesMiniGameControl>(this);
    if (kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher())
        dispatcher->dispatch(
            kestrel_game::logic::AttachControlAction(control_.get(), kBoardControlLayer, kBoardControlOrder));
    // A restored game shows its board at once. Without renderables_ nothing could play the fade
    // and make the board visible again, so it must not be hidden.
    if (restored_ || !renderables_) return;
    control_->update_renderables(0);
    // The snapshot is taken while the board is still visible and after its layers have had an
    // update. The board then hides, and the image fades from 0 to 1 in its place for kFadeTime.
    const boost::shared_ptr<Brio::Image> snapshot = kestrel_game::render_control_to_image(*control_);
    control_->set_visible(false);
    auto fade = boost::make_shared<AlphaFaderImageRenderable>(snapshot, 0, 0.0f, 1.0f, kFadeTime, true);
    fade->set_position(control_->position());
    // The fade holds the board weakly, because a detach can drop the board before the fade ends;
    // the callback then finds nothing to show.
    const std::weak_ptr<FindDifferenciesMiniGameControl> board = control_;
    fade->set_on_finished([board] {
        if (const auto shown = board.lock()) shown->set_visible(true);
    });
    renderables_->add(fade, 0, 2, "");
}

void FindDifferenciesMiniGameSceneObject::start_fade_out() {
    // Set first, so that later updates neither start a second fade-out nor create a board.
    complete_ = true;
    // The completion runs as the board begins to fade, so that a game saved meanwhile, which
    // keeps the board complete, has run it.
    if (auto* owner = dynamic_cast<WanderTrailScene*>(scene())) {
        // Dispatches from a copy, so a change to complete_actions_ while the actions run cannot
        // disturb the list being walked.
        const kestrel_game::logic::ActionList actions = complete_actions_;
        dispatch_custom_actions(actions, *owner);
    }
    // Without a board (nothing to fade, or no screen) the mini-game leaves at once.
    if (!control_ || !renderables_) {
        leaving_ = true;
        control_.reset();
        return;
    }
    const boost::shared_ptr<Brio::Image> snapshot = kestrel_game::render_control_to_image(*control_);
    auto fade = boost::make_shared<AlphaFaderImageRenderable>(snapshot, 0, 1.0f, 0.0f, kFadeTime, true);
    fade->set_position(control_->position());
    fade->set_on_finished([this] { leaving_ = true; });
    renderables_->add(fade, 0, 2, "");
    // The fading image stands alone from here, so the board can go at once and takes no more
    // clicks. The scene's input stays locked until the fade ends and sets leaving_.
    control_.reset();
}

void FindDifferenciesMiniGameSceneObject::on_update(float seconds) {
    BaseSceneObject::on_update(seconds);
    auto* owner = dynamic_cast<WanderTrailScene*>(scene());
    if (!control_created_ && !complete_ && owner && owner->resources() && owner->resources()->is_complete())
        create_control();
    if (control_) control_->update_renderables(seconds);
    if (renderables_) renderables_->purge();
    // Drops the entries of hints that are empty or have ended. erase returns the next entry, so
    // the iterator stays valid.
    for (auto hint = hints_.begin(); hint != hints_.end();)
        hint = !hint->second || hint->second->is_removed() ? hints_.erase(hint) : std::next(hint);
    // Tested after the board's creation above, so a board made in this very update can still be
    // faded. With no differences placed, 0 >= 0 holds and the game completes on its first update.
    if (!complete_ && found_ >= total_) start_fade_out();
    // Faded out, it gives the scene back its input and hints and stays, closed.
    if (leaving_) {
        install_hint_handler(false);
        lock_input(false);
    }
}

void FindDifferenciesMiniGameSceneObject::on_spot_found(const std::string& spot_name) {
    const auto found = std::find_if(spots_.begin(), spots_.end(),
                                    [&spot_name](const SpotPtr& spot) { return spot->name() == spot_name; });
    if (found == spots_.end()) return;
    // This copy keeps the piece alive after it leaves spots_ and the scene, which also keeps
    // spot_name valid for the action below if it refers to the piece's own name.
    const SpotPtr spot = *found;
    const auto hint = hints_.find(spot_name);
    if (hint != hints_.end() && hint->second) hint->second->finish();
    spots_.erase(found);
    if (scene()) scene()->remove_object(spot.get());
    // Reached once per piece: a second report of the same name no longer finds it in spots_, so
    // found_ cannot count it twice.
    ++found_;
    if (kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher())
        dispatcher->dispatch(
            kestrel_game::logic::NameAction(kestrel_game::logic::action_names::item_by_name_change_title, spot_name));
}

float FindDifferenciesMiniGameSceneObject::hint_requested(const boost::shared_ptr<kestrel_game::logic::BaseObject>&) {
    std::vector<SpotPtr> remaining;
    for (const SpotPtr& spot : spots_)
        if (spot->is_diff()) remaining.push_back(spot);
    if (remaining.empty()) return 0;
    const SpotPtr spot = remaining[random_index(remaining.size())];
    // One slot per piece name: asking again for the same piece removes its old ring and puts a new
    // one in its place.
    boost::shared_ptr<HintRenderable>& slot = hints_[spot->name()];
    if (slot) slot->remove();
    slot = boost::make_shared<HintRenderable>();
    // The piece lies on the board control; the ring is drawn in the scene, from the screen's corner.
    math::Point2<int> at = control_ ? control_->absolute_position() : math::Point2<int>(0, 0);
    // Moves to the centre of the picture. With the board at (100, 50), the piece at (30, 40) and a
    // picture of 20 by 10, the ring goes to (140, 95). A piece without a renderable leaves the
    // board's corner.
    if (const auto& renderable = spot->renderable()) {
        at.x += renderable->position().x;
        at.y += renderable->position().y;
        if (const auto& picture = renderable->image()) {
            at.x += picture->GetWidth() / 2;
            at.y += picture->GetHeight() / 2;
        }
    }
    slot->set_position(at);
    const auto* owner = dynamic_cast<const WanderTrailScene*>(scene());
    if (const auto game = owner ? owner->game_resources() : nullptr) slot->set_image(game->image("game/hint"));
    if (renderables_) renderables_->add(slot, 1, 0, "");
    return hint_price_;
}

}  // namespace quill::wander_trail

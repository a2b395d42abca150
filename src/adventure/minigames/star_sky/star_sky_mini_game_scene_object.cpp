// The star-sky mini-game: its constellations, its level, its record and its life in the scene.
#include "adventure/minigames/star_sky/star_sky_mini_game_scene_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "adventure/core/action_reader.h"
#include "adventure/core/adventure_files.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/scene_paths.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/core/wander_trail_scene_input_handler.h"
#include "adventure/minigames/frame/exit_strip.h"
#include "adventure/minigames/frame/scene_lookups.h"
#include "adventure/minigames/star_sky/star_sky_mini_game_control.h"
#include "adventure/objects/alpha_fader_image_renderable.h"
#include "adventure/objects/hint_game_object.h"
#include "framework/graphics/memory_image.h"
#include "game_base/effects/image_effects.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/base_game.h"
#include "game_base/logic/point_attribute.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/render/layer_positions.h"
#include "game_base/resources/resources_walker.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "platform/random.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/log/log_channel.h"
#include "quill/properties/property_value_updater.h"

// Runs one star-sky puzzle inside a scene. Attaching it builds the control, reads the stars and
// constellations from properties and the star folder, fades the view in, and takes over the
// scene's input and hints. Joins live in each constellation; the update loop watches for the
// moment when all are complete and the control is idle, then runs the completion actions and fades
// out. put_away_, solved_ and finished_ steer the rest: put away means closed, solved means closed
// for good but kept in the scene, and finished means removed at the next update. An unsolved sky
// that was put away hands its constellations to the next one of the same name.
QUILL_REGISTER_FACTORY(quill::wander_trail::StarSkyMiniGameSceneObject)

namespace quill::wander_trail {

namespace {

constexpr std::int32_t kStarSkyControlLayer = 1;
constexpr std::int32_t kStarSkyControlOrder = -1;
constexpr std::int32_t kStarSkyFadeLayer = 0;
constexpr std::int32_t kStarSkyFadeOrder = 2;
// The record; games saved by earlier builds hold the other one, with a byte for a sky put away
// after the complete flag.
constexpr std::int32_t kStarSkyRecordVersion = 0;
// load() accepts this version as well; save() writes only version 0.
constexpr std::int32_t kStarSkyPutAwayRecordVersion = 1;

}  // namespace

// Accepts only a relative folder without a drive colon or a ".." segment. Both kinds of slash
// separate segments, so "sky\\..\\other" is refused, while "stars..old" passes because only a
// whole segment equal to ".." counts.
bool is_safe_star_folder(const std::string& folder) {
    if (folder.empty() || folder[0] == '/' || folder[0] == '\\' || folder.find(':') != std::string::npos) return false;
    std::size_t start = 0;
    // The bound is inclusive because a trailing slash leaves start equal to the size: for "a/" the
    // last pass compares an empty segment at position 2, which is still a valid position for
    // compare().
    while (start <= folder.size()) {
        std::size_t end = folder.find_first_of("/\\", start);
        if (end == std::string::npos) end = folder.size();
        if (folder.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

// Neighbours are adjacent entries of the chain, in either order: in the chain a, b, c the pairs
// a-b and c-b qualify, a-c does not. The chain is not closed into a ring.
bool StarSkyMiniGameSceneObject::Constellation::are_neighbours(const std::string& a, const std::string& b) const {
    // Written as i + 1 < size() because size() - 1 would wrap round to a huge number for an empty
    // chain.
    for (std::size_t i = 0; i + 1 < stars_.size(); ++i)
        if ((stars_[i] == a && stars_[i + 1] == b) || (stars_[i] == b && stars_[i + 1] == a)) return true;
    return false;
}

// Looks from one side only, which is enough because connect() records each join under both stars.
bool StarSkyMiniGameSceneObject::Constellation::are_connected(const std::string& a, const std::string& b) const {
    const auto found = connections_.find(a);
    return found != connections_.end() && found->second.count(b) != 0;
}

// Returns true only for a new join, so a repeated pair or two stars apart in the chain change
// nothing.
bool StarSkyMiniGameSceneObject::Constellation::connect(const std::string& a, const std::string& b) {
    if (are_connected(a, b) || !are_neighbours(a, b)) return false;
    // Both directions must be stored together: are_connected() and connections_of() look up just
    // the star they are given.
    connections_[a].insert(b);
    connections_[b].insert(a);
    return true;
}

// Every adjacent pair must be joined, so a chain of four stars needs three joins. A chain of one
// star or none has no pairs and counts as complete.
bool StarSkyMiniGameSceneObject::Constellation::is_complete() const {
    for (std::size_t i = 0; i + 1 < stars_.size(); ++i)
        if (!are_connected(stars_[i], stars_[i + 1])) return false;
    return true;
}

// Returns false and leaves the output set as it was when the star has no joins; otherwise the set
// is replaced, not added to.
bool StarSkyMiniGameSceneObject::Constellation::connections_of(const std::string& star,
                                                               std::set<std::string>& out) const {
    const auto found = connections_.find(star);
    if (found == connections_.end()) return false;
    out = found->second;
    return true;
}

// The field order must match load(): version, name, chain, then each joined star with its set of
// partners. A join is written twice, once from each end, so a single join a-b gives a count of 2.
io::OStream& StarSkyMiniGameSceneObject::Constellation::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_std_string(name_);
    out.write_int(static_cast<std::int32_t>(stars_.size()));
    for (const std::string& star : stars_) out.write_std_string(star);
    out.write_int(static_cast<std::int32_t>(connections_.size()));
    for (const auto& entry : connections_) {
        out.write_std_string(entry.first);
        out.write_int(static_cast<std::int32_t>(entry.second.size()));
        for (const std::string& other : entry.second) out.write_std_string(other);
    }
    return out;
}

io::IStream& StarSkyMiniGameSceneObject::Constellation::load(io::IStream& in) {
    std::int32_t version = 0;
    // A failed read shows in the returned stream, which the caller tests; the object may then be
    // only partly filled.
    if (!in.read_int(version)) return in;
    if (version != 0) {
        in.fail_logged("A star sky's constellation record of an unknown version.");
        return in;
    }
    in.read_string(name_);
    in.read_string_vector(stars_);
    connections_.clear();
    std::int32_t count = 0;
    if (!in.read_count(count, true)) return in;
    for (std::int32_t i = 0; i < count; ++i) {
        std::string star;
        std::set<std::string> joined;
        if (!in.read_string(star) || !in.read_string_set(joined)) return in;
        connections_[star] = std::move(joined);
    }
    return in;
}

StarSkyMiniGameSceneObject::StarSkyMiniGameSceneObject() = default;

StarSkyMiniGameSceneObject::StarSkyMiniGameSceneObject(const std::string& name) : name_(name) {}

StarSkyMiniGameSceneObject::~StarSkyMiniGameSceneObject() {
    // The stars' holders name the control as their container: they go first.
    stars_.clear();
}

io::OStream& StarSkyMiniGameSceneObject::save(io::OStream& out) const {
    out.write_int(kStarSkyRecordVersion);
    out.write_std_string(name_);
    out.write_int(static_cast<std::int32_t>(constellations_.size()));
    for (const Constellation& constellation : constellations_) constellation.save(out);
    // Complete once solved, which ran its completion: read back, it stays closed. Whether an
    // unsolved sky is put away is not saved: read back, it opens at once with its joins, as a sky
    // saved while open does.
    out.write_bool(solved_);
    return out;
}

io::IStream& StarSkyMiniGameSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    if (!in.read_int(version)) return in;
    if (version != kStarSkyRecordVersion && version != kStarSkyPutAwayRecordVersion) {
        in.fail_logged("A star sky record of an unknown version.");
        return in;
    }
    in.read_string(name_);
    constellations_.clear();
    std::int32_t count = 0;
    if (in.read_count(count, true)) {
        for (std::int32_t i = 0; i < count; ++i) {
            Constellation constellation;
            // A constellation that fails to load is dropped along with those after it; the ones
            // already read stay.
            if (!constellation.load(in)) break;
            constellations_.push_back(std::move(constellation));
        }
    }
    bool complete = false;
    in.read_bool(complete);
    bool put_away = false;
    // The extra flag exists only in version 1, so reading it for version 0 would consume a byte
    // belonging to the next record.
    if (version == kStarSkyPutAwayRecordVersion) in.read_bool(put_away);
    // With the put-away flag set, complete=false waits for a later sky to take its joins, and
    // complete=true is removed at the next update. Without it, complete=true means solved: the sky
    // stays in the scene unseen, and complete=false opens it again on attachment.
    if (put_away) {
        // Earlier builds: complete here meant its joins were taken over by a later sky.
        put_away_ = true;
        finished_ = complete;
    } else {
        solved_ = complete;
        put_away_ = complete;
    }
    // Tells attachment to keep the loaded constellations, to skip the search for an earlier sky
    // and to show the view without a fade.
    restored_ = true;
    return in;
}

// The root for this game's properties: the stars, constellations, exit strip and completion
// actions are all read beneath it. Empty while the object is in no scene.
std::string StarSkyMiniGameSceneObject::property_path() const {
    return scene() ? scene_mini_games_path(scene()->name()) + "/" + name_ : std::string();
}

// A linear search by name that returns null when no star matches.
std::shared_ptr<StarSkyStar> StarSkyMiniGameSceneObject::find_star(const std::string& name) const {
    for (const auto& data : stars_)
        if (data->star->name() == name) return data->star;
    return nullptr;
}

// True for an empty list as well, as all_of is.
bool StarSkyMiniGameSceneObject::all_constellations_complete() const {
    return std::all_of(constellations_.begin(), constellations_.end(),
                       [](const Constellation& constellation) { return constellation.is_complete(); });
}

// Creates the stars with their spots and property holders, then the constellations. control_ must
// already exist, because each holder is given it as the container.
void StarSkyMiniGameSceneObject::load_level(const std::string& path) {
    const std::string manager_id = scene() ? scene()->name() : std::string();
    stars_holder_ = std::make_shared<kestrel::KestrelPropertyHolder>(path + "/stars", manager_id);
    const std::string stars_path = stars_holder_->name();
    stars_.clear();
    const std::string folder = stars_holder_->get_string("folder", "");
    if (folder.empty()) return;
    std::map<std::string, std::set<std::string>> groups;
    // Level data may come with a quest pack: its folder must not lead out of the scene's folder.
    if (is_safe_star_folder(folder)) {
        const std::string star_folder = scene_folder(manager_id) + "/" + folder;
        kestrel_game::LayerPositions layout;
        kestrel_game::load_layer_positions(layout, star_folder, true);
        kestrel_game::ResourcesWalker walker(star_folder);
        walker.walk("", ".xml", "*");
        for (const auto& entry : walker.resources()) {
            std::string name = entry.name;
            if (!name.empty() && name[0] == '/') name.erase(0, 1);
            auto data = std::make_shared<StarData>();
            data->star = std::make_shared<StarSkyStar>(name);
            // These defaults, a 50 by 50 star at the origin, stand for a star that the layout file
            // does not list, and are passed on as the fallback for the properties.
            math::Point2<int> position(0, 0);
            math::Point2<int> size(50, 50);
            kestrel_game::logic::Action layer;
            const bool laid_out = kestrel_game::find_layer_position(layout, name, layer);
            if (laid_out) {
                kestrel_game::logic::read_point_attribute(layer, "position", position);
                kestrel_game::logic::read_point_attribute(layer, "dimensions", size);
            }
            const math::Dimensions2<int> dimensions(size.x, size.y);
            data->holder = std::make_shared<kestrel::PropertySpotHolder>(
                &data->spot, control_.get(), stars_path + "/" + name, position, dimensions, false, manager_id);
            // The updaters below hold the star weakly, so they do not keep it alive, and one
            // called after the star has gone does nothing.
            const std::weak_ptr<StarSkyStar> star = data->star;
            data->holder->get_point(
                "position", position,
                properties::make_property_value_updater<math::Point2<int>>([star](const math::Point2<int>& at) {
                    if (const auto held = star.lock()) held->set_position(at);
                }));
            data->holder->get_dimensions("dimensions", dimensions,
                                         properties::make_property_value_updater<math::Dimensions2<int>>(
                                             [star](const math::Dimensions2<int>& extent) {
                                                 if (const auto held = star.lock()) held->set_dimensions(extent);
                                             }));
            data->holder->get_string("image_id", folder + "/" + name);
            stars_.push_back(data);
            std::string type_name;
            // The layout's type name decides which constellation a star belongs to. A star without
            // a layout entry or type name still appears in the sky but joins no group.
            if (laid_out && layer.get_string_param("type_name", type_name)) groups[type_name].insert(name);
        }
    } else {
        log_error().open() << "star sky " << name_ << ": the star folder \"" << folder
                           << "\" leaves the scene's folder";
    }
    // Set before the early return so that a restored sky has it too.
    constellations_path_ = path + "/constellations";
    // Loaded or taken-over constellations already carry the player's joins; rebuilding them from
    // the level data would lose those.
    if (restored_ || joins_taken_over_) return;
    constellations_.clear();
    for (const auto& group : groups) {
        Constellation constellation(group.first);
        std::string chain;
        // The default chain follows the set's alphabetical order: stars c, a and b give "a; b; c",
        // so the pairs to join are a-b and b-c. The "stars" property can replace this with another
        // order.
        for (const std::string& star : group.second) chain += (chain.empty() ? "" : "; ") + star;
        kestrel::KestrelPropertyHolder holder(constellation_path(group.first), manager_id);
        std::vector<std::string> names;
        sun_vale::split_semicolon_list(names, holder.get_string("stars", chain).c_str());
        for (const std::string& star : names) constellation.add_star(star);
        constellations_.push_back(std::move(constellation));
    }
}

// Fades a picture of the control instead of the control itself. Returns null, leaving the
// control's visibility alone, when there is no dispatcher or no control; callers keep the result
// to watch for its end.
boost::shared_ptr<AlphaFaderImageRenderable> StarSkyMiniGameSceneObject::fade(float from, float to) {
    kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher();
    if (!dispatcher || !control_) return nullptr;
    // The picture is taken while the control can still be seen; hiding it afterwards keeps the
    // live view from showing beneath the fading copy.
    const boost::shared_ptr<Brio::Image> snapshot = kestrel_game::render_control_to_image(*control_);
    control_->set_visible(false);
    auto fader = boost::make_shared<AlphaFaderImageRenderable>(snapshot, 0, from, to, kFadeTime, true);
    fader->set_position(control_->position());
    dispatcher->dispatch(kestrel_game::logic::AddRenderableAction(fader, kStarSkyFadeLayer, kStarSkyFadeOrder));
    return fader;
}

bool StarSkyMiniGameSceneObject::in_exit_rect(const math::Point2<int>& point) const {
    return exit_strip_.contains(point);
}

// Searches the scene for an unsolved, unfinished sky of the same name that was put away, and
// copies its constellations, joins included. Must run before load_level(), which would otherwise
// build fresh ones.
bool StarSkyMiniGameSceneObject::take_over_put_away_sky() {
    const kestrel_game::logic::BaseScene& owner = *scene();
    for (std::int32_t i = 0; i < owner.object_count(); ++i) {
        auto* other = dynamic_cast<StarSkyMiniGameSceneObject*>(owner.object_at(i).get());
        if (!other || other == this || other->name_ != name_ || !other->put_away_ || other->finished_ || other->solved_)
            continue;
        constellations_ = other->constellations_;
        // It goes at its next update: this attachment runs inside the scene's own list.
        other->finished_ = true;
        return true;
    }
    return false;
}

void StarSkyMiniGameSceneObject::show_exit_cursor(bool over) {
    exit_strip_.show_cursor(over, find_action_dispatcher());
}

// Closes the sky unsolved, with its joins kept for a later one. Does nothing if it is already
// closing or has no view. The view itself is dropped by on_update() once the fade has ended, or at
// the next update if no fade could start.
void StarSkyMiniGameSceneObject::put_away() {
    if (put_away_ || finished_ || fade_out_ || !control_) return;
    show_exit_cursor(false);
    put_away_ = true;
    if (fade_in_) fade_in_->remove();
    fade_in_.reset();
    fade_out_ = fade(1.0f, 0.0f);
}

// Undoes what attachment set up: the stars, control, fades, hint handler and input lock. The
// constellations stay, since a later sky may still copy them.
void StarSkyMiniGameSceneObject::drop_view() {
    // The stars' holders name the control as their container: they go with it.
    stars_.clear();
    control_.reset();
    stars_holder_.reset();
    if (fade_in_) fade_in_->remove();
    if (fade_out_) fade_out_->remove();
    fade_in_.reset();
    fade_out_.reset();
    install_hint_handler(false);
    lock_input(false);
}

void StarSkyMiniGameSceneObject::on_game_attached() {
    BaseSceneObject::on_game_attached();
    // A sky put away shows nothing and takes no input until the next sky of its name comes.
    if (!scene() || put_away_) return;
    // A sky of this name solved here before does not open again: this one goes unseen.
    if (!restored_ && holds_solved_mini_game(*scene(), name_)) {
        put_away_ = true;
        finished_ = true;
        return;
    }
    exit_strip_.read(property_path(), scene()->name());
    if (!restored_) joins_taken_over_ = take_over_put_away_sky();
    // The order matters from here: the control comes before load_level(), whose star holders point
    // to it, and create() comes after, since it builds the view from the loaded stars and
    // constellations.
    control_ = std::make_shared<StarSkyMiniGameControl>(this);
    if (kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher())
        dispatcher->dispatch(
            kestrel_game::logic::AttachControlAction(control_.get(), kStarSkyControlLayer, kStarSkyControlOrder));
    load_level(property_path());
    control_->create();
    fade_in_.reset();
    if (!restored_) {
        // An update of zero seconds runs before the snapshot for the fade without moving any
        // animation on.
        control_->update(0);
        fade_in_ = fade(0.0f, 1.0f);
        // Without a fader the control was not hidden, so there is nothing to show again later.
        if (fade_in_) {
            // Held weakly because the view may be dropped before the fade ends.
            const std::weak_ptr<StarSkyMiniGameControl> sky = control_;
            fade_in_->set_on_finished([sky] {
                if (const auto shown = sky.lock()) shown->set_visible(true);
            });
        }
    }
    lock_input(true);
    install_hint_handler(true);
}

void StarSkyMiniGameSceneObject::on_game_detached() {
    BaseSceneObject::on_game_detached();
    // A sky that did not open, or has dropped its view already, must not clear the hint handler
    // and input lock here, since it does not hold them.
    if (control_) drop_view();
}

// Passing false routes an empty handler. The installed one captures this object by plain pointer,
// so drop_view() has to clear it before the object goes away.
void StarSkyMiniGameSceneObject::install_hint_handler(bool install) {
    HintGameObject::HintHandler handler;
    if (install)
        handler = [this](const boost::shared_ptr<kestrel_game::logic::BaseObject>& target) {
            return hint_requested(target);
        };
    route_scene_hints(scene(), std::move(handler), hint_price_);
}

void StarSkyMiniGameSceneObject::lock_input(bool lock) { lock_scene_input(scene(), lock); }

// Advances the control first, then lets go of ended fades, because the steps after depend on
// whether a fade-out is still running. A put-away sky goes no further than dropping its view and,
// if finished, leaving the scene.
void StarSkyMiniGameSceneObject::on_update(float seconds) {
    BaseSceneObject::on_update(seconds);
    if (control_) control_->update(seconds);
    if (fade_in_ && fade_in_->is_removed()) fade_in_.reset();
    if (fade_out_ && fade_out_->is_removed()) fade_out_.reset();
    if (put_away_) {
        if (control_ && !fade_out_) drop_view();
        // Removal may end this object's life, so the return follows directly and no member is
        // touched after it.
        if (finished_ && scene()) scene()->remove_object(this);
        return;
    }
    // Waiting for an idle control lets the animations of the last join play out before the sky
    // closes.
    if (!fade_out_ && !finished_ && all_constellations_complete() && (!control_ || control_->is_idle())) {
        // Solved, it closes for good: it fades out and stays in the scene, unseen, so that the
        // next sky of its name does not open afresh.
        solved_ = true;
        put_away_ = true;
        show_exit_cursor(false);
        if (fade_in_) fade_in_->remove();
        fade_in_.reset();
        run_complete_actions();
        fade_out_ = fade(1.0f, 0.0f);
    }
}

// Reads the action list afresh from the "on_complete" property on each call; empty when there is
// no scene.
kestrel_game::logic::ActionList StarSkyMiniGameSceneObject::close_up_completion_actions() const {
    kestrel_game::logic::ActionList actions;
    if (!scene()) return actions;
    kestrel::KestrelPropertyHolder holder(property_path() + "/on_complete", scene()->name());
    read_scene_actions(holder.get_string("actions", ""), holder.name(), scene()->name(), actions);
    return actions;
}

// Does nothing unless the scene is a WanderTrailScene, the type the custom actions are dispatched
// to.
void StarSkyMiniGameSceneObject::run_complete_actions() {
    auto* owner = dynamic_cast<WanderTrailScene*>(scene());
    if (!owner) return;
    dispatch_custom_actions(close_up_completion_actions(), *owner);
}

// Shows a hint for a randomly chosen incomplete constellation and returns the hint price. Returns
// 0 when no hint was shown, either for want of a control or because all constellations are
// complete.
float StarSkyMiniGameSceneObject::hint_requested(const boost::shared_ptr<kestrel_game::logic::BaseObject>&) {
    if (!control_) return 0;
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < constellations_.size(); ++i) candidates.push_back(i);
    while (!candidates.empty()) {
        // The cast to unsigned keeps a negative random number from giving a bad index: with three
        // candidates, -1 becomes 4294967295, and the remainder is 0.
        const std::size_t pick = static_cast<std::size_t>(static_cast<unsigned>(platform::rand())) % candidates.size();
        const std::size_t index = candidates[pick];
        // Each drawn index is removed, so a complete constellation is tried once at most and the
        // loop ends after no more draws than there are constellations.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
        if (!constellations_[index].is_complete()) {
            control_->show_hint(constellations_[index]);
            return hint_price_;
        }
    }
    return 0;
}

}  // namespace quill::wander_trail

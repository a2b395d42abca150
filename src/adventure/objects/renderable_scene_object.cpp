// A scene object's picture, its states, particles and saved record.
#include "adventure/objects/renderable_scene_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <list>
#include <vector>

#include "adventure/core/adventure_files.h"
#include "adventure/core/debug_values.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/scene_paths.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/animation3d_scene_object_renderable.h"
#include "adventure/objects/deep_level_listener.h"
#include "adventure/objects/empty_scene_object_renderable.h"
#include "adventure/objects/particles_renderable.h"
#include "adventure/objects/renderable_scene_object_controller.h"
#include "adventure/objects/renderable_scene_object_prop_holder.h"
#include "adventure/objects/scene_object_renderable.h"
#include "adventure/objects/scene_resources_object.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/resources/game_resources.h"
#include "game_base/resources/resources_walker.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/designer/kestrel_visual_holders_manager.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_value_updater.h"

// Keeps a scene object's lasting values in its own fields and pushes them to a renderable that
// exists only while the object is attached to a game. Attaching creates the property holder,
// load_properties then builds the renderable and fills it from saved fields or from the property
// node, and register_renderable hands it to the action dispatcher. A change of state replaces the
// renderable and puts the fields onto the new one. Updates follow the end of animations, run
// controllers and drop finished particles. Detaching stores the animation time and releases the
// renderable, while the fields stay for the next attach or for the saved record.
QUILL_REGISTER_FACTORY(quill::wander_trail::RenderableSceneObject)

namespace quill::wander_trail {

namespace {

using kestrel::KestrelPropertyHolder;
using properties::make_property_value_updater;

// Raise this whenever save writes something new, and guard the matching read in load with the
// version that introduced it, so that older records stay readable.
constexpr std::int32_t kRenderableRecordVersion = 10;
constexpr std::int32_t kAboveInterfaceLayer = 2;

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int round_half_away(float value) { return static_cast<int>(std::lround(value)); }

void write_float_point(io::OStream& out, const math::Point2<float>& p) {
    out.write_int(p.x);
    out.write_int(p.y);
}

void read_float_point(io::IStream& in, math::Point2<float>& p) {
    in.read_coordinate(p.x, "scene object's point");
    in.read_coordinate(p.y, "scene object's point");
}

}  // namespace

io::OStream& ParticleRecord::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_std_string(image_id);
    out.write_std_string(psi);
    out.write_int(std::int32_t{offset.x});
    out.write_int(std::int32_t{offset.y});
    return out;
}

// The version is read to move past it but selects nothing, as there is a single layout.
io::IStream& ParticleRecord::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_string(image_id);
    in.read_string(psi);
    in.read_int(offset.x);
    in.read_int(offset.y);
    return in;
}

RenderableSceneObject::RenderableSceneObject() = default;

// The picture's name starts equal to the object's name; set_resource_name can part the two, as it
// does for phantoms.
RenderableSceneObject::RenderableSceneObject(const std::string& name, std::int32_t deep_level)
    : name_(name), resource_name_(name), deep_level_(deep_level) {}

RenderableSceneObject::~RenderableSceneObject() = default;

io::OStream& RenderableSceneObject::save(io::OStream& out) const {
    out.write_int(kRenderableRecordVersion);
    WTSceneObject::save(out);
    out.write_std_string(name_);
    out.write_bool(visible_);
    io::write_item(out, particles_);
    // Each flag goes out before its value, and the value follows only when the flag is set. A
    // value left out is taken from the property node again when load_properties runs.
    out.write_bool(position_set_);
    if (position_set_) write_float_point(out, position_);
    out.write_bool(properties_loaded_);
    out.write_std_string(sub_scene_);
    out.write_std_string(state_);
    out.write_bool(angle_set_);
    if (angle_set_) {
        out.write_int(angle_);
        write_float_point(out, rotation_center_);
    }
    out.write_bool(deep_level_set_);
    if (deep_level_set_) out.write_int(deep_level_);
    out.write_bool(alpha_set_);
    if (alpha_set_) out.write_int(alpha_);
    out.write_bool(scale_set_);
    if (scale_set_) out.write_int(scale_);
    out.write_bool(save_animation_time_);
    // While attached this is the running animation's time, not the older value in animation_time_.
    if (save_animation_time_) out.write_int(current_animation_time());
    out.write_bool(animation_paused_);
    out.write_std_string(resource_name_);
    return out;
}

// Reads the fields in the order save writes them, skipping those the record's version did not have
// yet. A version 5 record, for example, brings the deep level but no alpha, scale or animation
// time, and these keep the values the object already has.
io::IStream& RenderableSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    if (version > 1) WTSceneObject::load(in);
    in.read_string(name_);
    in.read_bool(visible_);
    io::read_item(in, particles_);
    in.read_bool(position_set_);
    if (position_set_) read_float_point(in, position_);
    in.read_bool(properties_loaded_);
    if (version > 0) in.read_string(sub_scene_);
    if (version > 2) in.read_string(state_);
    if (version > 3) {
        in.read_bool(angle_set_);
        if (angle_set_) {
            in.read_coordinate(angle_, "scene object's angle");
            read_float_point(in, rotation_center_);
        }
    }
    if (version > 4) {
        in.read_bool(deep_level_set_);
        if (deep_level_set_) in.read_int(deep_level_);
    }
    if (version > 5) {
        in.read_bool(alpha_set_);
        if (alpha_set_) in.read_amount(alpha_, "scene object's opacity");
    }
    // Scale came last, with version 10, yet its place in the record is between alpha and animation
    // time. The checks follow the order of writing, not that of the versions.
    if (version > 9) {
        in.read_bool(scale_set_);
        if (scale_set_) in.read_amount(scale_, "scene object's scale");
    }
    if (version > 6) {
        in.read_bool(save_animation_time_);
        if (save_animation_time_) in.read_seconds(animation_time_, "scene object's animation time");
    }
    if (version > 7) in.read_bool(animation_paused_);
    // Records before version 9 have no picture name, so the object's own name serves.
    resource_name_ = name_;
    if (version > 8) in.read_string(resource_name_);
    return in;
}

// Built from the picture's name, whereas property_path uses the object's name. Objects can
// therefore share a picture and still have separate properties.
std::string RenderableSceneObject::default_resource_id() const {
    return sub_scene_resource_id(sub_scene_, resource_name_);
}

std::string RenderableSceneObject::property_path() const {
    if (!scene()) return std::string();
    return scene_object_path(scene()->name(), sub_scene_, name_);
}

// Null outside a scene, in which case create_renderable falls back to an empty renderable.
SceneResourcesObject* RenderableSceneObject::scene_resources() const {
    const WanderTrailScene* owner = wander_trail_scene();
    return owner ? owner->resources().get() : nullptr;
}

RenderableSceneObject::Point RenderableSceneObject::position() const {
    return Point(round_half_away(position_.x), round_half_away(position_.y));
}

// Asks the renderable and not visible_, so a detached object counts as hidden even if it is to be
// shown once attached.
bool RenderableSceneObject::is_visible() const { return renderable_ && renderable_->is_visible(); }

// Leaves position_set_ alone, so a position that comes from the property node is not turned into a
// saved one by passing through here.
void RenderableSceneObject::set_position(const Point& position) {
    position_ = PointF(static_cast<float>(position.x), static_cast<float>(position.y));
    if (renderable_) renderable_->set_position_f(position_);
}

void RenderableSceneObject::set_rotation(float angle, const PointF& centre) {
    angle_ = angle;
    rotation_center_ = centre;
    if (renderable_) renderable_->set_rotation(angle, centre.x, centre.y);
}

// The clamped value is what both the field and the renderable get: 1.4 becomes 1 and -0.2 becomes
// 0.
void RenderableSceneObject::set_alpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
    if (renderable_) renderable_->set_alpha(alpha_);
}

// Negative scales become 0; there is no upper limit.
void RenderableSceneObject::set_scale(float scale) {
    scale_ = std::max(scale, 0.0f);
    if (renderable_) renderable_->set_scale(scale_);
}

// The scene is told as well as the renderable, so that it can put the object in its new place.
void RenderableSceneObject::set_deep_level(std::int32_t deep_level) {
    deep_level_ = deep_level;
    if (renderable_) renderable_->set_level(deep_level);
    if (WanderTrailScene* owner = wander_trail_scene()) owner->reposition_material_object(this);
}

void RenderableSceneObject::set_visible(bool visible) {
    visible_ = visible;
    if (renderable_) renderable_->set_visible(visible);
}

void RenderableSceneObject::on_game_attached() {
    WTSceneObject::on_game_attached();
    property_holder_ = create_property_holder();
}

// Without a scene there is no path to read from. The result is null, and load_properties then
// works from the fields alone.
std::shared_ptr<RenderableSceneObjectPropHolder> RenderableSceneObject::create_property_holder() {
    if (!scene()) return nullptr;
    return std::make_shared<RenderableSceneObjectPropHolder>(this, property_path(), scene()->name());
}

// Applies one rule to most values: a value marked as set, or any value when there is no holder,
// comes from the field, and otherwise from the property node through the same setter. The
// renderable has to be created first because the setters forward to it, and it is registered last,
// when it is fully set up.
void RenderableSceneObject::load_properties() {
    const std::shared_ptr<RenderableSceneObjectPropHolder> holder = property_holder_;
    if (holder && kestrel::use_visual_property_holders()) {
        if (kestrel::VisualHoldersRegistry* editor = kestrel::visual_holders_manager())
            editor->add_event_listener(holder.get(), std::make_shared<DeepLevelListener>(holder));
    }
    renderable_ = create_renderable(scene_resources());

    if (position_set_ || !holder) set_position(position());
    else
        holder->get_point("position", position(),
                          make_property_value_updater<math::Point2<int>>([this](Point p) { set_position(p); }));

    // The angle and the centre arrive separately, so each updater combines its new half with the
    // stored other half, and neither overwrites the other.
    if (angle_set_ || !holder) {
        set_rotation(angle_, rotation_center_);
    } else {
        holder->get_float("angle", 0.0f,
                          make_property_value_updater<float>([this](float a) { set_rotation(a, rotation_center_); }));
        holder->get_point("rotation_center", Point(0, 0),
                          make_property_value_updater<math::Point2<int>>([this](Point c) {
                              set_rotation(angle_, PointF(static_cast<float>(c.x), static_cast<float>(c.y)));
                          }));
    }

    if (holder) {
        holder->get_dimensions(
            "dimensions", dimensions_,
            make_property_value_updater<math::Dimensions2<int>>([this](Dimensions d) { set_dimensions(d); }));
        hint_offset_ = holder->get_point("hint_offset", hint_offset_);
    }

    if (deep_level_set_ || !holder) set_deep_level(deep_level_);
    else
        holder->get_int("deep_level", deep_level_,
                        make_property_value_updater<int>([this](int level) { set_deep_level(level); }));

    if (holder)
        holder->get_string("render_layer", "below_interface",
                           make_property_value_updater<std::string>([this](const std::string& layer) {
                               // The layer is only stored here. register_renderable passes it on,
                               // so it has to be known before the particles and the renderable are
                               // registered. Names other than "above_interface" give 0.
                               render_layer_ = layer == "above_interface" ? kAboveInterfaceLayer : 0;
                           }));

    if (alpha_set_ || !holder) set_alpha(alpha_);
    else holder->get_float("alpha", alpha_, make_property_value_updater<float>([this](float a) { set_alpha(a); }));

    if (scale_set_ || !holder) set_scale(scale_);
    else holder->get_float("scale", scale_, make_property_value_updater<float>([this](float s) { set_scale(s); }));

    if (holder)
        holder->get_string("draw_mode", "normal",
                           make_property_value_updater<std::string>([this](const std::string& mode) {
                               // The updater can outlive the renderable, which detaching resets.
                               // An unknown mode name leaves the draw mode as it is.
                               if (!renderable_) return;
                               if (mode == "normal") renderable_->set_draw_mode(0);
                               if (mode == "additive") renderable_->set_draw_mode(1);
                               if (mode == "multiplicative") renderable_->set_draw_mode(2);
                           }));

    // Particles take their level from the renderable and attach to it, so this waits until the
    // level is set.
    for (const auto& entry : particles_) attach_particles(entry.first, entry.second);

    // The node's "visible" counts only the first time. Afterwards visible_ holds what happened in
    // play, and as properties_loaded_ is saved too, an object hidden during the game stays hidden
    // after loading.
    if (properties_loaded_ || !holder) set_visible(visible_);
    else holder->get_bool("visible", visible_, make_property_value_updater<bool>([this](bool v) { set_visible(v); }));

    properties_loaded_ = true;
    register_renderable(renderable_);
}

// Picks the renderable by the kind of resource: an animation, a picture with its shadow, or an
// empty renderable when the resource is not known. In a state other than "normal" the node under
// "/states/" may name another resource; without that entry the default id stands.
RenderableSceneObject::RenderablePtr RenderableSceneObject::create_renderable(SceneResourcesObject* resources) {
    std::string id = default_resource_id();
    // Cleared first, because the code below takes a null state holder to mean that the object's
    // own properties apply.
    state_holder_.reset();
    const std::string manager_id = scene() ? scene()->name() : std::string();
    if (state_ != "normal" && scene()) {
        state_holder_ = std::make_shared<KestrelPropertyHolder>(property_path() + "/states/" + state_, manager_id);
        id = state_holder_->get_string("resource_id", id);
    }
    std::int32_t kind = 0;
    if (!resources || !resources->resource_kind(id, kind)) return boost::make_shared<EmptySceneObjectRenderable>();

    const bool design = is_design_mode();
    if (kind == kestrel_game::ResourcesWalker::animation) {
        const boost::shared_ptr<kestrel::a3d::Animation> animation = resources->animation(id);
        if (design && state_ == "normal" && animation && property_holder_) {
            float widest = 0, highest = 0;
            const float play_time = animation->play_time();
            // Samples the animation every 0.1 s for its largest frame; a play time of 0.25 gives
            // samples at 0, 0.1 and 0.2. The time is computed from the step rather than summed, so
            // rounding errors do not build up, and a play time of 0 still gives one sample.
            for (int step = 0;; ++step) {
                const float t = static_cast<float>(step) * 0.1f;
                if (t > play_time) break;
                const kestrel::a3d::FrameBox box = animation->dimensions(t);
                widest = std::max(widest, std::round(box.right - box.left));
                highest = std::max(highest, std::round(box.bottom - box.top));
            }
            property_holder_->set_dimensions(Dimensions(static_cast<int>(widest), static_cast<int>(highest)));
        }
        auto result = boost::make_shared<Animation3dSceneObjectRenderable>(animation, deep_level_);
        if (!result->is_looping()) {
            KestrelPropertyHolder* node = state_holder_ ? state_holder_.get() : property_holder_.get();
            const std::string next = node ? node->get_string("next_state", "") : std::string();
            if (!next.empty()) {
                // state_ moves on at once while this animation is still playing, and
                // next_state_renderable_ remembers whose end to wait for. A record saved in
                // between therefore holds the following state. on_update makes the switch.
                state_ = next;
                next_state_renderable_ = result;
            }
        }
        return result;
    }

    const boost::shared_ptr<Brio::Image> image = resources->resource(id);
    // The shadow follows the object's name, not the picture's, and a state may name a different
    // one.
    const std::string default_shadow = shadow_resource_id(sub_scene_, name_);
    std::string shadow_id = default_shadow;
    if (state_holder_) {
        shadow_id = state_holder_->get_string("shadow_id", default_shadow);
        if (design && property_holder_) {
            const Point offset = property_holder_->get_point("shadow_offset", Point(0, 0));
            state_holder_->get_point("shadow_offset", offset);
        }
    }
    const boost::shared_ptr<Brio::Image> shadow = resources->resource(shadow_id);
    auto result = boost::make_shared<SceneObjectRenderable>(
        image, shadow,
        state_holder_ ? std::weak_ptr<KestrelPropertyHolder>(state_holder_)
                      : std::weak_ptr<KestrelPropertyHolder>(property_holder_),
        deep_level_);
    // Only the normal state writes the size, so looking at another state in design mode does not
    // change the object's dimensions.
    if (design && state_ == "normal" && property_holder_ && image)
        property_holder_->set_dimensions(result->dimensions());
    return result;
}

// Used for the object's own renderable and for its particles. An animation first gets its pause
// flag, settings, time and speed; then the renderable goes to the dispatcher with the layer and
// the scene's order, or order 0 without a scene. Without a dispatcher the settings are still
// applied but nothing is added.
void RenderableSceneObject::register_renderable(const boost::shared_ptr<kestrel_game::BaseRenderable>& renderable) {
    if (!renderable) return;
    if (auto animation = boost::dynamic_pointer_cast<Animation3dSceneObjectRenderable>(renderable)) {
        animation->set_paused(animation_paused_);
        if (property_holder_) {
            bool saved_default = false;
            if (is_design_mode() && property_holder_->node()) {
                // In design mode, a value found from the object's own node becomes the default for
                // the setting under "/animation".
                if (properties::Property* inherited = property_holder_->node()->find_property("save_animation_time")) {
                    saved_default = inherited->value() == "true";
                    inherited->set_flag(true);
                }
            }
            KestrelPropertyHolder settings(property_path() + "/animation", property_holder_->manager_id());
            play_k_ = settings.get_float("play_k", 1.0f);
            save_animation_time_ = settings.get_bool("save_animation_time", saved_default);
            remove_after_play_over_ = settings.get_bool("remove_after_play_over", false);
            show_objects_after_play_over_ = settings.get_string("show_objects_after_play_over", "");
        }
        // An object that vanishes when its animation ends has to keep its time; otherwise a loaded
        // game would play the animation from the start again.
        if (remove_after_play_over_) save_animation_time_ = true;
        if (save_animation_time_) animation->set_time(animation_time_);
        animation->set_speed(play_k_);
    }
    kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher();
    if (!dispatcher) return;
    const WanderTrailScene* owner = wander_trail_scene();
    const std::int32_t order = owner ? static_cast<std::int32_t>(owner->order()) : 0;
    dispatcher->dispatch(kestrel_game::logic::AddRenderableAction(renderable, render_layer_, order));
}

void RenderableSceneObject::on_update(float seconds) {
    WTSceneObject::on_update(seconds);
    if (const auto next = next_state_renderable_.lock()) {
        // The animation is over once its time reaches the play time. The pointer is reset before
        // set_state, because create_renderable may store a new one there when the next state has a
        // follower too; resetting afterwards would break the chain.
        if (next->play_time() <= next->time()) {
            next_state_renderable_.reset();
            set_state(state_);
        }
    }
    controllers_.update(seconds);
    for (auto it = particle_renderables_.begin(); it != particle_renderables_.end();) {
        if (!it->second || it->second->is_removed()) {
            // The record goes together with the renderable, so finished particles are neither
            // saved nor attached again.
            particles_.erase(it->first);
            it = particle_renderables_.erase(it);
        } else {
            ++it;
        }
    }
    // Comes last because it may take this object out of the scene.
    remove_after_play();
}

// Ends an object whose animation has played to its end. If the renderable is not an animation the
// wish is dropped, so later updates return at the first check.
void RenderableSceneObject::remove_after_play() {
    if (!remove_after_play_over_ || !renderable_) return;
    const auto animation = boost::dynamic_pointer_cast<Animation3dSceneObjectRenderable>(renderable_);
    if (!animation) {
        remove_after_play_over_ = false;
        return;
    }
    if (animation->play_time() > animation->time()) return;
    WanderTrailScene* owner = wander_trail_scene();
    if (!owner) return;
    // The time already run past the end goes to the objects shown next, so that they join without
    // a pause: a play time of 2.0 reached at 2.03 starts them at 0.03.
    const float overshoot = animation->time() - animation->play_time();
    if (!show_objects_after_play_over_.empty()) {
        std::list<kestrel_game::logic::Action> actions;
        actions.emplace_back("show_object");
        actions.back().set_param("name", show_objects_after_play_over_);
        actions.emplace_back("set_animation_time");
        actions.back().set_param("name", show_objects_after_play_over_);
        actions.back().set_param("time", overshoot);
        dispatch_custom_actions(actions, *owner);
    }
    // The scene's update holds this object until its walk ends.
    owner->remove_object(this);
}

// Replaces the renderable and puts position, level, visibility, alpha and scale from this object
// onto the new one. Passing the current state is allowed and is how on_update finishes a move to
// the next state.
void RenderableSceneObject::set_state(const std::string& state) {
    state_ = state;
    // register_renderable sets the new animation to this time when times are kept, so without the
    // reset it would start where the old one stopped.
    animation_time_ = 0;
    // Has to be read before the old renderable is removed and replaced.
    const bool was_visible = renderable_ ? renderable_->is_visible() : visible_;
    if (renderable_) renderable_->remove();
    renderable_ = create_renderable(scene_resources());
    set_position(position());
    set_deep_level(deep_level_);
    set_visible(was_visible);
    set_alpha(alpha_);
    set_scale(scale_);
    register_renderable(renderable_);
}

void RenderableSceneObject::on_game_detached() {
    WTSceneObject::on_game_detached();
    // Only the renderables go. The records in particles_ stay, and load_properties builds the
    // particles from them again.
    for (auto& entry : particle_renderables_)
        if (entry.second) entry.second->remove();
    particle_renderables_.clear();
    if (renderable_) {
        // Must come before the renderable is released, since the time is read from it.
        animation_time_ = current_animation_time();
        renderable_->remove();
        renderable_.reset();
    }
    property_holder_.reset();
    state_holder_.reset();
}

// Gives 0 when times are not kept or the renderable is not an animation, the live time while an
// animation is attached, and the stored time when detached.
float RenderableSceneObject::current_animation_time() const {
    if (!save_animation_time_) return 0;
    if (!renderable_) return animation_time_;
    if (const auto animation = boost::dynamic_pointer_cast<Animation3dSceneObjectRenderable>(renderable_))
        return animation->time();
    return 0;
}

// From here on the animation's time goes into the saved record. In design mode the choice is also
// written to the "/animation" node, where register_renderable reads it.
void RenderableSceneObject::force_save_animation_time() {
    if (save_animation_time_) return;
    if (is_design_mode() && property_holder_) {
        KestrelPropertyHolder settings(property_path() + "/animation", property_holder_->manager_id());
        settings.get_string("save_animation_time", "true");
        if (settings.node())
            if (properties::Property* p = settings.node()->own_property("save_animation_time")) p->set_value("true");
    }
    save_animation_time_ = true;
}

void RenderableSceneObject::set_animation_time(float seconds) {
    force_save_animation_time();
    // Kept in the field as well, so a time set while detached is applied when the renderable is
    // next registered.
    animation_time_ = seconds;
    if (const auto animation = boost::dynamic_pointer_cast<Animation3dSceneObjectRenderable>(renderable_))
        animation->set_time(seconds);
}

void RenderableSceneObject::set_animation_paused(bool paused) {
    // Keeping the time along with the pause flag lets a saved game return to the frame the
    // animation was stopped on.
    force_save_animation_time();
    animation_paused_ = paused;
    if (const auto animation = boost::dynamic_pointer_cast<Animation3dSceneObjectRenderable>(renderable_))
        animation->set_paused(paused);
}

boost::shared_ptr<ParticlesRenderable> RenderableSceneObject::make_particles(const ParticleRecord& record) {
    boost::shared_ptr<Brio::Image> image;
    if (const WanderTrailScene* owner = wander_trail_scene()) {
        // The game's resources are searched first, and the scene's own only if they have no such
        // image.
        if (const auto resources = owner->game_resources()) image = resources->image(record.image_id);
        if (!image && owner->resources()) image = owner->resources()->resource(record.image_id);
    }
    // One level above the object's picture: an object at level 5 gets its particles at level 6.
    const std::int32_t level = renderable_ ? renderable_->level() + 1 : deep_level_ + 1;
    return boost::make_shared<ParticlesRenderable>(particles_folder() + "/" + record.psi + ".psi", image, level);
}

void RenderableSceneObject::attach_particles(const std::string& name, const ParticleRecord& record) {
    const boost::shared_ptr<ParticlesRenderable> particles = make_particles(record);
    particles->attach_to(renderable_, record.offset);
    particle_renderables_[name] = particles;
    register_renderable(particles);
}

void RenderableSceneObject::add_particles(const std::string& name, const ParticleRecord& record) {
    particles_[name] = record;
    const auto old = particle_renderables_.find(name);
    // Removed explicitly, because replacing the map entry would only drop this object's reference
    // to the old particles.
    if (old != particle_renderables_.end() && old->second) old->second->remove();
    attach_particles(name, record);
}

void RenderableSceneObject::remove_particles(const std::string& name) {
    // The record is erased even if no renderable exists, so the particles do not come back at the
    // next attach.
    particles_.erase(name);
    const auto found = particle_renderables_.find(name);
    if (found == particle_renderables_.end()) return;
    if (found->second) found->second->remove();
    particle_renderables_.erase(found);
}

void RenderableSceneObject::add_controller(const boost::shared_ptr<RenderableSceneObjectController>& controller) {
    if (!controller) return;
    // The controller needs its object before start runs. It is given a plain pointer to this
    // object, not a share in it.
    controller->set_scene_object(this);
    controllers_.add(controller);
    controller->start();
}

// The normal state has its actions directly under the object, other states under their own node:
// "p" gives "p/actions" for "normal" and "p/states/open/actions" for "open". The two functions
// below divide their paths in the same way.
std::string state_actions_path(const std::string& path, const std::string& state) {
    return state == "normal" ? path + "/actions" : path + "/states/" + state + "/actions";
}

std::string state_on_over_actions_path(const std::string& path, const std::string& state) {
    return state == "normal" ? path + "/on_over_actions" : path + "/states/" + state + "/on_over_actions";
}

std::string state_on_leave_actions_path(const std::string& path, const std::string& state) {
    return state == "normal" ? path + "/on_leave_actions" : path + "/states/" + state + "/on_leave_actions";
}

}  // namespace quill::wander_trail

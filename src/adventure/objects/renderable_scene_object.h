// A scene object with a picture: an image with a shadow, or a 3D animation, in one of several
// states, with particle emitters and controllers; read from the scene's property document once
// the scene's resources are loaded.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <map>
#include <memory>
#include <string>

#include "adventure/objects/wt_scene_object.h"
#include "game_base/controllers/controller_manager.h"
#include "quill/math/point2.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace quill::kestrel_game {
class BaseRenderable;
}

namespace quill::wander_trail {

class Animation3dSceneObjectRenderable;
class ParticlesRenderable;
class RenderableSceneObjectController;
class RenderableSceneObjectPropHolder;
class SceneObjectRenderableInterface;
class SceneResourcesObject;

// One particle emitter of an object: its picture, its description file (no extension) and its
// place relative to the object's picture.
struct ParticleRecord {
    std::string image_id;
    std::string psi;
    math::Point2<int> offset;

    // A 4-byte version 0, the two texts, the offset as two 4-byte integers.
    io::OStream& save(io::OStream& out) const;
    io::IStream& load(io::IStream& in);
};

// Values the game changes at run time (position, angle, deep level, alpha, scale) win over the
// document after a save when their "_set" flag is on; the state, the sub-scene, the particles
// and, once the object has loaded its properties, its visibility are always kept.
class RenderableSceneObject : public WTSceneObject {
public:
    using RenderablePtr = boost::shared_ptr<SceneObjectRenderableInterface>;
    using Point = math::Point2<int>;
    using PointF = math::Point2<float>;
    using Dimensions = math::Dimensions2<int>;

    RenderableSceneObject();
    RenderableSceneObject(const std::string& name, std::int32_t deep_level);
    ~RenderableSceneObject() override;

    // Version 10; every earlier version reads, its missing fields keeping their values.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_update(float seconds) override;
    void on_game_attached() override;
    void on_game_detached() override;
    void load_properties() override;

    // The picture of the current state; an empty renderable when the resources object is null
    // or lacks the resource.
    virtual RenderablePtr create_renderable(SceneResourcesObject* resources);
    virtual std::shared_ptr<RenderableSceneObjectPropHolder> create_property_holder();

    const std::string& name() const { return name_; }
    const std::string& resource_name() const { return resource_name_; }
    const std::string& sub_scene() const { return sub_scene_; }
    const std::string& state() const { return state_; }
    std::int32_t deep_level() const { return deep_level_; }
    std::int32_t render_layer() const { return render_layer_; }
    float alpha() const { return alpha_; }
    float scale() const { return scale_; }
    float angle() const { return angle_; }
    const PointF& rotation_center() const { return rotation_center_; }
    const Dimensions& dimensions() const { return dimensions_; }
    const Point& hint_offset() const { return hint_offset_; }
    const RenderablePtr& renderable() const { return renderable_; }
    const std::shared_ptr<RenderableSceneObjectPropHolder>& property_holder() const { return property_holder_; }
    // Rounded half away from zero.
    Point position() const;
    // A renderable exists and shows.
    bool is_visible() const;
    bool visible_flag() const { return visible_; }
    bool properties_loaded() const { return properties_loaded_; }
    bool save_animation_time() const { return save_animation_time_; }
    float play_k() const { return play_k_; }
    bool animation_paused() const { return animation_paused_; }
    const std::map<std::string, ParticleRecord>& particles() const { return particles_; }
    const std::map<std::string, boost::shared_ptr<ParticlesRenderable>>& particle_renderables() const {
        return particle_renderables_;
    }

    // Each stores the value and hands it to the renderable when there is one.
    void set_position(const Point& position);
    void set_rotation(float angle, const PointF& centre);
    void set_alpha(float alpha);
    void set_scale(float scale);
    // Then moves the object to its deep-level place in its adventure scene.
    void set_deep_level(std::int32_t deep_level);
    void set_visible(bool visible);
    void hide() { set_visible(false); }
    void set_dimensions(const Dimensions& dimensions) { dimensions_ = dimensions; }
    void set_sub_scene(const std::string& sub_scene) { sub_scene_ = sub_scene; }
    void set_resource_name(const std::string& resource_name) { resource_name_ = resource_name; }
    void set_position_set(bool on) { position_set_ = on; }
    void set_angle_set(bool on) { angle_set_ = on; }
    void set_alpha_set(bool on) { alpha_set_ = on; }
    void set_scale_set(bool on) { scale_set_ = on; }
    void set_deep_level_set(bool on) { deep_level_set_ = on; }

    // Switches the picture; meant for attached objects.
    void set_state(const std::string& state);
    void set_animation_time(float seconds);
    void set_animation_paused(bool paused);
    void resume_animation() { set_animation_paused(false); }
    void add_particles(const std::string& name, const ParticleRecord& record);
    void remove_particles(const std::string& name);
    void add_controller(const boost::shared_ptr<RenderableSceneObjectController>& controller);
    // 0 unless the time is kept; the animation's time, or the kept one without a renderable.
    float current_animation_time() const;
    // resource_name, under "sub_scenes/<sub_scene>/" for an object of a sub-scene.
    std::string default_resource_id() const;
    // Under the owner scene's objects node (or its sub-scene's); empty in no scene.
    std::string property_path() const;
    // Applies the animation settings and sends "add_renderable" through the owner scene's
    // dispatcher (nothing outside a running game).
    void register_renderable(const boost::shared_ptr<kestrel_game::BaseRenderable>& renderable);

private:
    SceneResourcesObject* scene_resources() const;
    void force_save_animation_time();
    boost::shared_ptr<ParticlesRenderable> make_particles(const ParticleRecord& record);
    void attach_particles(const std::string& name, const ParticleRecord& record);
    void remove_after_play();

    std::string name_;
    std::string resource_name_;
    std::string sub_scene_;
    std::string state_ = "normal";
    std::int32_t deep_level_ = 0;
    std::int32_t render_layer_ = 0;
    float alpha_ = 1;
    float scale_ = 1;
    float angle_ = 0;
    PointF rotation_center_;
    RenderablePtr renderable_;
    boost::weak_ptr<Animation3dSceneObjectRenderable> next_state_renderable_;
    PointF position_;
    Dimensions dimensions_;
    Point hint_offset_;
    bool visible_ = true;
    bool position_set_ = false;
    bool angle_set_ = false;
    bool alpha_set_ = false;
    bool scale_set_ = false;
    bool deep_level_set_ = false;
    bool animation_paused_ = false;
    float play_k_ = 1;
    bool save_animation_time_ = false;
    bool remove_after_play_over_ = false;
    std::string show_objects_after_play_over_;
    float animation_time_ = 0;
    bool properties_loaded_ = false;
    kestrel_game::ControllerManager controllers_;
    std::map<std::string, ParticleRecord> particles_;
    std::map<std::string, boost::shared_ptr<ParticlesRenderable>> particle_renderables_;
    std::shared_ptr<RenderableSceneObjectPropHolder> property_holder_;
    // The node of the current state's picture, which its renderable reads "shadow_offset" from.
    std::shared_ptr<kestrel::KestrelPropertyHolder> state_holder_;
};

// The path of an action list of a state: P + "/actions" for "normal", else
// P + "/states/" + state + "/actions"; the same for the hover and leave lists.
std::string state_actions_path(const std::string& path, const std::string& state);
std::string state_on_over_actions_path(const std::string& path, const std::string& state);
std::string state_on_leave_actions_path(const std::string& path, const std::string& state);

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::RenderableSceneObject, "class quill::wander_trail::RenderableSceneObject")

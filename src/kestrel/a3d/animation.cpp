// Animations: posing for a time, the play time, named tracks and textures by name.
#include "kestrel/a3d/animation.h"

#include <cfloat>

#include "kestrel/sound/sound_functions.h"
#include "quill/profile/profiler.h"

namespace quill::kestrel::a3d {

// Poses a set of objects, a camera and the fog for a time given by the caller, and answers
// questions about length, looping, tracks and textures. set_time is the step that changes the pose
// and picks the current camera from the camera track; the length and looping queries read the
// controllers' ranges and modes without posing. Track queries compute their matrix for the time
// they are given, but track_transformation also uses whichever camera is current, so set_time
// should have run for the same time first. The sounds held by the cues are released when the
// animation is destroyed.
Animation::~Animation() {
    for (const boost::shared_ptr<SoundInfo>& cue : sounds_)
        if (cue)
            for (std::int32_t id : cue->sound_ids) release_sound(id);
}

void Animation::load_textures(AnimationLoaderBase& loader, const std::string& folder, std::int32_t mode) {
    for (const boost::shared_ptr<Object>& object : objects_)
        if (object) object->material().load_textures(loader, folder, mode);
}

void Animation::set_time(float t) {
    ProfileScope scope("a3d::Animation::set_time");
    // The comparison is exact, so any other time poses again, while a controller edited between
    // two calls with the same time has no effect on the pose until the time changes or the posing
    // is dropped.
    if (t == posed_time_) return;
    for (const boost::shared_ptr<Object>& object : objects_) {
        if (!object) continue;
        // The object is updated before its visibility is read, and the material before its alpha,
        // because both tests need the values for t.
        object->update(t);
        if (!(object->visibility() > 0)) continue;
        Material& material = object->material();
        material.update(t);
        // Objects that would not show skip the remaining work, so their transformation and morph
        // still hold an earlier time and must not be read as the pose for t.
        if (material.alpha() > 0 && material.diffuse_map().image()) {
            object->transformation().update(t);
            object->morph().update(t);
        }
    }
    if (active_camera_track_) {
        const std::string name = active_camera_track_->value(t);
        // The lookup runs only when the name changes. An unknown name leaves no current camera,
        // and is still remembered so that the search is not repeated on every call.
        if (name != current_camera_name_) {
            auto found = cameras_.find(name);
            current_camera_ = found != cameras_.end() ? found->second.get() : nullptr;
            current_camera_name_ = name;
        }
    }
    if (current_camera_) current_camera_->update(t);
    if (fog_.enabled()) fog_.update(t);
    posed_time_ = t;
}

// The transformation is itself a controller and is visited directly, while the other owners hand
// out lists whose entries may be empty. Cameras are left out; play_time and
// has_repeating_controller add the one they need themselves.
template <class Visit>
void Animation::visit_controllers(Visit&& visit) const {
    auto list = [&](const g::ControlledObjMixin& owner) {
        for (const g::ControllerRef& entry : owner.controllers())
            if (entry) visit(*entry);
    };
    for (const boost::shared_ptr<Object>& object : objects_) {
        if (!object) continue;
        visit(object->transformation());
        list(object->material());
        list(object->material().diffuse_map());
        list(object->material().second_map());
        list(*object);
        list(object->morph());
    }
    list(fog_);
    for (const auto& track : tracks_) visit(track.second);
}

float Animation::play_time() const {
    ProfileScope scope("Animation::play_time()");
    float lo = FLT_MAX, hi = FLT_MIN;
    auto extend = [&](float begin, float end) {
        // A range whose ends are equal has no length and does not count.
        if (begin == end) return;
        if (begin < lo) lo = begin;
        if (end > hi) hi = end;
    };
    visit_controllers([&](const g::Controller& c) { extend(c.begin(), c.end()); });
    if (active_camera_track_) {
        const auto& keys = active_camera_track_->keys();
        if (!keys.empty()) {
            extend(keys.front().time, keys.back().time);
            // Only the camera named by the last key counts, as it is the one still active at the
            // end. With keys "A" at 0 and "B" at 4, a range of B ending at 6 extends the time to
            // 6, while one of A ending at 9 is ignored.
            auto found = cameras_.find(keys.back().value);
            if (found != cameras_.end() && found->second) {
                const Camera& camera = *found->second;
                extend(camera.transformation().begin(), camera.transformation().end());
                for (const g::ControllerRef& entry : camera.controllers())
                    if (entry) extend(entry->begin(), entry->end());
            }
        }
    }
    if (hi == FLT_MIN || lo == FLT_MAX) return 0;
    // The result is the latest end, not the span: ranges 2 to 5 and 3 to 4 give 5, not 3.
    return hi;
}

bool Animation::has_repeating_controller() const {
    bool repeating = false;
    visit_controllers([&](const g::Controller& c) { repeating = repeating || c.mode() != g::Controller::clamp; });
    // The last key's camera is chosen by the same rule as in play_time, so the two answers cover
    // the same controllers.
    if (active_camera_track_ && !active_camera_track_->keys().empty()) {
        auto found = cameras_.find(active_camera_track_->keys().back().value);
        if (found != cameras_.end() && found->second) {
            const Camera& camera = *found->second;
            repeating = repeating || camera.transformation().mode() != g::Controller::clamp;
            for (const g::ControllerRef& entry : camera.controllers())
                repeating = repeating || (entry && entry->mode() != g::Controller::clamp);
        }
    }
    return repeating;
}

bool Animation::has_track(const std::string& name) const { return tracks_.count(name) != 0; }

namespace {

// The track's base times its transformation at its local time for t.
math::Matrix4 track_matrix_at(g::TransformationController& track, float t) {
    math::Matrix4 m;
    track.matrix_at(m, track.local_time(t));
    return math::multiply(track.base(), m);
}

}  // namespace

math::Point2<float> Animation::object_position(const std::string& name, float t) {
    auto found = tracks_.find(name);
    if (found == tracks_.end()) return math::Point2<float>(0, 0);
    // The fourth component of 1 makes the track's translation apply to the origin; a result of (3,
    // 2) is returned as (3, -2).
    const math::Vector4f p = math::transform_vector4(math::Vector4f(0, 0, 0, 1), track_matrix_at(found->second, t));
    return math::Point2<float>(p.x, -p.y);
}

math::Matrix4 Animation::track_transformation(const std::string& name, float t) {
    auto found = tracks_.find(name);
    if (found == tracks_.end()) return math::Matrix4();
    math::Matrix4 m = math::scale(track_matrix_at(found->second, t), math::Vector4f(1, -1, 1, 1));
    if (current_camera_) m = math::multiply(m, current_camera_->view());
    return m;
}

boost::shared_ptr<Brio::Image> Animation::texture(const std::string& name) const {
    ProfileScope scope("Animation::set_texture()");
    for (const boost::shared_ptr<Object>& object : objects_) {
        if (!object) continue;
        const Map& map = object->material().diffuse_map();
        // A map that matches but has no image does not end the search; a later object may still
        // supply one.
        if (map.matches_texture(name) && map.image()) return map.image();
    }
    return {};
}

bool Animation::set_texture(const std::string& name, const boost::shared_ptr<Brio::Image>& image) {
    ProfileScope scope("Animation::set_texture()");
    bool taken = false;
    // There is no early exit, because several objects may use the same texture name and each must
    // take the new image.
    for (const boost::shared_ptr<Object>& object : objects_)
        if (object && object->material().diffuse_map().replace_texture(name, image)) taken = true;
    return taken;
}

}  // namespace quill::kestrel::a3d

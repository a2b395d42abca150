// A loaded 3D animation: its objects, cameras with the track that picks the active one, named
// transformation tracks, fog and sound cues. Shared by every instance that plays it.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "kestrel/a3d/camera.h"
#include "kestrel/a3d/fog.h"
#include "kestrel/a3d/interpolator.h"
#include "kestrel/a3d/object.h"
#include "kestrel/a3d/transformation_controller.h"

namespace quill::kestrel::a3d {

class AnimationLoaderBase;

class Animation {
public:
    // One sound cue: the sounds found for its name, when it starts and stops (0: never).
    struct SoundInfo {
        std::string name;
        std::vector<std::int32_t> sound_ids;
        float start_time = 0;
        float stop_time = 0;
        bool loop = false;
        bool fade_in = false;
    };

    using ObjectList = std::vector<boost::shared_ptr<Object>>;
    using CameraMap = std::map<std::string, boost::shared_ptr<Camera>>;
    using TrackMap = std::map<std::string, g::TransformationController>;
    using SoundList = std::vector<boost::shared_ptr<SoundInfo>>;

    Animation() = default;
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    // The textures of every object's material, in list order, from folder ("" or ending in
    // "/"); `mode` says how a missing image is reported.
    void load_textures(AnimationLoaderBase& loader, const std::string& folder, std::int32_t mode);

    // In file order; posed and drawn in this order.
    ObjectList& objects() { return objects_; }
    const ObjectList& objects() const { return objects_; }
    CameraMap& cameras() { return cameras_; }
    const CameraMap& cameras() const { return cameras_; }
    // Camera name by time; may be empty.
    boost::shared_ptr<g::DiscreteStringTrack>& active_camera_track() { return active_camera_track_; }
    const boost::shared_ptr<g::DiscreteStringTrack>& active_camera_track() const { return active_camera_track_; }
    Camera* current_camera() const { return current_camera_; }
    const std::string& current_camera_name() const { return current_camera_name_; }
    void set_current_camera(Camera* camera, const std::string& name) {
        current_camera_ = camera;
        current_camera_name_ = name;
    }
    TrackMap& tracks() { return tracks_; }
    const TrackMap& tracks() const { return tracks_; }
    // Drawing goes through the untransformed path.
    bool ut_flag() const { return ut_flag_; }
    void set_ut_flag(bool flag) { ut_flag_ = flag; }
    // Kept from newer files; nothing reads them.
    std::int32_t extra_value(int i) const { return extra_values_[i & 1]; }
    void set_extra_values(std::int32_t a, std::int32_t b) {
        extra_values_[0] = a;
        extra_values_[1] = b;
    }
    Fog& fog() { return fog_; }
    const Fog& fog() const { return fog_; }
    SoundList& sounds() { return sounds_; }
    const SoundList& sounds() const { return sounds_; }
    bool looping() const { return looping_; }
    void set_looping(bool looping) { looping_ = looping; }

private:
    ObjectList objects_;
    CameraMap cameras_;
    boost::shared_ptr<g::DiscreteStringTrack> active_camera_track_;
    Camera* current_camera_ = nullptr;
    std::string current_camera_name_;
    TrackMap tracks_;
    bool ut_flag_ = false;
    std::int32_t extra_values_[2] = {-1, -1};
    Fog fog_;
    SoundList sounds_;
    bool looping_ = false;
};

}  // namespace quill::kestrel::a3d

// The exits of a scene: the least the scene needs of it so far (loading from its node, clearing
// at detach, and the exit under a point); the rectangles come with the exits' own work.
#pragma once

#include <string>

#include "quill/math/point2.h"

namespace quill::wander_trail {

class WanderTrailScene;

class SceneExitRectsHolder {
public:
    explicit SceneExitRectsHolder(WanderTrailScene* scene) : scene_(scene) {}

    void load(const std::string& path, const std::string& manager_id) {
        path_ = path;
        manager_id_ = manager_id;
    }
    void clear() {
        path_.clear();
        manager_id_.clear();
    }
    // The name of the active exit whose rectangle holds the point; empty when none.
    std::string exit_rect_inside(const math::Point2<int>& /*point*/) const { return std::string(); }
    const std::string& path() const { return path_; }
    const std::string& manager_id() const { return manager_id_; }
    WanderTrailScene* scene() const { return scene_; }

private:
    WanderTrailScene* scene_;
    std::string path_;
    std::string manager_id_;
};

}  // namespace quill::wander_trail

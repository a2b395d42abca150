// The zoomed views of a scene's objects: the least the scene needs of it so far (its update and
// detach, and whether every view allows the hint); the views come with the zooms' own work.
#pragma once

namespace quill::wander_trail {

class WanderTrailScene;

class ZoomObjectsManager {
public:
    explicit ZoomObjectsManager(WanderTrailScene* scene) : scene_(scene) {}

    void update(float /*seconds*/) {}
    void detach() {}
    void hide_all() {}
    bool all_allow_hint() const { return true; }
    WanderTrailScene* scene() const { return scene_; }

private:
    WanderTrailScene* scene_;
};

}  // namespace quill::wander_trail

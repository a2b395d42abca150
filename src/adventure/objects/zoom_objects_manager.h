// The zoomed views of a scene's objects: a framed close-up of the content the game's content
// factory makes for an object, with a close button and, when its node asks, a fader that closes it
// when pressed. Views are kept by the property path of their object and close at the next update.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>

namespace quill::kestrel {
class Control;
class ImagePushButton;
class PropertyControlHolder;
class KestrelPropertyHolder;
class Tooltip;
}  // namespace quill::kestrel

namespace quill::wander_trail {

class FaderControl;
class WanderTrailScene;

class ZoomObjectsManager {
public:
    // One open view.
    struct ZoomedObject {
        std::shared_ptr<kestrel::Tooltip> frame;
        bool allow_hint = false;
        std::shared_ptr<kestrel::PropertyControlHolder> frame_holder;
        std::shared_ptr<kestrel::ImagePushButton> close_button;
        std::shared_ptr<FaderControl> fader;
        std::shared_ptr<kestrel::Control> content;
        std::shared_ptr<kestrel::KestrelPropertyHolder> node;
    };

    explicit ZoomObjectsManager(WanderTrailScene* scene);
    ~ZoomObjectsManager();
    ZoomObjectsManager(const ZoomObjectsManager&) = delete;
    ZoomObjectsManager& operator=(const ZoomObjectsManager&) = delete;

    // Opens the view of the object at the path (replacing one open there); nothing when the
    // game has no content factory or it makes nothing for the node's "content_type".
    void zoom_object(const std::string& zoom_path);
    // Every open view closes at the next update.
    void hide_all_zoomed();
    void close_zoomed(const std::string& zoom_path);
    // Closes the queued views.
    void update(float seconds);
    void detach();
    // Every open view lets hints run (true when none is open).
    bool all_allow_hint() const;

    const std::map<std::string, std::shared_ptr<ZoomedObject>>& zoomed() const { return zoomed_; }
    WanderTrailScene* scene() const { return scene_; }

private:
    WanderTrailScene* scene_;
    std::map<std::string, std::shared_ptr<ZoomedObject>> zoomed_;
    std::list<std::string> close_queue_;
};

}  // namespace quill::wander_trail

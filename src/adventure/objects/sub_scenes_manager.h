// A scene's sub-scenes: its renderable objects grouped by their sub-scene (the empty name for
// the main view), one group shown at a time, each group's visibilities remembered while it is
// away.
#pragma once

#include <boost/smart_ptr/weak_ptr.hpp>

#include <map>
#include <string>
#include <vector>

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::wander_trail {

class RenderableSceneObject;
class WanderTrailScene;

class SubScenesManager {
public:
    struct Entry {
        boost::weak_ptr<RenderableSceneObject> object;
        bool visible = true;
    };

    explicit SubScenesManager(WanderTrailScene* scene) : scene_(scene) {}

    // While there are no groups: files every renderable object of the scene under its
    // sub-scene with its visibility and hides those not of the current sub-scene. Objects added
    // later join no group.
    void build_groups();
    // Hides the current group remembering its visibilities, shows the named group's objects that
    // were visible, and makes the name current; gone objects are dropped on the way. A name
    // without a group only hides the current one; the current name does nothing.
    void show_sub_scene(const std::string& name);

    const std::string& current_sub_scene() const { return current_; }
    bool has_groups() const { return !groups_.empty(); }
    const std::map<std::string, std::vector<Entry>>& groups() const { return groups_; }

    // A 4-byte version 0, the current name, then each group's name and entries (entry version 0,
    // the object, the visibility).
    io::OStream& save(io::OStream& out) const;
    io::IStream& load(io::IStream& in);

private:
    WanderTrailScene* scene_;
    std::string current_;
    std::map<std::string, std::vector<Entry>> groups_;
};

}  // namespace quill::wander_trail

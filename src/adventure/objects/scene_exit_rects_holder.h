// The exits of a scene: named rectangles read from the scene's "params/exit_rects" node (each
// falling back on "root/common/exit_rects/" + name), with the scene they lead to, transition,
// cursor, hint offset, actions and conditions. The inside test caches the condition result of
// the last exit it found until the point enters another exit or leaves them all.
#pragma once

#include <boost/smart_ptr/weak_ptr.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game_base/logic/action.h"
#include "quill/math/point2.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace quill::wander_trail {

class FindTaskSceneObject;
class WanderTrailScene;

class SceneExitRectsHolder {
public:
    using Actions = std::vector<kestrel_game::logic::Action>;

    struct ExitRectData {
        std::string exit_to_scene;
        std::string change_scene_effect;
        std::string cursor;
        math::Point2<int> position;
        math::Dimensions2<int> dimensions;
        math::Vector2<int> hint_offset;
        Actions actions;
        kestrel_game::logic::Action conditions{"condition"};
        std::shared_ptr<kestrel::KestrelPropertyHolder> holder;
    };

    explicit SceneExitRectsHolder(WanderTrailScene* scene);
    ~SceneExitRectsHolder();

    // At the scene's attach: the find-by-name task, then the exits of the node.
    void load(const std::string& path, const std::string& manager_id);
    // At the scene's detach.
    void clear();
    // Rebuilds every exit from the ';'-separated names.
    void on_rects_changed(const std::string& rects);

    // The usable exit under the point, the smallest name first; empty when none, when its
    // conditions fail, and while the find-by-name task is busy. Hovering reuses the last exit's
    // condition result while the point stays in it; a press passes evaluate_anew, so an exit
    // that became usable meanwhile is not refused.
    std::string exit_rect_inside(const math::Point2<int>& point, bool evaluate_anew = false);

    // For a name that is no exit: empty, the empty box, (0, 0), false, null.
    std::string exit_to_scene(const std::string& name) const;
    std::string change_scene_effect(const std::string& name) const;
    std::string cursor(const std::string& name) const;
    math::Box2<int> rect(const std::string& name) const;
    math::Vector2<int> hint_offset(const std::string& name) const;
    bool exit_conditions_hold(const std::string& name) const;
    const Actions* exit_actions(const std::string& name) const;
    void exit_names(std::vector<std::string>& out) const;

    const std::string& path() const;
    WanderTrailScene* scene() const { return scene_; }

private:
    const ExitRectData* find_exit(const std::string& name) const;

    WanderTrailScene* scene_;
    boost::weak_ptr<FindTaskSceneObject> task_;
    std::map<std::string, std::shared_ptr<ExitRectData>> exits_;
    std::shared_ptr<kestrel::KestrelPropertyHolder> rects_holder_;
    std::string last_exit_name_;
    bool last_exit_usable_ = true;
};

}  // namespace quill::wander_trail

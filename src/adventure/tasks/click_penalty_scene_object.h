// The miss-click penalty of a hidden-object scene: presses that hit nothing useful are counted,
// useful ones and quiet time count down, and when the count reaches its limit the input is
// blocked and the cursor hidden while a fog animation plays over the scene.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <cstdint>
#include <memory>

#include "adventure/objects/wt_scene_object.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace quill::kestrel_game {
class BaseRenderable;
}

namespace quill::kestrel_game::logic {
class ActionConnections;
struct BaseAction;
}  // namespace quill::kestrel_game::logic

namespace quill::wander_trail {

class NecessaryObjectsByContourSceneObject;
class NecessaryObjectsByNameSceneObject;
class NecessaryObjectsByTypeSceneObject;
class WanderTrailSceneInputHandler;

class ClickPenaltySceneObject : public WTSceneObject {
public:
    ClickPenaltySceneObject();
    ~ClickPenaltySceneObject() override;

    // A 4-byte version 0, then the base record; the count is not saved.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_update(float seconds) override;
    void on_game_attached() override;
    void on_game_detached() override;

    // "lb_down" with the object under the cursor, which may be empty.
    void lb_down_action(const kestrel_game::logic::BaseAction& message);
    void start_penalty();
    void end_penalty();

    std::uint32_t miss_clicks() const { return miss_clicks_; }
    std::uint32_t max_miss_clicks() const { return max_miss_clicks_; }
    float dec_miss_click_time() const { return dec_miss_click_time_; }
    bool penalty_running() const { return penalty_ != nullptr; }
    const boost::shared_ptr<kestrel_game::BaseRenderable>& penalty_renderable() const { return penalty_; }

private:
    void on_action(const kestrel_game::logic::BaseAction& message);
    void dispatch(const kestrel_game::logic::BaseAction& message) const;
    // The scene's first input handler and find tasks, each empty when the scene has none now.
    void look_up_scene_objects();

    boost::weak_ptr<WanderTrailSceneInputHandler> input_handler_;
    boost::weak_ptr<NecessaryObjectsByNameSceneObject> by_name_task_;
    boost::weak_ptr<NecessaryObjectsByTypeSceneObject> by_type_task_;
    boost::weak_ptr<NecessaryObjectsByContourSceneObject> by_contour_task_;
    std::unique_ptr<kestrel_game::logic::ActionConnections> connections_;
    boost::shared_ptr<kestrel_game::BaseRenderable> penalty_;
    std::uint32_t miss_clicks_ = 0;
    float decay_timer_ = 0;
    std::uint32_t max_miss_clicks_ = 5;
    float dec_miss_click_time_ = 5.0f;
    std::shared_ptr<kestrel::KestrelPropertyHolder> holder_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::ClickPenaltySceneObject, "class quill::wander_trail::ClickPenaltySceneObject")

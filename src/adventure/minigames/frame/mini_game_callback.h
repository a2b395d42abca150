// The adventure's side of a mini-game control: forwards the control's flags to its scene object,
// switches the cursor, plays the scene's sounds, and filters input (the exit rectangle, an item
// in hand, clicks on a mini-game that is not ready).
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <string>

#include "kestrel/mini_games/base_mini_game_callback.h"
#include "quill/math/point2.h"

namespace quill::wander_trail {

class BaseMiniGameSceneObject;
class WanderTrailSceneInputHandler;

class MiniGameCallback : public kestrel::mini_games::BaseMiniGameCallback,
                         public std::enable_shared_from_this<MiniGameCallback> {
public:
    using Point = math::Point2<int>;
    using Dimensions = math::Dimensions2<int>;

    // The owner outlives the callback: the callback belongs to the owner's control.
    explicit MiniGameCallback(BaseMiniGameSceneObject& owner);
    ~MiniGameCallback() override;

    void set_completed(bool completed) override;
    void set_left(bool left) override;
    void set_skippable(bool skippable) override;
    // Sends "set_cursor" only when the name differs from the last one sent.
    void set_cursor(const std::string& name) override;
    int sound(const std::string& name) override;
    const std::shared_ptr<kestrel::mini_games::BaseMiniGameResources>& resources() override { return resources_; }
    kestrel::KestrelPropertyHolder* properties() override;
    std::string name() const override;
    bool is_completed() const override;
    bool is_left() const override;
    bool is_skippable() const override;
    bool is_design_mode() const override;
    // Always handled: the exit cursor and the exit click, the item in hand, the not-ready click.
    kestrel::HandlingResult on_event(const kestrel::events::Event& event) override;

    // Reads the exit rectangle from the owner's holder, kept current while this callback lives.
    void bind_exit_rect();

    const Point& exit_rect_pos() const { return exit_rect_pos_; }
    const Dimensions& exit_rect_dim() const { return exit_rect_dim_; }
    const std::string& exit_rect_cursor() const { return exit_rect_cursor_; }
    const std::string& last_cursor() const { return last_cursor_; }
    bool in_exit_rect(const Point& point) const;

private:
    bool hand_holds_item() const;

    BaseMiniGameSceneObject* owner_;
    std::shared_ptr<kestrel::mini_games::BaseMiniGameResources> resources_;
    boost::shared_ptr<WanderTrailSceneInputHandler> input_handler_;
    Point exit_rect_pos_{0, 0};
    Dimensions exit_rect_dim_{0, 0};
    std::string exit_rect_cursor_ = "leave_mini_game";
    std::string last_cursor_;
};

// A callback for the scene object's control, its exit rectangle bound.
std::shared_ptr<MiniGameCallback> make_mini_game_callback(BaseMiniGameSceneObject& owner);

}  // namespace quill::wander_trail

// The shyup mini-game in a scene: it keeps the puzzle's items and saves them, makes the board each
// time its game is attached, and fades on its own: the board fades in over a second, out over two
// once every item lies on its target (then the game is complete), and out over half a second
// after a press outside the game area (then it leaves, to be started again where it was left).
// While attached the scene's input handler is locked and hints cost nothing.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

#include "adventure/minigames/shyup/shyup_item.h"
#include "adventure/objects/base_mini_game_scene_object.h"

namespace quill::wander_trail {

class AlphaFaderImageRenderable;
class ShyupMiniGameControl;

class ShyupMiniGameSceneObject : public BaseMiniGameSceneObject {
public:
    using FadePtr = boost::shared_ptr<AlphaFaderImageRenderable>;

    static constexpr float kFadeInTime = 1.0f;
    static constexpr float kSolvedFadeTime = 2.0f;
    static constexpr float kExitFadeTime = 0.5f;

    ShyupMiniGameSceneObject();
    explicit ShyupMiniGameSceneObject(const std::string& name);
    ~ShyupMiniGameSceneObject() override;

    // A 4-byte version 0, the frame's record, initialised, exit pending, the items and finished
    // (set as well while the solved fade-out runs). Reading marks the object loaded.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_update(float seconds) override;
    void on_game_attached() override;
    void on_game_detached() override;

    std::size_t item_count() const { return items_.size(); }
    ShyupItem& item_at(std::size_t index) { return items_[index]; }
    const std::vector<ShyupItem>& items() const { return items_; }
    // Every item on its own target; an empty board never is.
    bool is_solved() const;
    // Its board shown and playing, neither leaving nor solved.
    bool is_open_close_up() const override;
    // Leaves it as a press beside the game area does.
    void close_close_up() override;
    // The hint button: nothing is shown and nothing is spent.
    float hint_requested(const boost::shared_ptr<kestrel_game::logic::BaseObject>& target);

    const std::shared_ptr<ShyupMiniGameControl>& board() const { return control_; }
    bool finished() const { return finished_; }
    bool initialised() const { return initialised_; }
    bool exit_pending() const { return exit_pending_; }
    bool loaded() const { return loaded_; }
    const FadePtr& fade_in() const { return fade_in_; }
    const FadePtr& finish_fade() const { return finish_fade_; }
    const FadePtr& exit_fade() const { return exit_fade_; }

private:
    // The items anew from the nodes "item_1" to "item_<count>" of the game node.
    void rebuild_items(int count);
    // A fade over a picture of the board, which hides meanwhile.
    FadePtr fade_board(float from, float to, float seconds);
    void lock_input(bool lock);
    void install_hint_handler(bool install);

    std::vector<ShyupItem> items_;
    bool finished_ = false;
    FadePtr fade_in_;
    FadePtr finish_fade_;
    FadePtr exit_fade_;
    std::shared_ptr<ShyupMiniGameControl> control_;
    std::shared_ptr<kestrel::KestrelPropertyHolder> holder_;
    bool loaded_ = false;
    bool initialised_ = false;
    bool exit_pending_ = false;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::ShyupMiniGameSceneObject, "class quill::wander_trail::ShyupMiniGameSceneObject")

// The pipes mini-game: a board of pipe pieces the player turns until every target chain is
// joined, then submits. A self-contained scene object: it builds the board from the level once
// the scene's resources are loaded, fades its control in and out, answers the hint button, runs
// its wrong-submit and completion actions and closes for good when the board is solved: it stays
// in the scene, unseen, and a later board of its name goes without opening. A press on the
// mini-games' exit strip puts the board away unsolved: it fades out and waits, hidden, for the
// next board of its name, which takes its turns over.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "adventure/minigames/frame/exit_strip.h"
#include "adventure/minigames/pipes/pipes_board.h"
#include "adventure/objects/close_up.h"
#include "adventure/objects/solved_mini_game.h"
#include "game_base/logic/action.h"
#include "game_base/logic/base_scene_object.h"
#include "quill/math/point2.h"

namespace Brio {
class Image;
}

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace quill::wander_trail {

class AlphaFaderImageRenderable;
class PipesMiniGameControl;

// An N x N picture turned a quarter turn clockwise: the pixel (x, y) goes to (N - 1 - y, x).
// Another shape gives a cleared picture with width and height swapped.
boost::shared_ptr<Brio::Image> turn_image_clockwise(Brio::Image& source);

class PipesMiniGameSceneObject : public kestrel_game::logic::BaseSceneObject, public CloseUp, public SolvedMiniGame {
public:
    using ImagePtr = boost::shared_ptr<Brio::Image>;
    using HolderPtr = std::shared_ptr<kestrel::KestrelPropertyHolder>;
    using ActionList = std::vector<kestrel_game::logic::Action>;

    // Each fade of the board takes this long, in seconds.
    static constexpr float kFadeTime = 2.0f;
    // The largest board, in cells each way, and the most target chains.
    static constexpr int kMaxSide = 20;
    static constexpr int kMaxChains = 5;

    PipesMiniGameSceneObject();
    explicit PipesMiniGameSceneObject(const std::string& name);
    ~PipesMiniGameSceneObject() override;

    // A 4-byte version 0, the name, the board and complete: a complete board reads back closed.
    // Version 1 (earlier builds) adds a byte, 1 while put away; any other version fails the
    // stream. Reading marks the object restored.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_update(float seconds) override;
    void on_game_attached() override;
    void on_game_detached() override;

    // Both submit buttons: a solved board completes the mini-game, another runs the wrong-submit
    // actions.
    void submit();
    // The hint button: the control's hint picture; answers the charge, 0 when nothing was shown.
    float hint_requested(const boost::shared_ptr<kestrel_game::logic::BaseObject>& target);
    // The pictures "lr", "lrb", "ltrb" and "rb" of the scene's resources, each under its own
    // connector set and those of its quarter turns.
    void load_pipe_images();

    void on_board_dimensions_changed(const math::Dimensions2<int>& size);
    void on_connectors_changed(const std::string& text, std::uint32_t x, std::uint32_t y);
    void on_target_chains_count_changed(int count);

    // The exit strip of "root/common/mini_games", under the level's own values.
    bool in_exit_rect(const math::Point2<int>& point) const;
    // The exit strip's cursor over it, the normal one elsewhere.
    void show_exit_cursor(bool over);
    // Leaves the board unsolved, its turns kept for the next board of this name.
    void put_away();
    bool is_put_away() const { return put_away_; }
    // Its control shown, neither put away nor solved.
    bool is_open_close_up() const override { return control_ && !put_away_ && !complete_ && !finished_; }
    void close_close_up() override { put_away(); }
    math::Box2<int> close_up_strip() const override { return exit_strip_.box(); }
    ActionList close_up_completion_actions() const override { return actions_; }
    // Solved, its completion run, and closed for good: it stays in the scene, unseen.
    bool is_closed_solved() const { return put_away_ && complete_; }
    const std::string& mini_game_name() const override { return name_; }
    bool is_solved_and_closed() const override { return is_closed_solved(); }

    const std::string& name() const { return name_; }
    kestrel_game::pipes::PipesBoard& board() { return board_; }
    const kestrel_game::pipes::PipesBoard& board() const { return board_; }
    const std::map<kestrel_game::pipes::PipeNode, ImagePtr>& pipe_images() const { return pipe_images_; }
    const std::shared_ptr<PipesMiniGameControl>& control() const { return control_; }
    bool is_complete() const { return complete_; }
    bool is_finished() const { return finished_; }
    bool is_restored() const { return restored_; }
    float hint_price() const { return hint_price_; }
    const boost::shared_ptr<AlphaFaderImageRenderable>& fade_in() const { return fade_in_; }
    const boost::shared_ptr<AlphaFaderImageRenderable>& fade_out() const { return fade_out_; }
    const ActionList& wrong_submit_actions() const { return wrong_submit_actions_; }
    // "root/scenes/<scene>/mini_games/<name>"; empty outside a scene.
    std::string property_path() const;

private:
    // A restored board beyond 20 x 20 cells or 5 chains is cut to those limits (logged).
    void cap_restored_board();
    void create_control();
    void start_fade_out();
    HolderPtr read_actions_live(const std::string& node, ActionList& into);
    void lock_input(bool lock);
    void install_hint_handler(bool install);
    void drop_view();
    // The turns of a board of this name put away unsolved earlier, which then goes.
    bool take_over_put_away_board();

    std::string name_;
    bool complete_ = false;
    float hint_price_ = 0;
    // It goes at its next update, unsolved: its turns were taken over, or a board of its name was
    // solved before.
    bool finished_ = false;
    bool restored_ = false;
    bool start_pending_ = true;
    bool put_away_ = false;
    // Holding the scene's input lock and its hint button.
    bool input_locked_ = false;
    bool hints_taken_ = false;
    ExitStrip exit_strip_;
    // The level's board has been read once; a later attachment keeps the player's turns.
    bool level_read_ = false;
    kestrel_game::pipes::PipesBoard board_;
    std::map<kestrel_game::pipes::PipeNode, ImagePtr> pipe_images_;
    std::shared_ptr<PipesMiniGameControl> control_;
    HolderPtr board_holder_;
    HolderPtr chains_holder_;
    boost::shared_ptr<AlphaFaderImageRenderable> fade_in_;
    boost::shared_ptr<AlphaFaderImageRenderable> fade_out_;
    std::vector<HolderPtr> cell_holders_;
    ActionList on_start_actions_;
    ActionList actions_;
    ActionList wrong_submit_actions_;
    HolderPtr on_start_holder_;
    HolderPtr actions_holder_;
    HolderPtr wrong_submit_holder_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::PipesMiniGameSceneObject, "class quill::wander_trail::PipesMiniGameSceneObject")

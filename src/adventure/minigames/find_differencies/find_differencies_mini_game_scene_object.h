// The find-the-differences mini-game: two copies of a picture side by side, built of pieces
// (spots) from the scene's resources; some pieces of one copy are differences the player clicks.
// A self-contained scene object: it builds its spots when added to a scene, shows its board once
// the scene's resources are loaded, answers the hint button, and when every difference shown is
// found runs its completion actions and fades the board out; it then stays in the scene, closed,
// so that the scene starts no fresh board of its name.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "adventure/objects/find_differencies_scene_object.h"
#include "adventure/objects/solved_mini_game.h"
#include "game_base/logic/action.h"
#include "game_base/logic/base_scene_object.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace quill::wander_trail {

class FindDifferenciesMiniGameControl;
class FindDifferenciesSpotSceneObject;
class HintRenderable;
class TrackedRenderables;
class WanderTrailSceneInputHandler;

class FindDifferenciesMiniGameSceneObject : public kestrel_game::logic::BaseSceneObject,
                                            public FindDifferenciesProgress,
                                            public SolvedMiniGame {
public:
    using SpotPtr = boost::shared_ptr<FindDifferenciesSpotSceneObject>;

    // Each fade of the board takes this long, in seconds.
    static constexpr float kFadeTime = 2.0f;

    FindDifferenciesMiniGameSceneObject();
    explicit FindDifferenciesMiniGameSceneObject(const std::string& name);
    ~FindDifferenciesMiniGameSceneObject() override;

    // A 4-byte version 0, the name, the spots (shared references, so each is stored once with
    // the scene's list), complete, total and found; a complete one reads back closed. Reading
    // marks the object restored.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_update(float seconds) override;
    // Builds the spots, unless the object comes from a saved game.
    void on_added_to_scene() override;
    void on_game_attached() override;
    void on_game_detached() override;

    // Places the spots of the scene's resources "mini_games/<name>/<spot>" (shadows aside): the
    // plain pieces all, and of the differences "diff_count" picked at random (0 or more than
    // there are: all).
    void build_spots();
    // A difference clicked: its hint ends, it leaves the board and the scene, and the progress
    // titles refresh. An unknown name does nothing.
    void on_spot_found(const std::string& spot_name);
    // The hint button: a ring over a remaining difference at random; answers the charge it
    // costs, 0 (nothing shown) when none is left.
    float hint_requested(const boost::shared_ptr<kestrel_game::logic::BaseObject>& target);

    const std::string& name() const { return name_; }
    const std::string& progress_name() const override { return name_; }
    std::int32_t found_count() const override { return found_; }
    std::int32_t total_count() const override { return total_; }
    std::int32_t spot_count() const { return static_cast<std::int32_t>(spots_.size()); }
    const SpotPtr& spot_at(std::int32_t index) const { return spots_[static_cast<std::size_t>(index)]; }
    bool is_complete() const { return complete_; }
    // Its fade-out over, or solved when read back.
    bool is_leaving() const { return leaving_; }
    const std::string& mini_game_name() const override { return name_; }
    bool is_solved_and_closed() const override { return complete_; }
    bool is_restored() const { return restored_; }
    float hint_price() const { return hint_price_; }
    const std::shared_ptr<FindDifferenciesMiniGameControl>& control() const { return control_; }
    const kestrel_game::logic::ActionList& complete_actions() const { return complete_actions_; }
    const std::map<std::string, boost::shared_ptr<HintRenderable>>& hints() const { return hints_; }
    // "root/scenes/<scene>/mini_games/<name>"; empty outside a scene.
    std::string property_path() const;

private:
    void create_control();
    void start_fade_out();
    void lock_input(bool lock);
    void install_hint_handler(bool install);

    std::string name_;
    std::shared_ptr<FindDifferenciesMiniGameControl> control_;
    bool restored_ = false;
    bool leaving_ = false;
    bool complete_ = false;
    // Holding the scene's input lock and its hint button.
    bool input_locked_ = false;
    bool hints_taken_ = false;
    std::int32_t total_ = 0;
    std::int32_t found_ = 0;
    std::vector<SpotPtr> spots_;
    bool control_created_ = false;
    float hint_price_ = 0;
    kestrel_game::logic::ActionList complete_actions_;
    std::map<std::string, boost::shared_ptr<HintRenderable>> hints_;
    std::shared_ptr<kestrel::KestrelPropertyHolder> actions_holder_;
    std::unique_ptr<TrackedRenderables> renderables_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::FindDifferenciesMiniGameSceneObject,
                "class quill::wander_trail::FindDifferenciesMiniGameSceneObject")

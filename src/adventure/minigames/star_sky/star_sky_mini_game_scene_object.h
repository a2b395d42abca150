// The star-sky mini-game: a night sky of stars in which constellations hide, each a chain of
// stars the player joins pair by pair. A self-contained scene object: it reads its stars from a
// folder of star pictures with its layer positions, keeps the constellations with the pairs
// joined (saved with the game), shows its control while attached, answers the hint button, and
// when every constellation is complete runs its completion actions, fades out and stays in the
// scene, closed, so that a later sky of its name goes without opening. A press
// on the mini-games' exit strip puts the sky away unsolved: it fades out and waits, hidden, for
// the next sky of its name, which takes its joins over; a game saved meanwhile keeps it as an
// open sky with those joins.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "adventure/minigames/frame/exit_strip.h"
#include "adventure/minigames/star_sky/star_sky_star.h"
#include "adventure/objects/close_up.h"
#include "adventure/objects/solved_mini_game.h"
#include "game_base/logic/base_scene_object.h"
#include "kestrel/gui/spots/basic_spot.h"
#include "quill/math/point2.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
class PropertySpotHolder;
}  // namespace quill::kestrel

namespace quill::wander_trail {

class AlphaFaderImageRenderable;
class StarSkyMiniGameControl;

class StarSkyMiniGameSceneObject : public kestrel_game::logic::BaseSceneObject, public CloseUp, public SolvedMiniGame {
public:
    // A star with the rectangle its property node keeps.
    struct StarData {
        std::shared_ptr<StarSkyStar> star;
        kestrel::BasicSpot spot;
        std::shared_ptr<kestrel::PropertySpotHolder> holder;
    };

    // A chain of star names; joins are recorded only between chain neighbours, both ways.
    class Constellation {
    public:
        Constellation() = default;
        explicit Constellation(const std::string& name) : name_(name) {}

        const std::string& name() const { return name_; }
        void add_star(const std::string& star) { stars_.push_back(star); }
        std::size_t star_count() const { return stars_.size(); }
        const std::string& star_name(std::size_t index) const { return stars_[index]; }
        const std::vector<std::string>& stars() const { return stars_; }

        bool are_neighbours(const std::string& a, const std::string& b) const;
        bool are_connected(const std::string& a, const std::string& b) const;
        // Records a join of neighbours not yet joined; false (nothing recorded) otherwise.
        bool connect(const std::string& a, const std::string& b);
        // Every neighbour pair joined; a chain of fewer than two stars is complete.
        bool is_complete() const;
        bool connections_of(const std::string& star, std::set<std::string>& out) const;
        const std::map<std::string, std::set<std::string>>& connections() const { return connections_; }

        // Version 0, the name, the chain and the joins by star name.
        io::OStream& save(io::OStream& out) const;
        io::IStream& load(io::IStream& in);

    private:
        std::string name_;
        std::vector<std::string> stars_;
        std::map<std::string, std::set<std::string>> connections_;
    };

    // Each fade of the sky takes this long, in seconds.
    static constexpr float kFadeTime = 2.0f;

    StarSkyMiniGameSceneObject();
    explicit StarSkyMiniGameSceneObject(const std::string& name);
    ~StarSkyMiniGameSceneObject() override;

    // A 4-byte version 0, the name, the constellations and a byte, 1 once solved (the closing
    // fade begun): such a sky reads back closed. Version 1 (earlier builds) adds a byte, 1 while
    // put away; any other version fails the stream. Reading marks the object restored.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_update(float seconds) override;
    void on_game_attached() override;
    void on_game_detached() override;

    // Reads the stars of the folder named at `path` + "/stars" and, unless restored, the
    // constellations their layer entries group.
    void load_level(const std::string& path);
    void run_complete_actions();
    // The hint button: the hint of an incomplete constellation at random; answers the charge,
    // 0 when nothing was shown.
    float hint_requested(const boost::shared_ptr<kestrel_game::logic::BaseObject>& target);

    const std::string& name() const { return name_; }
    std::size_t star_count() const { return stars_.size(); }
    std::shared_ptr<StarSkyStar> star(std::size_t index) const { return stars_[index]->star; }
    std::shared_ptr<kestrel::PropertySpotHolder> star_holder(std::size_t index) const { return stars_[index]->holder; }
    std::shared_ptr<StarSkyStar> find_star(const std::string& name) const;
    std::size_t constellation_count() const { return constellations_.size(); }
    Constellation& constellation(std::size_t index) { return constellations_[index]; }
    const Constellation& constellation(std::size_t index) const { return constellations_[index]; }
    std::string constellation_path(const std::string& name) const { return constellations_path_ + "/" + name; }
    bool all_constellations_complete() const;

    // The exit strip of "root/common/mini_games", under the level's own values.
    bool in_exit_rect(const math::Point2<int>& point) const;
    // The exit strip's cursor over it, the normal one elsewhere.
    void show_exit_cursor(bool over);
    // Leaves the sky unsolved, its joins kept for the next sky of this name.
    void put_away();
    bool is_put_away() const { return put_away_; }
    // Its control shown, neither put away nor fading out as it completes.
    bool is_open_close_up() const override { return control_ && !put_away_ && !finished_ && !fade_out_; }
    void close_close_up() override { put_away(); }
    math::Box2<int> close_up_strip() const override { return exit_strip_.box(); }
    // Its "on_complete" list as it stands now.
    kestrel_game::logic::ActionList close_up_completion_actions() const override;

    bool is_finished() const { return finished_; }
    bool is_solved() const { return solved_; }
    const std::string& mini_game_name() const override { return name_; }
    bool is_solved_and_closed() const override { return solved_; }
    bool is_restored() const { return restored_; }
    float hint_price() const { return hint_price_; }
    const std::shared_ptr<StarSkyMiniGameControl>& control() const { return control_; }
    const boost::shared_ptr<AlphaFaderImageRenderable>& fade_in() const { return fade_in_; }
    const boost::shared_ptr<AlphaFaderImageRenderable>& fade_out() const { return fade_out_; }
    // "root/scenes/<scene>/mini_games/<name>"; empty outside a scene.
    std::string property_path() const;

private:
    void lock_input(bool lock);
    void install_hint_handler(bool install);
    // The joins of a sky of this name put away earlier, which then goes.
    bool take_over_put_away_sky();
    void drop_view();
    boost::shared_ptr<AlphaFaderImageRenderable> fade(float from, float to);

    std::string name_;
    // It goes at its next update, unsolved: its joins were taken over, or a sky of its name was
    // solved before.
    bool finished_ = false;
    float hint_price_ = 0;
    boost::shared_ptr<AlphaFaderImageRenderable> fade_in_;
    boost::shared_ptr<AlphaFaderImageRenderable> fade_out_;
    std::shared_ptr<StarSkyMiniGameControl> control_;
    std::vector<std::shared_ptr<StarData>> stars_;
    std::vector<Constellation> constellations_;
    bool restored_ = false;
    bool put_away_ = false;
    // Solved, its completion run and closed for good (put away too).
    bool solved_ = false;
    bool joins_taken_over_ = false;
    ExitStrip exit_strip_;
    std::shared_ptr<kestrel::KestrelPropertyHolder> stars_holder_;
    std::string constellations_path_;
};

// Whether a "folder" value stays below the scene's folder: relative, without a ".." part.
bool is_safe_star_folder(const std::string& folder);

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::StarSkyMiniGameSceneObject,
                "class quill::wander_trail::StarSkyMiniGameSceneObject")

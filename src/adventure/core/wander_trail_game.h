// The running adventure: the least its scenes need of it so far (the actions kept for another
// scene, the difficulty rules, the global marks and the current scene); scene switching, saving and the game-level
// actions come with the game's own work.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "game_base/logic/action.h"
#include "game_base/logic/base_game.h"

namespace quill::kestrel_game::logic {
class ActionConnections;
}

namespace quill::wander_trail {

class GameDifficultRules;
class WanderTrailScene;

class WanderTrailGame : public kestrel_game::logic::BaseGame {
public:
    WanderTrailGame();
    ~WanderTrailGame() override;

    // A 4-byte version 1, the base record, the rules, the kept actions and the global marks
    // (version 0 has no marks).
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // Keeps an action for the next start of the named scene, after the ones kept before.
    void store_scene_action(const std::string& scene_name, const kestrel_game::logic::Action& action);
    // The kept actions of a scene, emptied as they are taken.
    kestrel_game::logic::ActionList take_scene_actions(const std::string& scene_name);
    const std::map<std::string, kestrel_game::logic::ActionList>& stored_scene_actions() const {
        return stored_actions_;
    }

    // May be empty: a game without rules counts as the normal level.
    const boost::shared_ptr<GameDifficultRules>& difficult_rules() const { return rules_; }
    void set_difficult_rules(const boost::shared_ptr<GameDifficultRules>& rules) { rules_ = rules; }
    // 2 at the expert level, 1 otherwise and without rules.
    float skip_time_factor() const;

    // The marks every scene of the game sees.
    void add_global_mark(const std::string& mark) { global_marks_.insert(mark); }
    void remove_global_mark(const std::string& mark) { global_marks_.erase(mark); }
    bool has_global_mark(const std::string& mark) const { return global_marks_.count(mark) != 0; }

    const boost::shared_ptr<WanderTrailScene>& current_scene() const { return current_scene_; }
    void set_current_scene(const boost::shared_ptr<WanderTrailScene>& scene) { current_scene_ = scene; }

    // True while the scene-loading thread runs; the transitions hold their picture meanwhile.
    bool is_scene_loading() const { return scene_loading_.load(); }
    void set_scene_loading(bool loading) { scene_loading_.store(loading); }

    // Any thread: the work runs on the main thread, in the order posted, at the end of the
    // next update. The dispatcher and its handlers belong to the main thread.
    void post_to_main_thread(std::function<void()> work);
    // Any thread (the background scene change's end): shows and unfreezes control layers 0 to 2
    // through the main thread's next update.
    void post_scene_change_end();

    // Answers "set_objects_min_deep_level" and "reset_objects_min_deep_level" while attached.
    void on_session_attached() override;
    void on_session_detached() override;
    void on_update(float seconds) override;

private:
    void on_custom_action(const kestrel_game::logic::BaseAction& message);
    void run_posted_work();

    boost::shared_ptr<GameDifficultRules> rules_;
    std::map<std::string, kestrel_game::logic::ActionList> stored_actions_;
    std::set<std::string> global_marks_;
    boost::shared_ptr<WanderTrailScene> current_scene_;
    std::atomic<bool> scene_loading_{false};
    std::mutex posted_lock_;
    std::vector<std::function<void()>> posted_;
    std::unique_ptr<kestrel_game::logic::ActionConnections> connections_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::WanderTrailGame, "class quill::wander_trail::WanderTrailGame")

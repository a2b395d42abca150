// The monolith: a memory game on scene objects. Each phase lights a sequence of plates (each
// plate's "<plate>_shine" object is shown and hidden), then the player clicks the plates in the
// same order; a wrong click replays the phase. After the last phase the scene's stored actions
// "monolith_mini_game_complete" run and the object leaves the scene.
#pragma once

#include <deque>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game_base/logic/action.h"
#include "game_base/logic/base_scene_object.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace quill::kestrel_game::logic {
class ActionConnections;
struct BaseAction;
}  // namespace quill::kestrel_game::logic

namespace quill::wander_trail {

class MonolithMiniGameSceneObject : public kestrel_game::logic::BaseSceneObject {
public:
    struct Phase {
        float show_time = 0.5f;
        float shine_time = 0.5f;
        float hide_time = 0.5f;
        float wait_next_time = 0.5f;
        std::vector<std::string> plates;
        std::shared_ptr<kestrel::KestrelPropertyHolder> holder;
    };

    // At most this many phases are played, whatever "phases_count" says.
    static constexpr int kMaxPhases = 10;

    MonolithMiniGameSceneObject();
    explicit MonolithMiniGameSceneObject(const std::string& name);
    ~MonolithMiniGameSceneObject() override;

    // A 4-byte version 0, the name, phase, show timer, clicked, the shown names and the phase
    // delay; the phases themselves are read again from the settings on attachment.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    void on_update(float seconds) override;
    // Reads the phases from the current one on and shows the current phase's order: at the first
    // attachment, and at a later one unless a demonstration or a phase delay is still running.
    void on_game_attached() override;
    void on_game_detached() override;

    // Starts a demonstration of the phase.
    void show_phase(const Phase& phase);
    // A click on a scene object: the expected plate lights it, anything else replays the phase.
    void on_click(const std::string& clicked_name);

    const std::string& name() const { return name_; }
    std::int32_t phase() const { return phase_; }
    const std::vector<std::string>& shown() const { return shown_; }
    float show_timer() const { return show_timer_; }
    std::int32_t clicked() const { return clicked_; }
    float phase_delay() const { return phase_delay_; }
    const std::deque<Phase>& phases() const { return phases_; }
    // What a hint can say: while the plates light, or in the pause before the next phase, the
    // node's "watch_hint" text key (empty when it has none); after that the plate to click next.
    // The plate is empty while a demonstration runs and once every phase is solved.
    bool demonstrating() const { return show_timer_ > 0 || phase_delay_ > 0; }
    const std::string& watch_hint() const { return watch_hint_; }
    std::string next_plate() const;
    // "root/scenes/<scene>/mini_games/<name>"; empty outside a scene.
    std::string property_path() const;

private:
    void handle_message(const kestrel_game::logic::BaseAction& message);
    void run_actions(const kestrel_game::logic::ActionList& actions);
    void play_sound(const std::string& name);
    kestrel_game::logic::ActionList hide_shown();

    std::string name_;
    std::int32_t phase_ = -1;
    std::vector<std::string> shown_;
    float show_timer_ = 0;
    std::int32_t clicked_ = 0;
    float phase_delay_ = 0;
    std::deque<Phase> phases_;
    std::string watch_hint_;
    std::list<std::pair<std::string, float>> pending_sounds_;
    std::shared_ptr<kestrel::KestrelPropertyHolder> holder_;
    std::unique_ptr<kestrel_game::logic::ActionConnections> connections_;
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::MonolithMiniGameSceneObject,
                "class quill::wander_trail::MonolithMiniGameSceneObject")

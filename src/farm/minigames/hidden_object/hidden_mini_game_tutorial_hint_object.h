// The profile's object behind the hidden-object mini-game's hint tutorial: while the player idles
// with a fully charged hint, the dialog "tutorial_hint_button" shows after "time_to_show_tt"
// seconds, at most "times_to_show_hint_button_tt" times for this profile. Taking anything or
// asking for a hint starts the wait again; the wait holds while the hint button is off the screen.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game_base/logic/base_profile_object.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}
namespace quill::kestrel_game::logic {
class BaseGameSession;
struct BaseAction;
}  // namespace quill::kestrel_game::logic

namespace sun_vale {

class HiddenMiniGameTutorialHintObject : public quill::kestrel_game::logic::BaseProfileObject {
public:
    static constexpr char kProfileName[] = "tutorial";
    static constexpr char kPath[] = "root/tutorials/hidden_mini_game/hint_tutorial";

    HiddenMiniGameTutorialHintObject();
    ~HiddenMiniGameTutorialHintObject() override;

    // A version 0, then the remaining count.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

    void on_update(float seconds) override;
    void on_session_attached() override;
    void on_session_detached() override;

    std::uint32_t times_to_show() const { return settings_->times_to_show; }
    float time_to_show() const { return settings_->time_to_show; }
    float timer() const { return timer_; }

private:
    struct Settings {
        float time_to_show = 5.0f;
        std::uint32_t times_to_show = 3;
    };

    void on_message(const quill::kestrel_game::logic::BaseAction& message);
    // Only from the session still attached: a session that went first took its dispatcher along.
    void disconnect();

    quill::kestrel_game::logic::BaseGameSession* connected_session_ = nullptr;
    std::vector<std::int32_t> connections_;
    // Shared with the holder's updaters.
    std::shared_ptr<Settings> settings_ = std::make_shared<Settings>();
    float timer_ = 5.0f;
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::HiddenMiniGameTutorialHintObject, "class quill::sun_vale::HiddenMiniGameTutorialHintObject")

// When the screens of a level waiting to be taken (the skill and perk choices) may open over the
// screen that offers them, the town or the farm shop: once that screen has stood on top, with no
// change of screens queued and no press of the mouse, for half a second. A choice that came as
// another screen arrived, or while the player was clicking, would take a click meant for
// something else.
#pragma once

namespace sun_vale {

class LevelOfferWait {
public:
    static constexpr float kQuietSeconds = 0.5f;

    // A press on the offering screen, or the screen covered: the quiet starts again.
    void restart() { quiet_ = 0.0f; }
    // One step of the offering screen; `settled` when it stands on top with nothing queued. True
    // once the quiet has lasted.
    bool ready(bool settled, float seconds) {
        if (!settled) {
            quiet_ = 0.0f;
            return false;
        }
        quiet_ += seconds;
        return quiet_ >= kQuietSeconds;
    }
    float quiet() const { return quiet_; }

private:
    float quiet_ = 0.0f;
};

}  // namespace sun_vale

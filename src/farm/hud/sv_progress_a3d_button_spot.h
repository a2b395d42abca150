// A 3D-animation button spot used as a gauge: the frame shown is the animation's play time times
// a fraction, either a progress the owner sets or the elapsed part of a countdown of its own.
#pragma once

#include "farm/hud/sv_a3d_button_spot.h"

namespace sun_vale {

class SVProgressA3DButtonSpot : public SVA3DButtonSpot {
public:
    SVProgressA3DButtonSpot(const std::string& node_path, const std::string& manager_id,
                            const boost::shared_ptr<BaseA3dLoader>& loader, bool countdown);

    // Countdown mode: remaining and total both become the seconds.
    void start_countdown(float seconds) { remaining_ = total_ = seconds; }
    // Progress mode: the fraction shown (0 first frame, 1 last; not clamped).
    void set_progress(float fraction) { progress_ = fraction; }
    // Countdown: nothing remains; progress: at least 1.
    bool is_done() const { return countdown_ ? remaining_ == 0.0f : progress_ >= 1.0f; }
    float remaining() const { return remaining_; }
    float progress() const { return progress_; }
    // The fraction the last draw posed the animation at; below 0 when it drew nothing.
    float drawn_fraction() const { return drawn_fraction_; }

    // Counts a running countdown down, never below 0; the animation itself never plays.
    void update(float seconds, State state) override;
    // Poses the state's animation at the fraction and draws it; an idle countdown draws nothing.
    // A hidden spot draws nothing either.
    void draw(Brio::Graphics& g, State state) override;

private:
    float remaining_ = 0;
    float total_ = 0;
    bool countdown_;
    float progress_ = 0;
    float drawn_fraction_ = -1;
};

}  // namespace sun_vale

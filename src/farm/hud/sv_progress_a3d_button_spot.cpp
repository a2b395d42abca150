// The progress 3D-animation button spot: the countdown and the frame chosen by the fraction.
#include "farm/hud/sv_progress_a3d_button_spot.h"

#include "kestrel/a3d/animation_render.h"

namespace sun_vale {

// Shows progress as a frame of the state's animation, either from a countdown run by update or
// from the stored progress. It replaces the base's update, so time does not play on by itself;
// draw sets it.
SVProgressA3DButtonSpot::SVProgressA3DButtonSpot(const std::string& node_path, const std::string& manager_id,
                                                 const boost::shared_ptr<BaseA3dLoader>& loader, bool countdown)
    : SVA3DButtonSpot(node_path, manager_id, loader), countdown_(countdown) {}

void SVProgressA3DButtonSpot::update(float seconds, State /*state*/) {
    if (!countdown_ || remaining_ == 0.0f || total_ == 0.0f) return;
    remaining_ -= seconds;
    // Stopping at exactly 0 is what lets the comparisons with 0.0f detect the end.
    if (remaining_ < 0.0f) remaining_ = 0.0f;
}

void SVProgressA3DButtonSpot::draw(Brio::Graphics& g, State state) {
    // Stays -1 when nothing is drawn.
    drawn_fraction_ = -1;
    const RenderPtr& render = animation(state);
    if (!is_visible() || !render) return;
    float fraction = progress_;
    if (countdown_) {
        if (remaining_ == 0.0f || total_ == 0.0f) return;
        // With 2 left of 8 the fraction is 0.75, so a play time of 4 shows time 3.
        fraction = 1.0f - remaining_ / total_;
    }
    render->set_time(render->play_time() * fraction);
    draw_render(g, state);
    drawn_fraction_ = render->play_time() > 0 ? render->time() / render->play_time() : fraction;
}

}  // namespace sun_vale

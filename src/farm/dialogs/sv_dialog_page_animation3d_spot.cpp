// The farm's 3D animation dialog spot.
#include "farm/dialogs/sv_dialog_page_animation3d_spot.h"

#include <algorithm>
#include <cmath>

#include "farm/base/sv_resource_manager.h"
#include "game_base/dialogs/dialog_resources.h"
#include "game_base/gui/spot_property_binding.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"

namespace sun_vale {

namespace {

// A 3D animation asked for at this level is never loaded ahead and goes first when memory runs
// short.
constexpr std::int32_t kReleaseFirstLevel = 4;

// Halves go away from zero, 2.5 to 3 and -2.5 to -3, where a plain cast would cut 2.9 down to 2.
int round_half_away(float value) { return static_cast<int>(std::lround(value)); }

}  // namespace

SVDialogPageAnimation3dSpot::SVDialogPageAnimation3dSpot(
    const boost::shared_ptr<quill::kestrel_game::gui::DialogResources>& resources, quill::kestrel::Control* owner,
    const std::string& path, const std::string& manager_id)
    : resources_(resources) {
    using namespace quill::kestrel_game::gui::spot_binding;
    holder_ = std::make_unique<quill::kestrel::PropertySpotHolder>(&editing_spot_, owner, path, false, manager_id);
    quill::kestrel::KestrelPropertyHolder& spot = *holder_;
    bind_bool(spot, "unload_on_die", true, [this](bool unload) { unload_on_die_ = unload; });
    // Clamped before the cast, since a negative page would wrap to a huge unsigned number; -1
    // becomes 0.
    bind_int(spot, "die_on_page", 1, [this](int page) { die_on_page_ = static_cast<unsigned>(std::max(page, 0)); });
    bind_bool(spot, "common_resource", false, [this](bool common) { common_resource_ = common; });
    bind_bool(spot, "draw_under_anim", false, [this](bool under) { draw_under_anim_ = under; });
    bind_int(spot, "deep_level", 0, [this](int level) { set_level(level); });
    bind_text(spot, "animation", "", [this](std::string name) { set_animation_name(name); });
    bind_point(spot, "position", Point(0, 0), [this](Point point) { set_position(point); });
}

// Members die in reverse order of declaration, so without the explicit reset animation_name_ and
// animation_ would be gone before the holder whose updaters set them.
SVDialogPageAnimation3dSpot::~SVDialogPageAnimation3dSpot() {
    // Its updaters write into this spot.
    holder_.reset();
}

// Called when the name is set and again once the animation has loaded; without a threaded resource
// manager it does nothing.
void SVDialogPageAnimation3dSpot::mark_for_release() const {
    if (!unload_on_die_ || animation_name_.empty()) return;
    if (const std::shared_ptr<ThreadResources> manager = thread_resources::instance())
        manager->load_resource(SVResourceManager::resource_key(animation_name_), thread_resources::animation,
                               kReleaseFirstLevel);
}

// There is no test for an unchanged name: setting the same one again also drops the playing
// animation and starts from time 0.
void SVDialogPageAnimation3dSpot::set_animation_name(const std::string& name) {
    animation_name_ = name;
    animation_.reset();
    time_ = 0.0f;
    mark_for_release();
}

void SVDialogPageAnimation3dSpot::load_animation() {
    if (animation_ || !resources_) return;
    const boost::shared_ptr<quill::kestrel::a3d::Animation> loaded =
        resources_->get_animation(animation_name_, common_resource_);
    if (!loaded) return;
    animation_ = std::make_shared<quill::kestrel::a3d::AnimationRender>();
    animation_->set_animation(loaded);
    mark_for_release();
    // Measured at time 0 only, so the written size stays that of the first frame while the
    // animation plays. A box from -10.5 to 20 is 30.5 wide and is written as 31.
    const quill::kestrel::a3d::FrameBox frame = loaded->dimensions(0.0f);
    holder_->set_dimensions(quill::math::Dimensions2<int>{round_half_away(frame.right - frame.left),
                                                          round_half_away(frame.bottom - frame.top)});
}

void SVDialogPageAnimation3dSpot::on_update(float seconds) {
    DialogPageSpot::on_update(seconds);
    // The negated comparison counts a NaN alpha as hidden too. A hidden spot keeps its time and
    // goes on from there when it is seen again.
    if (!animation_ || !(alpha() > 0.0f)) return;
    animation_->update(seconds);
    time_ = animation_->time();
}

void SVDialogPageAnimation3dSpot::on_draw(Brio::Graphics& g) {
    // Loading comes before the alpha test, so a fully transparent spot still gets its animation
    // and its "dimensions".
    load_animation();
    if (!animation_ || !(alpha() > 0.0f)) return;
    const float opacity = std::min(alpha(), 1.0f);
    animation_->set_position(static_cast<float>(position().x), static_cast<float>(position().y));
    // Alpha is capped at 1 above, so the result stays within 255; 0.5 gives 127.5 + 0.5, that is
    // 128.
    animation_->set_color(255, 255, 255, static_cast<int>(std::floor(opacity * 255.0f + 0.5f)));
    animation_->render(g);
}

bool SVDialogPageAnimation3dSpot::contains(const Point& point) {
    load_animation();
    if (!animation_) return false;
    // The pixel lookup wants a point relative to the spot: (130, 90) with the spot at (100, 80)
    // becomes (30, 10).
    const quill::math::Point2<float> inside(static_cast<float>(point.x - position().x),
                                            static_cast<float>(point.y - position().y));
    return (animation_->animation()->get_pixel(inside, animation_->time(), true, 1.0f) >> 24) != 0;
}

void SVDialogPageAnimation3dSpot::on_command(const quill::kestrel_game::logic::Action& command) {
    if (command.name() != "set_time") return;
    float time = 0.0f;
    // Without a loaded animation the command is dropped, not kept for later. time_ is left alone
    // here and follows at the next update of a visible spot.
    if (command.get_float_parameter("time", time) && animation_) animation_->set_time(time);
}

}  // namespace sun_vale

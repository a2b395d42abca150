// The loading screens' picture: animations, the progress bar and the rotating tips.
#include "farm/screens/front_end/loading_draw_control.h"

#include <algorithm>
#include <string>

#include "farm/base/game_config_values.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/base/visuals/fader_control_visibility_change_effect.h"
#include "farm/hud/sv_static_text_markup.h"
#include "framework/host/image_host.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "platform/random.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Draws the loading picture from up to three animation renders and rotates a line of tips held in
// a child control. The number of tips comes from a property whose updater calls set_tips_count,
// which creates the tip control on first need. From then on a single timer in on_update hides the
// tip, waits for its fade and puts in another. The progress render does not run with time: its
// position comes from set_progress. Change mode leaves the mask and the progress render null, so
// they are tested before use.
constexpr char kLoadingNode[] = "root/loading";
constexpr char kLoadingGroup[] = "loading";
constexpr float kTipFadeSeconds = 1.0f;

// Gives null, not an empty render, when there is no animation. Each call makes a new render, so
// the play position is not shared between controls.
std::shared_ptr<quill::kestrel::a3d::AnimationRender> loading_render_of(const AnimationHandle& animation) {
    if (!animation) return nullptr;
    auto render = std::make_shared<quill::kestrel::a3d::AnimationRender>();
    render->set_animation(animation);
    return render;
}

quill::kestrel::Control::Dimensions logical_screen() {
    const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    return host ? quill::kestrel::Control::Dimensions(host->GetAppWidth(), host->GetAppHeight())
                : quill::kestrel::Control::Dimensions(1024, 768);
}

}  // namespace

LoadingDrawControl::LoadingDrawControl(bool change_mode) : change_mode_(change_mode) {
    quill::kestrel::KestrelPropertyHolder holder(kLoadingNode, kCommonPropertyManagerId);
    tips_change_time_ = holder.get_float("tips_change_time", 15.0f);
    tip_timer_ = tips_change_time_;
    // Kept as a member, unlike the local holder above, because the updater registered below has to
    // last as long as the control.
    tips_holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(kLoadingNode, kCommonPropertyManagerId);
    SVResourceManager& resources = SVResourceManager::instance();
    if (change_mode_) {
        loading_ = loading_render_of(resources.get_animation(kLoadingGroup, "data/change_loading_a3d/loading.a3d"));
    } else {
        loading_ = loading_render_of(resources.create_loading_animation());
        front_mask_ = loading_render_of(resources.get_animation(kLoadingGroup, "data/load_a3d/front_mask.a3d"));
        progress_ = loading_render_of(resources.get_animation(kLoadingGroup, "data/load_a3d/load_progress.a3d"));
    }
    set_dimensions(logical_screen());
    // Comes after the change time is read, since set_tips_count restarts the timer from it.
    tips_holder_->get_int("tips_count", 0, quill::properties::make_property_value_updater<int>([this](int count) {
                              set_tips_count(count);
                          }));
}

LoadingDrawControl::~LoadingDrawControl() {
    // The updater captures this, so it goes before anything it could touch.
    tips_holder_.reset();
    if (SVResourceManager::has_instance()) {
        SVResourceManager& resources = SVResourceManager::instance();
        resources.release_group(kLoadingGroup);
        resources.prefetch_loading_animation();
    }
}

std::u16string LoadingDrawControl::tip_text_of(int n) {
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    return skin ? skin->string_value("root/loading/tips/tips_" + std::to_string(n) + "/@text") : std::u16string();
}

// The index counts from 0 and the skin's names from 1: index 0 shows tips_1.
void LoadingDrawControl::show_tip(int index) {
    tip_index_ = index;
    tip_text_->set_text(tip_text_of(index + 1));
}

void LoadingDrawControl::set_tips_count(int count) {
    tips_count_ = std::max(0, count);
    // A count of zero or less leaves an existing tip control in place, but on_update stops
    // rotating it.
    if (tips_count_ < 1) return;
    if (!tip_text_) {
        tip_text_ = std::make_shared<SVStaticTextMarkup>("root/loading/tips/static_text", kLangPropertyManagerId);
        tip_text_->set_visibility_effect(
            std::make_shared<FaderControlVisibilityChangeEffect>(tip_text_.get(), kTipFadeSeconds));
        add_child(tip_text_.get());
    }
    // The remainder keeps the index in range: a draw of 12 with 5 tips gives index 2, shown as
    // tips_3.
    show_tip(platform::effects_rand() % tips_count_);
    tip_timer_ = tips_change_time_;
}

void LoadingDrawControl::on_update(float seconds) {
    if (tips_count_ > 0 && tip_text_) {
        tip_timer_ -= seconds;
        if (tip_timer_ < 0) {
            // Zero marks the wait for the fade. With 0.01 left and a step of 0.02 the timer falls
            // to -0.01 and is set to 0; the following steps bring it back to 0 until the fade is
            // over.
            tip_timer_ = 0;
            tip_text_->hide();
        }
        // The text changes only once the fade has ended, or the words would switch while still
        // visible.
        if (tip_timer_ == 0 && !tip_text_->effect_running()) {
            int next = 0;
            // A single tip keeps index 0; drawing until the index differs would never end.
            if (tips_count_ >= 2) {
                do {
                    next = platform::effects_rand() % tips_count_;
                } while (next == tip_index_);
            }
            show_tip(next);
            tip_text_->set_visible(true);
            tip_timer_ = tips_change_time_;
        }
    }
    // The progress render is left out on purpose of this step: updating it would move the bar away
    // from the loaded share.
    if (front_mask_) front_mask_->update(seconds);
    if (loading_) loading_->update(seconds);
}

void LoadingDrawControl::on_draw(Brio::Graphics& g) {
    if (loading_) loading_->render(g);
    if (front_mask_) front_mask_->render(g);
    if (progress_) progress_->render(g);
}

void LoadingDrawControl::set_progress(float fraction) {
    // Only the upper end is capped. With a play time of 4, a fraction of 0.25 sets the time to 1,
    // and 1.2 sets it to 4.
    fraction = std::min(fraction, 1.0f);
    if (progress_) progress_->set_time(progress_->play_time() * fraction);
}

}  // namespace sun_vale

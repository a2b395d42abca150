// The picture of a loading screen: a 3D loading animation under a front mask and a progress bar
// (itself an animation whose time is the fraction loaded), with tips that fade in turn; in change
// mode only the change animation.
#pragma once

#include <memory>

#include "kestrel/gui/controls/control.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
namespace a3d {
class AnimationRender;
}
}  // namespace quill::kestrel

namespace sun_vale {

class SVStaticTextMarkup;

class LoadingDrawControl : public quill::kestrel::Control {
public:
    explicit LoadingDrawControl(bool change_mode);
    // Gives the group "loading" back and has the next loading animation drawn.
    ~LoadingDrawControl() override;

    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

    // Capped at 1; moves the progress animation to that share of its play time.
    void set_progress(float fraction);
    // Builds the tip control when there is at least one tip and shows a random one.
    void set_tips_count(int count);

    int tips_count() const { return tips_count_; }
    // -1 before the first tip.
    int tip_index() const { return tip_index_; }
    float tip_timer() const { return tip_timer_; }
    float tips_change_time() const { return tips_change_time_; }
    bool change_mode() const { return change_mode_; }
    const std::shared_ptr<SVStaticTextMarkup>& tip_text() const { return tip_text_; }
    const std::shared_ptr<quill::kestrel::a3d::AnimationRender>& loading_render() const { return loading_; }
    const std::shared_ptr<quill::kestrel::a3d::AnimationRender>& progress_render() const { return progress_; }

    // "root/loading/tips/tips_<n>/@text", n counted from 1.
    static std::u16string tip_text_of(int n);

private:
    void show_tip(int index);

    std::shared_ptr<quill::kestrel::a3d::AnimationRender> front_mask_;
    std::shared_ptr<quill::kestrel::a3d::AnimationRender> loading_;
    std::shared_ptr<quill::kestrel::a3d::AnimationRender> progress_;
    std::shared_ptr<SVStaticTextMarkup> tip_text_;
    int tips_count_ = 0;
    float tips_change_time_ = 15.0f;
    float tip_timer_ = 15.0f;
    int tip_index_ = -1;
    bool change_mode_;
    // Declared last: it goes first, with the tips count's updater bound to this control.
    std::unique_ptr<quill::kestrel::KestrelPropertyHolder> tips_holder_;
};

}  // namespace sun_vale

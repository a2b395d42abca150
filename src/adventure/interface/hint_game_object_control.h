// The hint's indicator on the interface: up to three segments, from the right edge, for how far
// the charge has come back; a click on its balloon area opens a balloon that explains it, and the
// next click anywhere closes the balloon.
#pragma once

#include <memory>

#include "kestrel/gui/controls/control.h"

namespace quill::kestrel {
class PropertyControlHolder;
class RectanglePropertyHolder;
}  // namespace quill::kestrel

namespace quill::wander_trail {

class BaloonHint;
class HintGameObject;

class HintGameObjectControl : public kestrel::Control {
public:
    // The hint object (not owned) outlives its control.
    explicit HintGameObjectControl(HintGameObject* hint);
    ~HintGameObjectControl() override;

    // A select press is wanted; the control never keeps it.
    kestrel::VotingResult consumes_event(const kestrel::events::Event& event) override;
    kestrel::HandlingResult on_event(const kestrel::events::Event& event) override;
    void on_update(float seconds) override;
    void on_draw(Brio::Graphics& g) override;

    BaloonHint& balloon() const { return *balloon_; }

private:
    HintGameObject* hint_;
    std::unique_ptr<kestrel::PropertyControlHolder> layout_;
    std::unique_ptr<kestrel::RectanglePropertyHolder> balloon_area_;
    std::shared_ptr<BaloonHint> balloon_;
};

}  // namespace quill::wander_trail

// A plain panel: a background picture with spots drawn over it and child controls shown and
// hidden together.
#pragma once

#include <list>
#include <memory>

#include "farm/base/sv_resource_manager.h"
#include "kestrel/gui/controls/control.h"

namespace quill::kestrel {
class BasicSpot;
}

namespace sun_vale {

class ControlsHolder : public quill::kestrel::Control {
public:
    // Without a parent, 100 x 60.
    ControlsHolder();
    ~ControlsHolder() override;

    // The background at (0, 0), then the held spots in order; held controls draw as children.
    void on_draw(Brio::Graphics& g) override;

    void set_background(const ImageHandle& image) { background_ = image; }
    const ImageHandle& background() const { return background_; }
    // Takes the background's size; nothing without one.
    void fit_to_background();
    void add_spot(const std::shared_ptr<quill::kestrel::BasicSpot>& spot);
    // The owner makes the control a child of the holder as well.
    void add_control(const std::shared_ptr<quill::kestrel::Control>& control);
    // The largest width and height among the held controls and spots, wherever they lie; 0 x 0
    // without any.
    void fit_to_contents();
    void set_contents_visible(bool visible);

private:
    ImageHandle background_;
    std::list<std::shared_ptr<quill::kestrel::BasicSpot>> spots_;
    std::list<std::shared_ptr<quill::kestrel::Control>> controls_;
};

}  // namespace sun_vale

// The small hover control of the adventure interface that stands for the inventory: one picture
// normally, another while the cursor is over it, and a call on each crossing of its edge. It
// claims clicks on itself and does nothing else with them.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <functional>

#include "kestrel/gui/controls/control.h"

namespace quill::wander_trail {

class InventoryButton : public kestrel::Control {
public:
    using ImagePtr = boost::shared_ptr<Brio::Image>;

    InventoryButton();
    ~InventoryButton() override;

    kestrel::VotingResult consumes_event(const kestrel::events::Event& event) override;
    kestrel::HandlingResult on_event(const kestrel::events::Event& event) override;
    void on_draw(Brio::Graphics& g) override;

    // Shared with the game's resources, so a picture lives while the button shows it. A new
    // picture replaces the shown one when the old one was shown.
    void set_normal_image(const ImagePtr& image);
    void set_hover_image(const ImagePtr& image);
    void set_on_enter(std::function<void()> on_enter) { on_enter_ = std::move(on_enter); }
    void set_on_leave(std::function<void()> on_leave) { on_leave_ = std::move(on_leave); }

    const ImagePtr& normal_image() const { return normal_image_; }
    const ImagePtr& hover_image() const { return hover_image_; }
    const ImagePtr& current_image() const { return current_image_; }
    bool hovered() const { return hovered_; }

private:
    std::function<void()> on_enter_;
    std::function<void()> on_leave_;
    ImagePtr normal_image_;
    ImagePtr hover_image_;
    ImagePtr current_image_;
    bool hovered_ = false;
};

}  // namespace quill::wander_trail

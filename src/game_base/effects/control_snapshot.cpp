// Snapshots of controls: drawn into a memory image, or through the display into a render target.
#include <algorithm>
#include <cstdint>

#include <boost/smart_ptr/make_shared.hpp>

#include "framework/d3d/rt_image.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/widgets/widget.h"
#include "game_base/effects/image_effects.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/math/sizes.h"

namespace quill::kestrel_game {

namespace {

// Recurses through the non-null children, so a widget deep in the tree gets the same manager as
// its root. Passing null takes the manager away by the same walk.
void set_manager_of_tree(Brio::WidgetContainer& widget, Brio::WidgetManager* manager) {
    widget.manager = manager;
    for (Brio::Widget* child : widget.children)
        if (child) set_manager_of_tree(*child, manager);
}

// Controls drawn outside the widget tree borrow the application's widget manager while they draw,
// for whatever asks it (fonts, the focus, the cursor); it is taken back afterwards.
class BorrowedManager {
public:
    // Nothing is lent when the control has no widget, when its root already has a manager, or when
    // there is no host or manager to borrow from. lent_ then stays false and the destructor leaves
    // the tree alone.
    explicit BorrowedManager(kestrel::Control& control) : widget_(control.impl()) {
        if (!widget_ || widget_->manager) return;
        Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
        Brio::WidgetManager* manager = host ? host->GetWidgetManager() : nullptr;
        if (!manager) return;
        set_manager_of_tree(*widget_, manager);
        lent_ = true;
    }
    ~BorrowedManager() {
        // Null is what the root held before the loan: the constructor returns early for a root
        // that has a manager.
        if (lent_) set_manager_of_tree(*widget_, nullptr);
    }
    // A copy would take the manager back a second time, possibly while the first object's control
    // is still drawing.
    BorrowedManager(const BorrowedManager&) = delete;
    BorrowedManager& operator=(const BorrowedManager&) = delete;

private:
    Brio::Widget* widget_;
    bool lent_ = false;
};

}  // namespace

boost::shared_ptr<Brio::MemoryImage> render_control_to_image(kestrel::Control& control) {
    const kestrel::Control::Dimensions size = control.dimensions();
    auto image = boost::make_shared<Brio::MemoryImage>();
    image->Create(std::max(size.width, 0), std::max(size.height, 0));
    image->Clear();
    Brio::Graphics g(image.get());
    // Has to be a named local: a temporary would hand the manager back before draw_at runs.
    BorrowedManager borrowed(control);
    control.draw_at(g, 0, 0);
    return image;
}

boost::shared_ptr<Brio::RTImage> render_control_to_target(kestrel::Control& control) {
    const kestrel::Control::Dimensions size = control.dimensions();
    // Negative sizes become 0 before the cast, because -1 would turn into 4294967295.
    std::uint32_t width = std::uint32_t(std::max(size.width, 0));
    std::uint32_t height = std::uint32_t(std::max(size.height, 0));
    kestrel::next_power_of_two(width);
    kestrel::next_power_of_two(height);
    auto image = boost::make_shared<Brio::RTImage>(Brio::ImageHost::GetProcessHost());
    // A 300 x 200 control gets a 512 x 256 target. It is drawn from the left-top corner, and the
    // area beyond it is left to the Clear below.
    image->Create(std::int32_t(width), std::int32_t(height));
    image->Clear();
    Brio::Graphics g(image.get());
    BorrowedManager borrowed(control);
    g.BeginDraw();
    control.draw_at(g, 0, 0);
    g.EndDraw();
    return image;
}

}  // namespace quill::kestrel_game

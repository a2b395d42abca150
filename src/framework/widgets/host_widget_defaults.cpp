// The image host's default deletion queue of widgets.
#include "framework/host/image_host.h"

#include <vector>

#include "framework/widgets/widget.h"

namespace Brio {

void ImageHost::DeletePendingWidgets() {
    // Deleting a widget may queue others.
    while (!mWidgetsToDelete.empty()) {
        std::vector<Widget*> batch;
        batch.swap(mWidgetsToDelete);
        for (Widget* widget : batch) delete widget;
    }
}

}  // namespace Brio

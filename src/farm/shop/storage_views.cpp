// The storage buildings' creator of GUI pieces.
#include "farm/shop/storage_views.h"

namespace sun_vale {

namespace {

StorageViews*& registered_storage_views() {
    static StorageViews* views = nullptr;
    return views;
}

}  // namespace

CapacityCountIndicator::~CapacityCountIndicator() = default;
StorageViews::~StorageViews() = default;

StorageViews* storage_views() { return registered_storage_views(); }

void set_storage_views(StorageViews* views) { registered_storage_views() = views; }

}  // namespace sun_vale

// A counted reference to an entry of the application's shared-image table, or to a bare image.
#include "framework/graphics/shared_image_ref.h"

#include "framework/graphics/image.h"
#include "framework/host/image_host.h"

namespace Brio {

// Keeps a table entry's count in step with the references that hold it, and frees a bare image
// only when the reference owns it. Building or assigning from an entry raises the count, a move
// carries it over unchanged, and Release, run by the destructor, lowers it. A copy built here
// starts without ownership.
SharedImageRef::SharedImageRef(const SharedImageRef& other)
    : mSharedImage(other.mSharedImage), mUnsharedImage(other.mUnsharedImage) {
    if (mSharedImage) ++mSharedImage->mRefCount;
}

SharedImageRef::SharedImageRef(SharedImageRef&& other) noexcept
    : mSharedImage(other.mSharedImage), mUnsharedImage(other.mUnsharedImage), mOwnsImage(other.mOwnsImage) {
    // Emptying the source keeps its destructor from lowering the count or deleting the image now
    // held here.
    other.mSharedImage = nullptr;
    other.mUnsharedImage = nullptr;
    other.mOwnsImage = false;
}

SharedImageRef::SharedImageRef(SharedImage* entry) : mSharedImage(entry) {
    if (mSharedImage) ++mSharedImage->mRefCount;
}

SharedImageRef::~SharedImageRef() { Release(); }

SharedImageRef& SharedImageRef::operator=(const SharedImageRef& other) {
    if (this == &other) return *this;
    SharedImage* entry = other.mSharedImage;
    if (entry) ++entry->mRefCount;  // before Release, in case both name one entry
    Release();
    mSharedImage = entry;
    return *this;
}

SharedImageRef& SharedImageRef::operator=(SharedImageRef&& other) noexcept {
    if (this == &other) return *this;
    Release();
    mSharedImage = other.mSharedImage;
    mUnsharedImage = other.mUnsharedImage;
    mOwnsImage = other.mOwnsImage;
    other.mSharedImage = nullptr;
    other.mUnsharedImage = nullptr;
    other.mOwnsImage = false;
    return *this;
}

SharedImageRef& SharedImageRef::operator=(SharedImage* entry) {
    // Raised before Release: if this reference already holds the entry at count 1, it goes to 2
    // and back to 1, never reaching 0 and telling the host.
    if (entry) ++entry->mRefCount;
    Release();
    mSharedImage = entry;
    return *this;
}

SharedImageRef& SharedImageRef::operator=(Image* image) {
    Release();
    mUnsharedImage = image;
    return *this;
}

void SharedImageRef::Release() {
    if (mOwnsImage) delete mUnsharedImage;
    mUnsharedImage = nullptr;
    if (mSharedImage) {
        // Reaching 0 deletes nothing here; the entry and its image stay, and the host is only
        // told.
        if (--mSharedImage->mRefCount == 0) {
            ImageHost* host = mSharedImage->mHost ? mSharedImage->mHost : ImageHost::GetProcessHost();
            if (host) host->SetSharedImagesChanged();
        }
        mSharedImage = nullptr;
    }
}

Image* SharedImageRef::GetImage() const {
    // A bare image takes precedence over the entry's.
    if (mUnsharedImage) return mUnsharedImage;
    return mSharedImage ? mSharedImage->mImage : nullptr;
}

}  // namespace Brio

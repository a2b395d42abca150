// A counted reference to an entry of the application's shared-image table, or to a bare image.
#pragma once

#include <cstdint>
#include <string>

namespace Brio {

class Image;
class ImageHost;

// One entry of the shared-image table: the application owns it and its image, and deletes
// entries whose count stayed 0 when it cleans the table.
struct SharedImage {
    Image* mImage = nullptr;
    int32_t mRefCount = 0;
    // Told (SetSharedImagesChanged) when the count reaches 0; the process's host when null.
    ImageHost* mHost = nullptr;
    std::string mPath;
    std::string mVariant;
};

// Copies share the entry and the bare image but never own the bare image; only a reference
// made by moving from an owning one, or given mOwnsImage by hand, deletes its bare image.
class SharedImageRef {
public:
    SharedImageRef() = default;
    SharedImageRef(const SharedImageRef& other);
    // Takes everything, ownership included; the source is left empty.
    SharedImageRef(SharedImageRef&& other) noexcept;
    explicit SharedImageRef(SharedImage* entry);
    ~SharedImageRef();

    // Only the entry is taken: the bare image becomes none.
    SharedImageRef& operator=(const SharedImageRef& other);
    SharedImageRef& operator=(SharedImageRef&& other) noexcept;
    SharedImageRef& operator=(SharedImage* entry);
    // Points to the image without an entry; mOwnsImage stays as it was.
    SharedImageRef& operator=(Image* image);

    // Deletes an owned bare image, drops the entry's count (telling the host at 0), and empties.
    void Release();
    Image* GetImage() const;
    operator Image*() const { return GetImage(); }

    SharedImage* mSharedImage = nullptr;
    Image* mUnsharedImage = nullptr;
    bool mOwnsImage = false;
};

}  // namespace Brio

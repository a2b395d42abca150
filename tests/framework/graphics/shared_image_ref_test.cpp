// Shared image references: use counts of table entries, and bare images that no table knows.
#include <gtest/gtest.h>

#include "framework/graphics/image.h"
#include "framework/graphics/shared_image_ref.h"
#include "framework/host/image_host.h"

using namespace Brio;

namespace {

// Counts the notices a table entry sends to its host, so the tests can see exactly when the last
// reference goes. Entries and their host are declared before the references, and so outlive them;
// the one heap image is freed through the reference marked as its owner.
class CountingHost : public ImageHost {
public:
    void SetSharedImagesChanged() override { ++changed; }
    int changed = 0;
};

}  // namespace

TEST(SharedImageRef, TheLastReferenceToAnEntryTellsTheHost) {
    CountingHost host;
    Image image;
    SharedImage entry;
    entry.mImage = &image;
    entry.mHost = &host;
    {
        SharedImageRef first(&entry);
        SharedImageRef second(first);
        SharedImageRef third;
        third = second;
        EXPECT_EQ(entry.mRefCount, 3);
        EXPECT_EQ(third.GetImage(), &image);
        third = &entry;  // the same entry again
        EXPECT_EQ(entry.mRefCount, 3);
        first.Release();
        third.Release();
        // Two releases took the count from 3 to 1. The end of the block destroys second, which
        // brings it to 0 and sends the single notice.
        EXPECT_EQ(host.changed, 0);
    }
    EXPECT_EQ(entry.mRefCount, 0);
    EXPECT_EQ(host.changed, 1);
}

TEST(SharedImageRef, BareImagesTouchNoCountAndAreDeletedOnlyWhenOwned) {
    CountingHost host;
    SharedImage entry;
    entry.mHost = &host;
    SharedImageRef ref(&entry);
    ref = new Image;  // releases the entry first
    EXPECT_EQ(host.changed, 1);
    ref.mOwnsImage = true;
    SharedImageRef copy(ref);
    EXPECT_EQ(copy.GetImage(), ref.GetImage());
    EXPECT_FALSE(copy.mOwnsImage);
    copy.Release();
    // Moving passes on the pointer together with the ownership flag, leaving one owner to delete
    // the image.
    SharedImageRef moved(std::move(ref));
    EXPECT_TRUE(moved.mOwnsImage);
    EXPECT_EQ(ref.GetImage(), nullptr);
    EXPECT_EQ(entry.mRefCount, 0);
    EXPECT_EQ(host.changed, 1);
}

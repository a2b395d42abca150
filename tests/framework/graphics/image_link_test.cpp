// Image links: the link-file lines, path resolution, shared atlases and their release.
#include "framework/graphics/image_link.h"

#include "framework/graphics/image.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/imagelib/image_lib.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

namespace Brio {
namespace {

// Each text is parsed on its own, and a key that is missing or unusable leaves its field at the
// default.
TEST(ImageLinkFile, LinesAndRectangles) {
    struct Case {
        const char* what;
        std::string text;
        Rect rect;
        std::string texture;
    } cases[] = {
        {"CRLF lines", "texture=../atlas/a.png\r\nrect=10,20,30,40\r\n", Rect(10, 20, 30, 40), "../atlas/a.png"},
        {"LF lines keep their last character", "texture=a.png\nrect=10,20,30,40\n", Rect(10, 20, 30, 40), "a.png"},
        {"last line without a feed", "rect=10, 20 ,30,40", Rect(10, 20, 30, 40), ""},
        {"three numbers leave the rectangle", "rect=10,20,30\r\n", Rect(), ""},
        {"unreadable number stops the line", "rect=10,x20,30,40\n", Rect(), ""},
        {"empty lines and others are ignored", "\n\nname=b\nTEXTURE=c.png\ntexture=d.png", Rect(), "d.png"},
    };
    // Both fields are compared in each case, so a bad rectangle is also shown not to invent a
    // texture. Keys are case-sensitive: "TEXTURE=c.png" is passed over and "d.png" wins.
    for (const Case& c : cases) {
        const ImageLinkEntry e = ParseImageLink(c.text);
        EXPECT_EQ(e.mRect, c.rect) << c.what;
        EXPECT_EQ(e.mTexture, c.texture) << c.what;
    }
    // Only the first 1024 bytes are read: a rectangle past them is not seen.
    const std::string longFile = "texture=a.png\n" + std::string(1100, '#') + "\nrect=1,2,3,4\n";
    // The rectangle line starts at byte 14 + 1100 + 1 = 1115, beyond the limit.
    EXPECT_EQ(ParseImageLink(longFile).mRect, Rect());
}

// The folder of the link file is the starting point, and each ".." removes one segment from what
// has been gathered so far.
TEST(ImageLinkFile, TexturePathsResolveBySegment) {
    EXPECT_EQ(ResolveLinkTexture("images/ui", "../atlas/a.png"), "images/atlas/a.png");
    EXPECT_EQ(ResolveLinkTexture("images/ui", "a/../b.png"), "images/ui/b.png");
    // Backslashes separate segments like slashes, and a single dot adds nothing.
    EXPECT_EQ(ResolveLinkTexture("images/ui", "..\\x\\.\\c.png"), "images/x/c.png");
    EXPECT_EQ(ResolveLinkTexture("", "a.png"), "a.png");
    // Above the data root.
    EXPECT_EQ(ResolveLinkTexture("images/ui", "../../../a.png"), "");
    EXPECT_EQ(ResolveLinkTexture("", "../a.png"), "");
    // The leading slash of an absolute folder is kept.
    EXPECT_EQ(ResolveLinkTexture("/data/images", "../a.png"), "/data/a.png");
}

// Closes the loop between images and loader: a view that holds a shared parent reports to the
// process host when it is destroyed, and this host passes the parent on to the loader. Links must
// therefore be destroyed while the host is still alive.
class LinkHost : public ImageHost {
public:
    LinkHost() : loader(this) { ImageHost::SetProcessHost(this); }
    // Runs before the loader member is destroyed, so the process host never points at a host whose
    // loader is gone.
    ~LinkHost() override { ImageHost::SetProcessHost(nullptr); }
    void ReleaseSharedParent(Image* parent) override { loader.ReleaseAtlas(parent); }
    ImageLinkLoader loader;
};

// Must return void because it uses ASSERT_TRUE, which leaves just this helper on failure, not the
// calling test.
void WriteAtlas(const std::string& path, int32_t w, int32_t h) {
    ImageLib::Image image;
    ASSERT_TRUE(image.Allocate(w, h));
    // The pixel's index is its colour, so reading a pixel back tells which atlas position it came
    // from.
    for (int32_t i = 0; i < w * h; ++i) image.mBits[i] = 0xFF000000u | uint32_t(i);
    ASSERT_TRUE(ImageLib::WritePngImage(path, &image));
}

TEST(ImageLinkLoader, AtlasesAreDecodedOnceAndReleasedWithTheirLastLink) {
    sunvale_test::ScratchFolder dir;
    const std::string root = dir.root();
    std::filesystem::create_directories(root + "/images/atlas");
    WriteAtlas(root + "/images/atlas/a.png", 64, 64);
    dir.put("images/ui/button.ilnk", "texture=../atlas/a.png\r\nrect=10,20,30,40\r\n");
    dir.put("images/ui/icon.ilnk", "texture=../atlas/a.png\nrect=0,0,8,8\n");
    // The rectangle would reach 60 + 8 = 68 in an atlas of 64 x 64.
    dir.put("images/ui/outside.ilnk", "texture=../atlas/a.png\nrect=60,60,8,8\n");
    dir.put("images/ui/missing.ilnk", "texture=../atlas/none.png\nrect=0,0,8,8\n");
    dir.put("images/ui/broken.ilnk", "texture=bad.png\nrect=0,0,8,8\n");
    dir.put("images/ui/bad.png", "not a picture");
    std::string climb;
    // Forty steps up are meant to outnumber the folders in the scratch path, so that resolving
    // runs out of segments.
    for (int i = 0; i < 40; ++i) climb += "../";
    dir.put("images/ui/climb.ilnk", "texture=" + climb + "etc/a.png\nrect=0,0,8,8\n");
    {
        // Declared before the two links so that it outlives them, even if an assertion leaves the
        // scope early.
        LinkHost host;
        // The request names a .png that does not exist; the loader finds the .ilnk of the same
        // name in its place.
        std::unique_ptr<Image> button(host.loader.LoadImageLink(root + "/images/ui/button.png", true));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->mWidth, 30);
        EXPECT_EQ(button->mHeight, 40);
        EXPECT_EQ(button->mParentRect, Rect(10, 20, 30, 40));
        // View coordinates are offset by the rectangle: (0, 0) is atlas pixel (10, 20), index 20 *
        // 64 + 10 = 1290.
        EXPECT_EQ(button->GetPixel(0, 0).PackedARGB(), 0xFF000000u | uint32_t(20 * 64 + 10));
        std::unique_ptr<Image> icon(host.loader.LoadImageLink(root + "/images/ui/icon.png", true));
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->mParent, button->mParent);
        EXPECT_EQ(host.loader.AtlasCount(), 1u);
        EXPECT_EQ(host.loader.AtlasUses(root + "/images/atlas/a.png"), 2);

        EXPECT_FALSE(host.loader.LoadImageLink(root + "/images/ui/plain.png", true));    // no link file
        EXPECT_FALSE(host.loader.LoadImageLink(root + "/images/ui/missing.png", true));  // no atlas
        EXPECT_FALSE(host.loader.LoadImageLink(root + "/images/ui/broken.png", true));   // undecodable
        EXPECT_FALSE(host.loader.LoadImageLink(root + "/images/ui/outside.png", true));  // rect past the atlas
        EXPECT_FALSE(host.loader.LoadImageLink(root + "/images/ui/climb.png", true));    // above the root
        // The refused rectangle had found this same atlas, so a failed load must not leave a use
        // counted, or the atlas would never be released.
        EXPECT_EQ(host.loader.AtlasUses(root + "/images/atlas/a.png"), 2);

        // One use remains after this, so the atlas has to stay; it goes when the icon is
        // destroyed.
        button.reset();
        EXPECT_EQ(host.loader.AtlasCount(), 1u);
        icon.reset();
        EXPECT_EQ(host.loader.AtlasCount(), 0u);
    }
}

}  // namespace
}  // namespace Brio

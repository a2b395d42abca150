// Image links: ".ilnk" files that say an image is a rectangle of a larger atlas image.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "framework/graphics/rect.h"

namespace Brio {

class Image;
class ImageHost;
class MemoryImage;

// The parsed contents of a link file.
struct ImageLinkEntry {
    Rect mRect;
    // As the file writes it, relative to the link's folder.
    std::string mTexture;
};

// Reads a link file's text (at most its first 1024 bytes): "texture=<path>" and
// "rect=<x>,<y>,<w>,<h>" lines, LF or CRLF ended. A rectangle line without exactly four numbers
// leaves the rectangle as it was.
ImageLinkEntry ParseImageLink(const std::string& text);

// The atlas path of a link: the texture path resolved segment by segment against the link's
// folder. Empty when it climbs above the data root.
std::string ResolveLinkTexture(const std::string& folder, const std::string& texture);

// The application's link loader: link files are read once, atlases decoded once and shared by
// every link image made from them, and deleted when the last of those is destroyed.
class ImageLinkLoader {
public:
    explicit ImageLinkLoader(ImageHost* app = nullptr);
    ~ImageLinkLoader();
    ImageLinkLoader(const ImageLinkLoader&) = delete;
    ImageLinkLoader& operator=(const ImageLinkLoader&) = delete;

    // The image of imagePath as a view of its atlas, when "<imagePath without extension>.ilnk"
    // exists; none when there is no link (the caller decodes the file itself), when the atlas is
    // missing, undecodable or climbs above the data root, or when the rectangle does not lie in
    // the atlas. The view holds its atlas until it is destroyed (the host's ReleaseSharedParent
    // hands it to ReleaseAtlas).
    Image* LoadImageLink(const std::string& imagePath, bool alphaCheck);
    // Gives back one link image's hold on its atlas; false when the image is no atlas of this loader.
    bool ReleaseAtlas(Image* atlas);

    size_t AtlasCount() const;
    int32_t AtlasUses(const std::string& atlasPath) const;

private:
    struct AtlasUse {
        std::string mPath;
        int32_t mCount = 0;
    };

    ImageHost* mApp;
    mutable std::mutex mLock;
    std::map<std::string, ImageLinkEntry> mLinks;
    std::map<std::string, MemoryImage*> mAtlases;
    std::map<Image*, AtlasUse> mUses;
};

}  // namespace Brio

// Image links: the link-file reader, atlas path resolution and the shared atlases.
#include "framework/graphics/image_link.h"

#include <cctype>
#include <cstdio>
#include <memory>
#include <vector>

#include "framework/graphics/image.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/imagelib/image_lib.h"
#include "framework/services/pak_interface.h"
#include "quill/log/log_channel.h"

namespace Brio {

namespace {

// Turns a small text file into a view of a larger, shared atlas image. LoadImageLink derives the
// link's path, parses the file once into mLinks, resolves the texture path to a key, then finds or
// decodes the atlas and wraps the rectangle in a new Image. mAtlases owns the atlases and mUses
// counts the views on each; both change together under mLock. ReleaseAtlas must be called once per
// destroyed view, and the last call deletes the atlas.
constexpr size_t kMaxLinkBytes = 1024;

// Up to four integers, each optionally followed by one separator; white space before either is
// skipped. Answers how many integers were read.
int ReadRect(const std::string& s, size_t at, int32_t out[4]) {
    int count = 0;
    auto skipSpace = [&] {
        while (at < s.size() && std::isspace(static_cast<unsigned char>(s[at]))) ++at;
    };
    while (count < 4) {
        skipSpace();
        size_t start = at;
        if (at < s.size() && (s[at] == '-' || s[at] == '+')) ++at;
        const size_t digits = at;
        int64_t value = 0;
        while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at]))) {
            value = value * 10 + (s[at] - '0');
            // Clamping at each digit keeps the next multiplication far inside 64 bits and lets the
            // negated value fit too: "-99999999999" becomes -2147483647.
            if (value > INT32_MAX) value = INT32_MAX;
            ++at;
        }
        // A sign alone or any other non-digit ends the read, so "1,2,x,4" answers 2 and the caller
        // drops the whole rectangle.
        if (at == digits) return count;
        out[count++] = int32_t(s[start] == '-' ? -value : value);
        skipSpace();
        if (at >= s.size()) return count;
        ++at;  // the separator
    }
    return count;
}

}  // namespace

ImageLinkEntry ParseImageLink(const std::string& text) {
    ImageLinkEntry entry;
    const std::string data = text.substr(0, kMaxLinkBytes);
    size_t start = 0;
    // The test is <= because text ending in a line feed leaves start equal to the size; that pass
    // sees an empty last line and breaks. When a key is repeated, the later valid line wins.
    while (start <= data.size()) {
        size_t end = data.find('\n', start);
        const bool last = end == std::string::npos;
        if (last) end = data.size();
        std::string line = data.substr(start, end - start);
        // Only a carriage return before the feed belongs to the line end.
        if (!last && !line.empty() && line.back() == '\r') line.pop_back();
        if (line.compare(0, 8, "texture=") == 0) {
            entry.mTexture = line.substr(8);
        } else if (line.compare(0, 5, "rect=") == 0) {
            int32_t v[4];
            if (ReadRect(line, 5, v) == 4) entry.mRect = Rect(v[0], v[1], v[2], v[3]);
        }
        if (last) break;
        start = end + 1;
    }
    return entry;
}

std::string ResolveLinkTexture(const std::string& folder, const std::string& texture) {
    std::vector<std::string> parts;
    auto split = [&parts](const std::string& path, bool mayClimb) {
        std::string segment;
        for (size_t i = 0; i <= path.size(); ++i) {
            // A separator is supplied past the end so that the last segment is flushed like the
            // others. Empty segments are dropped, so a leading slash in the texture does not make
            // it absolute.
            const char c = i < path.size() ? path[i] : '/';
            if (c != '/' && c != '\\') {
                segment += c;
                continue;
            }
            if (segment == "..") {
                if (!mayClimb || parts.empty()) return false;
                parts.pop_back();
            } else if (!segment.empty() && segment != ".") {
                parts.push_back(segment);
            }
            segment.clear();
        }
        return true;
    };
    // The folder goes first, so ".." in the texture removes folder segments: "images/ui" with
    // "../atlas/a.png" gives "images/atlas/a.png", while "../../../a.png" finds nothing left to
    // remove and gives an empty string.
    if (!split(folder, true) || !split(texture, true) || parts.empty()) return std::string();
    // An absolute folder keeps its root.
    std::string out = !folder.empty() && folder[0] == '/' ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i) out += (i == 0 ? "" : "/") + parts[i];
    return out;
}

ImageLinkLoader::ImageLinkLoader(ImageHost* app) : mApp(app ? app : ImageHost::GetProcessHost()) {}

ImageLinkLoader::~ImageLinkLoader() {
    // Atlases go whatever their use counts say, so link images must be destroyed before the
    // loader: their mParent points at these objects.
    for (auto& [path, atlas] : mAtlases) delete atlas;
}

Image* ImageLinkLoader::LoadImageLink(const std::string& imagePath, bool alphaCheck) {
    const size_t slash = imagePath.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : imagePath.substr(0, slash);
    const size_t dot = imagePath.find_last_of('.');
    // A dot counts as an extension only after the last slash: "ui.v2/logo" keeps its whole name
    // and looks for "ui.v2/logo.ilnk".
    const std::string base =
        dot != std::string::npos && (slash == std::string::npos || dot > slash) ? imagePath.substr(0, dot) : imagePath;
    const std::string linkPath = base + ".ilnk";

    // Held through reading and decoding, so two threads asking for the same atlas cannot both
    // decode it.
    std::lock_guard<std::mutex> guard(mLock);
    auto link = mLinks.find(linkPath);
    if (link == mLinks.end()) {
        PakFile* file = PakFileOpen(linkPath, "rb");
        // A missing link is not remembered, so the next call looks for the file again.
        if (!file) return nullptr;
        std::string text(kMaxLinkBytes, '\0');
        const int got = PakFileRead(text.data(), 1, int(kMaxLinkBytes), file);
        PakFileClose(file);
        text.resize(got > 0 ? size_t(got) : 0);
        link = mLinks.emplace(linkPath, ParseImageLink(text)).first;
    }
    const ImageLinkEntry& entry = link->second;
    const std::string atlasPath = ResolveLinkTexture(folder, entry.mTexture);
    if (atlasPath.empty()) {
        quill::log_error().open() << "image link \"" << linkPath << "\": texture \"" << entry.mTexture
                                  << "\" lies outside the data folder\n";
        return nullptr;
    }

    MemoryImage* atlas = nullptr;
    auto found = mAtlases.find(atlasPath);
    if (found != mAtlases.end()) {
        atlas = found->second;
    } else {
        std::unique_ptr<ImageLib::Image> decoded(ImageLib::ReadImage(atlasPath, true));
        if (!decoded) return nullptr;
        auto made = std::make_unique<MemoryImage>(mApp);
        made->mPath = atlasPath;
        // alphaCheck matters only for the call that decodes the atlas; later links share the flags
        // as they stand.
        made->SetBits(decoded->mBits, decoded->mWidth, decoded->mHeight, alphaCheck);
        atlas = made.release();
    }
    // A rectangle outside the atlas would let draws read beyond its pixels.
    const Rect& r = entry.mRect;
    // The sums are made in 64 bits because x = 2147483647 with width 1 would overflow 32 bits and
    // could slip past the test.
    if (r.mWidth <= 0 || r.mHeight <= 0 || r.mX < 0 || r.mY < 0 || int64_t(r.mX) + r.mWidth > atlas->mWidth ||
        int64_t(r.mY) + r.mHeight > atlas->mHeight) {
        quill::log_error().open() << "image link \"" << linkPath << "\": rectangle lies outside its texture\n";
        // An atlas decoded by this call is not in the maps yet and would leak; one that was found
        // still serves other views.
        if (found == mAtlases.end()) delete atlas;
        return nullptr;
    }
    if (found == mAtlases.end()) {
        mAtlases[atlasPath] = atlas;
        mUses[atlas] = AtlasUse{atlasPath, 1};
    } else {
        ++mUses[atlas].mCount;
    }
    auto* image = new Image();
    image->InitSubImage(atlas, r);
    // Marks the view as holding the use counted above, to be given back when it is destroyed.
    image->mHoldsSharedParent = true;
    image->mPath = imagePath;
    return image;
}

bool ImageLinkLoader::ReleaseAtlas(Image* atlas) {
    MemoryImage* dead = nullptr;
    {
        std::lock_guard<std::mutex> guard(mLock);
        auto use = mUses.find(atlas);
        if (use == mUses.end()) return false;
        // With two views the first release takes the count from 2 to 1 and stops here; the second
        // reaches 0 and drops both map entries. The parsed link stays in mLinks.
        if (--use->second.mCount > 0) return true;
        auto entry = mAtlases.find(use->second.mPath);
        if (entry != mAtlases.end()) {
            dead = entry->second;
            mAtlases.erase(entry);
        }
        mUses.erase(use);
    }
    // Deleted after the guard's scope ends, because the MemoryImage destructor calls into the host
    // and should not do so under mLock.
    delete dead;
    return true;
}

size_t ImageLinkLoader::AtlasCount() const {
    std::lock_guard<std::mutex> guard(mLock);
    return mAtlases.size();
}

int32_t ImageLinkLoader::AtlasUses(const std::string& atlasPath) const {
    std::lock_guard<std::mutex> guard(mLock);
    // The key is the resolved path, with forward slashes and no dot segments.
    auto entry = mAtlases.find(atlasPath);
    if (entry == mAtlases.end()) return 0;
    auto use = mUses.find(entry->second);
    return use == mUses.end() ? 0 : use->second.mCount;
}

}  // namespace Brio

// The process-wide table of texture images shared by the maps of every animation, counted by
// their uses and guarded by one lock.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Brio {
class Image;
}

namespace quill::kestrel::a3d {

class AnimationLoaderBase;

// How a missing texture is reported: a log line, a message box, or nothing.
enum TextureReport : std::int32_t { report_to_log = 0, report_in_box = 1, report_nothing = 2 };

class TextureCache {
public:
    // Made on first use and kept for the process; its images are dropped at exit.
    static TextureCache& instance();

    // The image of a texture name (its extension dropped) in a folder ("" or ending in "/"),
    // loaded through the loader on first use and counted once per call. A missing image is
    // reported by mode: 0 logs "File :<path> not found!" on "animationA3d", 1 shows it in a
    // box captioned "Error" (both give an empty image and count nothing); other modes keep the
    // empty image as the entry. `counted` tells whether a use was counted, to give back with
    // release. The lock is not held while the loader reads.
    boost::shared_ptr<Brio::Image> acquire(const std::string& name, const std::string& folder,
                                           AnimationLoaderBase& loader, std::int32_t mode, bool* counted = nullptr);
    // Gives back one use; the last one drops the image and the entry.
    void release(const std::string& name, const std::string& folder);
    // Counts one more use of an entry that exists (a copy of a map that holds one); false
    // when there is none.
    bool retain(const std::string& name, const std::string& folder);

    // Uses counted for the entry, 0 without one.
    std::int32_t uses(const std::string& name, const std::string& folder) const;
    // Drops every entry.
    void clear();

private:
    struct Entry {
        boost::shared_ptr<Brio::Image> image;
        std::int32_t uses = 0;
    };

    TextureCache() = default;
    static std::string key_of(const std::string& name, const std::string& folder);

    mutable std::mutex lock_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace quill::kestrel::a3d

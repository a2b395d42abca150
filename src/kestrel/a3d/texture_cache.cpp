// The texture cache.
#include "kestrel/a3d/texture_cache.h"

#include <cstdlib>

#include "framework/graphics/image.h"
#include "kestrel/a3d/animation_loader_base.h"
#include "kestrel/a3d/texture_names.h"
#include "platform/window/message_box.h"
#include "quill/log/log_channel.h"

namespace quill::kestrel::a3d {

namespace {

// Keeps one counted image per texture path behind a single lock, and logs images that cannot be
// loaded. Acquire and retain add a use to an entry and release takes one away, so each counted use
// needs one release with a name and folder that give the same key. Loading and the freeing of
// images are arranged to happen outside the lock.
LogChannel& animation_log() {
    static LogChannel* channel = new LogChannel("animationA3d", kLogError, 0);
    return *channel;
}

}  // namespace

TextureCache& TextureCache::instance() {
    // Never destroyed: a map that outlives the statics may still give its uses back. Only the
    // images go at exit.
    static TextureCache* cache = [] {
        auto* made = new TextureCache;
        // Registered inside the initializer of the static, so it happens once however often
        // instance() is called.
        std::atexit([] { TextureCache::instance().clear(); });
        return made;
    }();
    return *cache;
}

std::string TextureCache::key_of(const std::string& name, const std::string& folder) {
    // Folder "maps/" with "wood.tga" or "wood.dds" gives "maps/wood" in both cases, so the two
    // share one entry. Letter case is kept and tells entries apart.
    return folder + without_extension(name);
}

boost::shared_ptr<Brio::Image> TextureCache::acquire(const std::string& name, const std::string& folder,
                                                     AnimationLoaderBase& loader, std::int32_t mode, bool* counted) {
    // Set before the first return, so the caller gets a valid answer on each path that counts
    // nothing.
    if (counted) *counted = false;
    if (name.empty()) return {};
    const std::string key = key_of(name, folder);
    {
        std::lock_guard<std::mutex> guard(lock_);
        auto found = entries_.find(key);
        if (found != entries_.end()) {
            ++found->second.uses;
            if (counted) *counted = true;
            return found->second.image;
        }
    }
    // The loader receives the key, which has no extension. The guard above has ended its scope, so
    // other threads can use the cache during the read.
    boost::shared_ptr<Brio::Image> image = loader.load_image(key);
    if (!image) {
        const std::string text = "File :" + key + " not found!";
        if (mode == report_to_log) {
            animation_log().open() << text << '\n';
            return {};
        }
        if (mode == report_in_box) {
            platform::window::message_box(nullptr, text, "Error", platform::window::box_style::Ok);
            return {};
        }
    }
    std::lock_guard<std::mutex> guard(lock_);
    // The lookup creates an entry with 0 uses when there is none, which is how the test below
    // tells a new entry from one that another thread added. In the modes that report nothing an
    // empty image is stored too, and later calls get it without another load while the entry
    // lasts.
    Entry& entry = entries_[key];
    // Another thread may have loaded the same texture meanwhile: its image stays and this
    // holder is counted with it, so every holder gives back a use that was counted.
    if (entry.uses > 0) {
        ++entry.uses;
    } else {
        entry.image = image;
        entry.uses = 1;
    }
    if (counted) *counted = true;
    return entry.image;
}

void TextureCache::release(const std::string& name, const std::string& folder) {
    // Locals are destroyed in reverse order, so this must stay declared before the guard.
    boost::shared_ptr<Brio::Image> dropped;  // freed after the lock is given up
    std::lock_guard<std::mutex> guard(lock_);
    auto found = entries_.find(key_of(name, folder));
    // A release after clear() finds no entry and changes nothing.
    if (found == entries_.end()) return;
    if (--found->second.uses <= 0) {
        dropped = std::move(found->second.image);
        entries_.erase(found);
    }
}

bool TextureCache::retain(const std::string& name, const std::string& folder) {
    std::lock_guard<std::mutex> guard(lock_);
    auto found = entries_.find(key_of(name, folder));
    if (found == entries_.end()) return false;
    ++found->second.uses;
    return true;
}

std::int32_t TextureCache::uses(const std::string& name, const std::string& folder) const {
    std::lock_guard<std::mutex> guard(lock_);
    auto found = entries_.find(key_of(name, folder));
    return found == entries_.end() ? 0 : found->second.uses;
}

void TextureCache::clear() {
    std::unordered_map<std::string, Entry> dropped;
    {
        std::lock_guard<std::mutex> guard(lock_);
        // The swap empties the table under the lock, and the images are let go when `dropped`
        // leaves the function, after the guard has ended.
        dropped.swap(entries_);
    }
}

}  // namespace quill::kestrel::a3d

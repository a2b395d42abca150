// The engine's resource manager: loads try the language's (or the relocated) copy of a path first,
// and a group can be loaded step by step with progress.
#pragma once

#include <cstdint>
#include <string>

#include "framework/resources/resource_manager.h"

namespace Brio {
class MemoryImage;
}

namespace quill::kestrel {

class ResourceManager : public Brio::ResourceManager {
public:
    explicit ResourceManager(Brio::ImageHost* app);
    ~ResourceManager() override;

    // Resets the failure, begins the group and answers how many of its resources will load.
    int32_t begin_group(const std::string& group);
    // One step: true when a resource was loaded; false when the group is complete (it is then
    // marked loaded). A failed load raises "Can't load resources" with the manager's error text.
    bool load_next();
    int32_t loaded_count() const { return loaded_; }
    int32_t total_count() const { return total_; }

    // Whether the archive layer opens the path for reading.
    static bool file_readable(const std::string& path);
    // Whether a file (not a folder) exists for the path; a path without an extension matches
    // any extension.
    static bool file_exists_for(const std::string& path);
    // A new image owned by the caller: the rewritten data path first, then the path itself.
    Brio::MemoryImage* load_image_file(const std::string& path);

    bool LoadImageResource(ImageRes* res) override;
    bool LoadFontResource(FontRes* res) override;
    bool LoadSoundResource(SoundRes* res) override;

private:
    // The record's path becomes its rewritten form when that names a file.
    static void rewrite_path(BaseRes* res);

    int32_t total_ = 0;
    int32_t loaded_ = 0;
};

}  // namespace quill::kestrel

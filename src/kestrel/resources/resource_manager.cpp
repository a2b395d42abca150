// The engine's resource manager.
#include "kestrel/resources/resource_manager.h"

#include <vector>

#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/services/pak_interface.h"
#include "kestrel/config/data_path.h"
#include "platform/os/folder_scan.h"
#include "quill/assertion.h"
#include "quill/profile/profiler.h"

namespace quill::kestrel {

// Wraps the framework's resource manager with two additions: a step-by-step group load that counts
// its progress, and a path rewrite ahead of image, font and sound loads. A caller starts with
// begin_group, which resets the counters, then repeats load_next until it answers false. The
// rewrite changes the record itself, so the base class loads from the new path without knowing of
// it.
ResourceManager::ResourceManager(Brio::ImageHost* app) : Brio::ResourceManager(app) {}

ResourceManager::~ResourceManager() = default;

int32_t ResourceManager::begin_group(const std::string& group) {
    ResetError();
    BeginGroup(group);
    loaded_ = 0;
    total_ = CountResources(group);
    return total_;
}

bool ResourceManager::load_next() {
    ProfileScope scope("ResourceManager::load_next()");
    if (LoadNext()) {
        ++loaded_;
        return true;
    }
    // The base answers false both at the end of a group and on a failure; the error flag tells
    // them apart, which is why begin_group clears it first.
    if (!HadError()) {
        MarkGroupLoaded(CurrentGroup());
        return false;
    }
    raise_runtime_error(
        {"src\\quill\\kestrel\\ResourceManager", __LINE__, "quill::kestrel::ResourceManager::load_next"},
        "Can't load resources: " + ErrorText());
}

bool ResourceManager::file_readable(const std::string& path) {
    PakFile* file = PakFileOpen(path, "r");
    if (!file) return false;
    PakFileClose(file);
    return true;
}

bool ResourceManager::file_exists_for(const std::string& path) {
    const std::size_t sep = path.find_last_of("/\\");
    const std::size_t dot = path.rfind('.');
    // A dot counts only after the last separator: "art/v1.2/logo" has no extension and is scanned
    // as "art/v1.2/logo.*".
    const bool has_extension = dot != std::string::npos && (sep == std::string::npos || dot > sep);
    std::vector<platform::os::FolderEntry> entries;
    if (!platform::os::scan_folder(has_extension ? path : path + ".*", entries)) return false;
    for (const platform::os::FolderEntry& entry : entries) {
        if (!entry.info.directory) return true;
    }
    return false;
}

Brio::MemoryImage* ResourceManager::load_image_file(const std::string& path) {
    if (!GetApp()) return nullptr;
    if (Brio::MemoryImage* image = GetApp()->ImageFromFile(localize_data_path(path), true)) return image;
    return GetApp()->ImageFromFile(path, true);
}

void ResourceManager::rewrite_path(BaseRes* res) {
    const std::string rewritten = localize_data_path(res->mPath);
    if (rewritten == res->mPath) return;
    // The folder scan accepts a path without an extension, while the second test asks the archive
    // layer for the exact name. If both fail, the record keeps its path.
    if (file_exists_for(rewritten) || file_readable(rewritten)) res->mPath = rewritten;
}

bool ResourceManager::LoadImageResource(ImageRes* res) {
    rewrite_path(res);
    return Brio::ResourceManager::LoadImageResource(res);
}

bool ResourceManager::LoadFontResource(FontRes* res) {
    rewrite_path(res);
    return Brio::ResourceManager::LoadFontResource(res);
}

bool ResourceManager::LoadSoundResource(SoundRes* res) {
    rewrite_path(res);
    return Brio::ResourceManager::LoadSoundResource(res);
}

}  // namespace quill::kestrel

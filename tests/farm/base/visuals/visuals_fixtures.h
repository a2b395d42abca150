// What the tests of the field's drawing pieces share: property values set as a designer sets
// them, and the game's resource manager over a threaded manager of the tests' own.
#pragma once

#include <memory>
#include <string>

#include "../../app/installed_thread_resources.h"
#include "farm/base/sv_resource_manager.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace farm_test {

// Sets the property of the node in the document with that id (made when missing), as an edit in
// the property window does.
inline void set_node_property(const std::string& manager_id, const std::string& node, const std::string& name,
                              const std::string& value) {
    quill::kestrel::KestrelPropertyHolder holder(node, manager_id);
    holder.get_string(name, value);
    holder.node()->own_property(name)->set_value(value);
}

// A picture of one colour.
inline std::shared_ptr<Brio::MemoryImage> plain_image(int width, int height, std::uint32_t argb) {
    auto image = std::make_shared<Brio::MemoryImage>();
    image->Create(width, height);
    std::uint32_t* bits = image->GetBits();
    for (int i = 0; i < width * height; ++i) bits[i] = argb;
    image->MarkBitsChanged();
    return image;
}

// The process's game resource manager over the engine's threaded manager of the tests' own, for
// the life of the scope.
class FakeGameResources {
public:
    FakeGameResources() { sun_vale::SVResourceManager::release_instance(); }
    ~FakeGameResources() { sun_vale::SVResourceManager::release_instance(); }
    FakeGameResources(const FakeGameResources&) = delete;
    FakeGameResources& operator=(const FakeGameResources&) = delete;

    // The picture of that key exists, loaded as this image.
    void add_image(const std::string& key, const std::shared_ptr<Brio::MemoryImage>& image) {
        fake->existing.insert(key);
        fake->pictures[key] = image;
    }

    InstalledThreadResources installed;
    // The loader behind it: the names that exist and those loaded.
    const std::shared_ptr<NamedResourcesLoader>& fake = installed.loader;
};

}  // namespace farm_test

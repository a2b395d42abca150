// What the tests of the field's drawing pieces share: property values set as a designer sets
// them, and the game's resource manager over a threaded manager of the tests' own.
#pragma once

#include <boost/make_shared.hpp>

#include <memory>
#include <string>

#include "../../resources/fake_threaded_resources.h"
#include "farm/resources/sv_resource_manager.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/kestrel_property_holder.h"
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
inline boost::shared_ptr<Brio::MemoryImage> plain_image(int width, int height, std::uint32_t argb) {
    auto image = boost::make_shared<Brio::MemoryImage>();
    image->Create(width, height);
    std::uint32_t* bits = image->GetBits();
    for (int i = 0; i < width * height; ++i) bits[i] = argb;
    image->MarkBitsChanged();
    return image;
}

// The process's game resource manager over a fake threaded manager for the life of the scope.
class FakeGameResources {
public:
    FakeGameResources() : saved_(sun_vale::resource_services()) {
        sun_vale::SVResourceManager::release_instance();
        sun_vale::resource_services().threaded_resources = [this](const std::shared_ptr<sun_vale::ResourcesLoader>&) {
            return fake;
        };
    }
    ~FakeGameResources() {
        sun_vale::SVResourceManager::release_instance();
        sun_vale::resource_services() = saved_;
    }
    FakeGameResources(const FakeGameResources&) = delete;
    FakeGameResources& operator=(const FakeGameResources&) = delete;

    // The resource of that key exists, loaded, with this object.
    void add(const std::string& key, int kind, const boost::shared_ptr<void>& object) {
        fake->records.push_back({key, kind, 2, true, object});
    }
    void add_image(const std::string& key, const boost::shared_ptr<Brio::MemoryImage>& image) {
        add(key, sun_vale::kind_image, image);
    }

    std::shared_ptr<FakeThreadedResources> fake = std::make_shared<FakeThreadedResources>();

private:
    sun_vale::ResourceServices saved_;
};

}  // namespace farm_test

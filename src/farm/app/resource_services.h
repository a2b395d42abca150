// What the game's resource manager stands on below it: the engine's threaded resource manager and
// loader interface, the main skin's loaded images and fonts, the designer mode, the animation file
// reader and the data-path rule. Each is reached through this one table, so the manager works
// (and is tested) while the engine pieces are still being built; the engine fills the defaults.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Brio {
class Font;
class Image;
}  // namespace Brio

namespace quill::kestrel::a3d {
class Animation;
}

namespace sun_vale {

using ImageHandle = boost::shared_ptr<Brio::Image>;
using AnimationHandle = boost::shared_ptr<quill::kestrel::a3d::Animation>;
using FontHandle = boost::shared_ptr<Brio::Font>;
using GenericHandle = boost::shared_ptr<void>;

// Kinds as the threaded resource manager numbers them.
enum ResourceKind : int { kind_generic0 = 0, kind_generic1 = 1, kind_font = 2, kind_image = 3, kind_animation = 4 };

// One known resource as the threaded resource manager reports it.
struct ResourceRecord {
    int priority = 0;
    int kind = 0;
    std::string name;
};

// Makes each kind of resource from a file; the threaded resource manager calls it, on its worker
// for queued loads and on the caller's thread for fetches, one load at a time.
class ResourcesLoader {
public:
    virtual ~ResourcesLoader() = default;
    virtual AnimationHandle load_animation(const std::string& path) = 0;
    virtual ImageHandle load_image(const std::string& path) = 0;
    virtual FontHandle load_font(const std::string& path) = 0;
    virtual GenericHandle load_kind0(const std::string& path) = 0;
    virtual GenericHandle load_kind1(const std::string& path) = 0;
};

// The operations of the threaded resource manager that the game uses. Names are keys, compared
// byte for byte; getters load on the calling thread when needed and keep a known name's priority.
class ThreadedResources {
public:
    virtual ~ThreadedResources() = default;
    // Queues a request; the worker enters the name or gives a known one the new priority.
    virtual void load_resource(const std::string& name, int kind, int priority) = 0;
    virtual ImageHandle get_image(const std::string& name, int priority) = 0;
    virtual AnimationHandle get_animation(const std::string& name, int priority) = 0;
    virtual FontHandle get_font(const std::string& name, int priority) = 0;
    virtual bool is_loaded(const std::string& name) = 0;
    // True for an empty list.
    virtual bool all_loaded(const std::vector<std::string>& names) = 0;
    virtual int count_loaded(const std::vector<std::string>& names) = 0;
    virtual std::vector<std::string> names_with_priority(int priority) = 0;
    // One record per known resource whose name is listed, in the order of the list.
    virtual std::vector<ResourceRecord> requests_for(const std::vector<std::string>& names) = 0;
};

struct ResourceServices {
    // The process's threaded resource manager, made with the game's loader on first use (the
    // manager takes its loader only when it is made). Without it nothing is ever loaded.
    std::function<std::shared_ptr<ThreadedResources>(const std::shared_ptr<ResourcesLoader>& loader)>
        threaded_resources;
    // The main skin's loaded image or font of an id, owned by the skin; null when it has none.
    std::function<Brio::Image*(const std::string& id)> skin_image;
    std::function<Brio::Font*(const std::string& id)> skin_font;
    // True while the designer's value-selecter registry exists.
    std::function<bool()> designer_mode;
    // An animation file read with missing textures left unreported; empty when it cannot be read.
    std::function<AnimationHandle(const std::string& path)> read_animation;
    // The engine's data-path rule: a path through a folder "data" moves under the data root.
    std::function<std::string(const std::string& path)> resolve_data_path;
};

// The process's table; an empty entry counts as absent.
ResourceServices& resource_services();

}  // namespace sun_vale

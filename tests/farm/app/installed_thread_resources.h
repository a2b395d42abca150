// The engine's threaded resource manager as the farm's tests use it: installed as the process's
// instance without a worker (the test runs its passes), with plenty of memory and a loader that
// makes an object for each name the test says exists.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "farm/base/sv_resources_loader.h"
#include "framework/graphics/font.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/resources/thread_resources_manager.h"

namespace farm_test {

class NamedResourcesLoader : public sun_vale::ThreadResources::BaseResourcesLoader {
public:
    using Manager = sun_vale::ThreadResources;

    Manager::AnimationPtr load_animation(const std::string& path) override {
        if (!made(path)) return nullptr;
        const auto animation = animations.find(path);
        return animation != animations.end() ? animation->second
                                             : Manager::AnimationPtr(new quill::kestrel::a3d::Animation());
    }
    Manager::ImagePtr load_image(const std::string& path) override {
        if (!made(path)) return nullptr;
        const auto picture = pictures.find(path);
        return picture != pictures.end() ? picture->second : std::make_shared<Brio::MemoryImage>();
    }
    Manager::FontPtr load_font(const std::string& path) override {
        if (!made(path)) return nullptr;
        const auto font = fonts.find(path);
        return font != fonts.end() ? font->second : std::make_shared<Brio::Font>();
    }
    Manager::GenericPtr load_kind0(const std::string& path) override {
        return made(path) ? std::make_shared<int>(0) : nullptr;
    }
    Manager::GenericPtr load_kind1(const std::string& path) override { return load_kind0(path); }

    std::set<std::string> existing;  // names that give an object when loaded
    // Pictures handed out for some of those names (others load as empty images).
    std::map<std::string, std::shared_ptr<Brio::MemoryImage>> pictures;
    // Animations and fonts handed out for some of those names (others load empty ones).
    std::map<std::string, Manager::AnimationPtr> animations;
    std::map<std::string, std::shared_ptr<Brio::Font>> fonts;
    std::vector<std::string> loaded;  // names in the order they were loaded

private:
    bool made(const std::string& path) {
        loaded.push_back(path);
        return existing.count(path) != 0;
    }
};

// Resource requests load at once for the object's life, as the scenario runner has them: a
// loading screen then finds its groups loaded in its first step, however slow the worker.
class SynchronousRequests {
public:
    SynchronousRequests() { quill::kestrel::thread_resources_manager::set_synchronous_requests(true); }
    ~SynchronousRequests() { quill::kestrel::thread_resources_manager::set_synchronous_requests(false); }
    SynchronousRequests(const SynchronousRequests&) = delete;
    SynchronousRequests& operator=(const SynchronousRequests&) = delete;
};

class PlentyOfMemory : public sun_vale::thread_resources::MemoryProbe {
public:
    std::uint32_t available_mb() override { return 1u << 20; }
    std::uint32_t process_mb() override { return 1; }
};

// Installed for the object's life; the registered loader goes with it.
class InstalledThreadResources {
public:
    InstalledThreadResources()
        : loader(std::make_shared<NamedResourcesLoader>()),
          manager(std::make_shared<sun_vale::ThreadResources>(loader, std::make_shared<PlentyOfMemory>(), false)) {
        sun_vale::thread_resources::set_instance(manager);
    }
    ~InstalledThreadResources() {
        sun_vale::thread_resources::release_instance();
        sun_vale::thread_resources::set_loader(nullptr);
    }
    InstalledThreadResources(const InstalledThreadResources&) = delete;
    InstalledThreadResources& operator=(const InstalledThreadResources&) = delete;

    // The requests queued since the last call, as "name kind priority" lines; one pass then takes
    // them in (and loads at most one resource).
    std::string take_requests() {
        std::string out;
        for (const sun_vale::ThreadResources::Request& r : manager->pending_requests())
            out += r.name + " " + std::to_string(r.kind) + " " + std::to_string(r.priority) + "\n";
        manager->run_pass();
        return out;
    }
    // Passes until one loads nothing more.
    void run_worker() {
        for (std::size_t before = loader->loaded.size() + 1; before != loader->loaded.size();) {
            before = loader->loaded.size();
            manager->run_pass();
        }
    }
    // The manager's record of a name: its priority, kind and name; priority -1 when it has none.
    sun_vale::ThreadResources::Request record(const std::string& name) {
        const auto found = manager->requests_for({name});
        return found.empty() ? sun_vale::ThreadResources::Request{-1, -1, name} : found.front();
    }

    std::shared_ptr<NamedResourcesLoader> loader;
    std::shared_ptr<sun_vale::ThreadResources> manager;
};

}  // namespace farm_test

// The resources of one adventure scene: the files of its data folder, loaded one per step on a
// loading thread and looked up by id by the scene's objects.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <atomic>
#include <set>
#include <string>

#include "game_base/logic/base_scene_object.h"

namespace Brio {
class Image;
}

namespace quill::kestrel::a3d {
class Animation;
}

namespace quill::kestrel_game {
class ResourcesLoader;
}

namespace quill::wander_trail {

// The two counts are atomics: a loading thread advances them with load_step while the main
// thread reads them; every other operation belongs to the main thread, and lookups are meant
// for after the scene is complete.
class SceneResourcesObject : public kestrel_game::logic::BaseSceneObject {
public:
    SceneResourcesObject();
    ~SceneResourcesObject() override;

    // A 4-byte version 1, then the names released for good.
    io::OStream& save(io::OStream& out) const override;
    io::IStream& load(io::IStream& in) override;

    // The loader is made when the object joins its scene or its game, whichever comes first.
    void on_added_to_scene() override;
    void on_game_attached() override;

    // Queues every file of the scene's data folder (language overlay included) but
    // "layer_positions.xml", replacing the loader.
    void prepare_load(const std::string& scene_name);
    // Takes a loader whose list is ready (a builder's or a test's own).
    void set_loader(const boost::shared_ptr<kestrel_game::ResourcesLoader>& loader);
    const boost::shared_ptr<kestrel_game::ResourcesLoader>& loader() const { return loader_; }
    // Loads one resource (passing over the released ones); true while more remain.
    bool load_step();
    void load_all();

    unsigned int loaded_count() const { return loaded_count_.load(); }
    unsigned int resource_count() const { return resource_count_.load(); }
    bool is_complete() const { return loaded_count() >= resource_count(); }

    // The kind of a resource (kestrel_game::ResourcesWalker::Type, 2 for a 3D animation); false
    // for an id the scene does not have.
    bool resource_kind(const std::string& id, std::int32_t& kind);
    // Empty (or -1) for an id the scene does not have.
    boost::shared_ptr<Brio::Image> resource(const std::string& id);
    boost::shared_ptr<kestrel::a3d::Animation> animation(const std::string& id);
    int sound_id(const std::string& id);
    // Releases a resource the scene's objects no longer need and remembers it (saved); an id
    // the loader does not know changes nothing.
    void mark_unloaded(const std::string& id);
    const std::set<std::string>& unloaded() const { return unloaded_; }

private:
    void count_from_loader();

    boost::shared_ptr<kestrel_game::ResourcesLoader> loader_;
    std::set<std::string> unloaded_;
    std::atomic<unsigned int> loaded_count_{0};
    std::atomic<unsigned int> resource_count_{0};
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::SceneResourcesObject, "class quill::wander_trail::SceneResourcesObject")

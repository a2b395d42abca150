// The resources of one adventure scene: the files of its data folder, loaded one per step on a
// loading thread and looked up by id by the scene's objects.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <atomic>
#include <map>
#include <set>
#include <string>
#include <vector>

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

// load_step runs on a loading thread (the game screen's or the preload of the next scenes) while
// the main thread plays: both take the loader's queue lock around every use of the loader and of
// the released names, and the two counts are atomics. Everything else belongs to the main thread.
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
    // "layer_positions.xml" on a new WTResourcesLoader, replacing the loader.
    void prepare_load(const std::string& scene_name);
    // prepare_load for the object's own scene; nothing outside a scene.
    void prepare_own_load();
    // Takes a loader whose list is ready (a builder's or a test's own).
    void set_loader(const boost::shared_ptr<kestrel_game::ResourcesLoader>& loader);
    const boost::shared_ptr<kestrel_game::ResourcesLoader>& loader() const { return loader_; }
    // Loads one resource (passing over the released ones); true while more remain.
    bool load_step();
    void load_all();
    // Forgets the cached images and releases every resource of the loader.
    void release_all();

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
    int music_id(const std::string& id);
    // The file of a resource the scene has.
    bool resource_path(const std::string& id, std::string& path);
    // Every id the scene lists, in the loader's order; the output is replaced.
    void resource_ids(std::vector<std::string>& ids);
    // Releases a resource the scene's objects no longer need, with every other id loaded from
    // the same file, and remembers them all (saved); an id the loader does not know changes
    // nothing.
    void mark_unloaded(const std::string& id);
    // A copy, taken under the lock.
    std::set<std::string> unloaded() const;

    // Images kept for the scene's lifetime by whoever needs them (the cursor texts).
    void cache_image(const std::string& name, const boost::shared_ptr<Brio::Image>& image);
    boost::shared_ptr<Brio::Image> cached_image(const std::string& name) const;

private:
    void count_from_loader();

    boost::shared_ptr<kestrel_game::ResourcesLoader> loader_;
    std::map<std::string, boost::shared_ptr<Brio::Image>> cached_images_;
    std::set<std::string> unloaded_;
    std::atomic<unsigned int> loaded_count_{0};
    std::atomic<unsigned int> resource_count_{0};
};

}  // namespace quill::wander_trail

QUILL_TYPE_NAME(quill::wander_trail::SceneResourcesObject, "class quill::wander_trail::SceneResourcesObject")

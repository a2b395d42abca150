// The scene's resources, loaded step by step.
#include "adventure/objects/scene_resources_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cstdint>
#include <mutex>
#include <vector>

#include "adventure/core/adventure_files.h"
#include "adventure/objects/wt_resources_loader.h"
#include "game_base/logic/base_scene.h"
#include "game_base/resources/resources_loader.h"
#include "game_base/resources/resources_walker.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/profile/profiler.h"

// Gives one scene its resources by id while another thread may still be loading them. prepare_load
// fills a loader from the scene's folders and installs it, load_step works through its queue, and
// the lookups answer from the same loader under its queue lock. mark_unloaded adds names to a set
// that load_step consults and save writes, so a release outlasts the session. That lock is a plain
// std::mutex, so code holding it must not call a method that takes it again.
QUILL_REGISTER_FACTORY(quill::wander_trail::SceneResourcesObject)

namespace quill::wander_trail {

SceneResourcesObject::SceneResourcesObject() = default;
SceneResourcesObject::~SceneResourcesObject() = default;

namespace {

// The loader's queue lock, or none without a loader.
std::unique_lock<std::mutex> scene_resources_lock(const boost::shared_ptr<kestrel_game::ResourcesLoader>& loader) {
    // A default unique_lock owns no mutex and unlocks nothing, so callers can hold the guard
    // whether or not a loader exists.
    return loader ? std::unique_lock<std::mutex>(loader->queue_lock()) : std::unique_lock<std::mutex>();
}

}  // namespace

io::OStream& SceneResourcesObject::save(io::OStream& out) const {
    const std::set<std::string> names = unloaded();
    out.write_int(std::int32_t{1});
    out.write_string_set(names);
    return out;
}

io::IStream& SceneResourcesObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    if (version >= 1) {
        // The names are read into a local set and swapped in under the lock, which is then held
        // for a moment rather than for the whole read. A version below 1 leaves the present set as
        // it is.
        std::set<std::string> names;
        in.read_string_set(names);
        const auto guard = scene_resources_lock(loader_);
        unloaded_.swap(names);
    }
    return in;
}

void SceneResourcesObject::on_added_to_scene() {
    // The loader check makes the later of the two hooks do nothing, and keeps a loader given
    // earlier through set_loader.
    if (!loader_ && scene()) prepare_load(scene()->name());
}

void SceneResourcesObject::on_game_attached() {
    if (!loader_ && scene()) prepare_load(scene()->name());
}

void SceneResourcesObject::prepare_load(const std::string& scene_name) {
    ProfileScope profile("SceneResourcesObject::prepare_load()");
    kestrel_game::ResourcesWalkerUseLang walker(scene_folder(scene_name), data_folder(), language_data_folder());
    walker.walk("", "layer_positions.xml", "*");
    auto loader = boost::make_shared<WTResourcesLoader>();
    loader->load_list(walker);
    set_loader(loader);
}

void SceneResourcesObject::prepare_own_load() {
    if (scene()) prepare_load(scene()->name());
}

void SceneResourcesObject::set_loader(const boost::shared_ptr<kestrel_game::ResourcesLoader>& loader) {
    loader_ = loader;
    count_from_loader();
}

// Takes no lock of its own: load_step and release_all call it while holding the queue lock, and a
// std::mutex must not be locked twice by one thread. Without a loader both counts become 0, for
// which is_complete answers true (0 >= 0).
void SceneResourcesObject::count_from_loader() {
    resource_count_.store(loader_ ? static_cast<unsigned int>(loader_->resource_count()) : 0u);
    loaded_count_.store(loader_ ? static_cast<unsigned int>(loader_->loaded_count()) : 0u);
}

bool SceneResourcesObject::load_step() {
    // The main thread does not replace the loader while a loading thread steps it.
    const boost::shared_ptr<kestrel_game::ResourcesLoader> loader = loader_;
    if (!loader) return false;
    // Declared after the loader copy, the guard is destroyed before it, so the mutex is unlocked
    // while its loader is still alive.
    const std::lock_guard<std::mutex> guard(loader->queue_lock());
    const std::string next = loader->next_name();
    // The set is consulted again at each step, so a name released while loading is under way
    // counts too.
    if (!next.empty() && unloaded_.count(next)) loader->unload(next);
    const bool more = loader->load_next();
    count_from_loader();
    return more;
}

void SceneResourcesObject::release_all() {
    // The cached images go even when there is no loader. The set of released names stays, so a
    // later load still passes over them.
    cached_images_.clear();
    if (!loader_) return;
    const std::lock_guard<std::mutex> guard(loader_->queue_lock());
    loader_->unload_all();
    count_from_loader();
}

void SceneResourcesObject::load_all() {
    // Each step takes and frees the lock on its own, so lookups can get in between two resources.
    // With no loader the first step returns false and the loop ends.
    while (load_step()) {
    }
}

bool SceneResourcesObject::resource_kind(const std::string& id, std::int32_t& kind) {
    kestrel_game::ResourcesWalker::Resource entry;
    if (!loader_) return false;
    const auto guard = scene_resources_lock(loader_);
    // The output is written only when the id is found; on false the caller's value is untouched.
    if (!loader_->resource_entry(id, entry)) return false;
    kind = entry.type;
    return true;
}

boost::shared_ptr<Brio::Image> SceneResourcesObject::resource(const std::string& id) {
    if (!loader_) return {};
    const auto guard = scene_resources_lock(loader_);
    // The returned pointer is built before the guard unlocks, so the caller has its share of the
    // image before the loader can be stepped again.
    return loader_->image(id);
}

boost::shared_ptr<kestrel::a3d::Animation> SceneResourcesObject::animation(const std::string& id) {
    if (!loader_) return {};
    const auto guard = scene_resources_lock(loader_);
    return loader_->animation(id);
}

int SceneResourcesObject::sound_id(const std::string& id) {
    if (!loader_) return -1;
    const auto guard = scene_resources_lock(loader_);
    return loader_->sound_id(id);
}

int SceneResourcesObject::music_id(const std::string& id) {
    if (!loader_) return -1;
    const auto guard = scene_resources_lock(loader_);
    return loader_->music_id(id);
}

bool SceneResourcesObject::resource_path(const std::string& id, std::string& path) {
    kestrel_game::ResourcesWalker::Resource entry;
    if (!loader_) return false;
    const auto guard = scene_resources_lock(loader_);
    if (!loader_->resource_entry(id, entry)) return false;
    path = entry.path;
    return true;
}

void SceneResourcesObject::resource_ids(std::vector<std::string>& ids) {
    ids.clear();
    if (!loader_) return;
    std::vector<kestrel_game::ResourcesWalker::Resource> entries;
    {
        const auto guard = scene_resources_lock(loader_);
        loader_->resource_entries(entries);
    }
    ids.reserve(entries.size());
    for (const auto& entry : entries) ids.push_back(entry.name);
}

void SceneResourcesObject::mark_unloaded(const std::string& id) {
    ProfileScope profile("SceneResourcesObject::mark_unloaded");
    if (!loader_) return;
    const auto guard = scene_resources_lock(loader_);
    kestrel_game::ResourcesWalker::Resource named;
    if (!loader_->resource_entry(id, named)) return;
    std::vector<kestrel_game::ResourcesWalker::Resource> entries;
    loader_->resource_entries(entries);
    // Every id of the file goes, or the file would stay loaded through another name.
    for (const kestrel_game::ResourcesWalker::Resource& entry : entries) {
        // If "a" and "b" both come from x.png, marking "a" unloads both and puts both names in the
        // set.
        if (entry.path != named.path) continue;
        loader_->unload(entry.name);
        unloaded_.insert(entry.name);
    }
}

std::set<std::string> SceneResourcesObject::unloaded() const {
    const auto guard = scene_resources_lock(loader_);
    return unloaded_;
}

void SceneResourcesObject::cache_image(const std::string& name, const boost::shared_ptr<Brio::Image>& image) {
    cached_images_[name] = image;
}

boost::shared_ptr<Brio::Image> SceneResourcesObject::cached_image(const std::string& name) const {
    // operator[] would add an empty entry for a missing name, and cannot be called on a const map.
    const auto found = cached_images_.find(name);
    return found == cached_images_.end() ? boost::shared_ptr<Brio::Image>() : found->second;
}

}  // namespace quill::wander_trail

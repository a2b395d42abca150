// The scene's resources, loaded step by step.
#include "adventure/objects/scene_resources_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cstdint>

#include "adventure/core/adventure_files.h"
#include "game_base/logic/base_scene.h"
#include "game_base/resources/resources_loader.h"
#include "game_base/resources/resources_walker.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/profile/profiler.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::SceneResourcesObject)

namespace quill::wander_trail {

SceneResourcesObject::SceneResourcesObject() = default;
SceneResourcesObject::~SceneResourcesObject() = default;

io::OStream& SceneResourcesObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{1});
    out.write_string_set(unloaded_);
    return out;
}

io::IStream& SceneResourcesObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    if (version >= 1) in.read_string_set(unloaded_);
    return in;
}

void SceneResourcesObject::on_added_to_scene() {
    if (!loader_ && scene()) prepare_load(scene()->name());
}

void SceneResourcesObject::on_game_attached() {
    if (!loader_ && scene()) prepare_load(scene()->name());
}

void SceneResourcesObject::prepare_load(const std::string& scene_name) {
    ProfileScope profile("SceneResourcesObject::prepare_load()");
    kestrel_game::ResourcesWalkerUseLang walker(scene_folder(scene_name), data_folder(), language_data_folder());
    walker.walk("", "layer_positions.xml", "*");
    auto loader = boost::make_shared<kestrel_game::ResourcesLoader>();
    loader->load_list(walker);
    set_loader(loader);
}

void SceneResourcesObject::set_loader(const boost::shared_ptr<kestrel_game::ResourcesLoader>& loader) {
    loader_ = loader;
    count_from_loader();
}

void SceneResourcesObject::count_from_loader() {
    resource_count_.store(loader_ ? static_cast<unsigned int>(loader_->resource_count()) : 0u);
    loaded_count_.store(loader_ ? static_cast<unsigned int>(loader_->loaded_count()) : 0u);
}

bool SceneResourcesObject::load_step() {
    if (!loader_) return false;
    const std::string next = loader_->next_name();
    if (!next.empty() && unloaded_.count(next)) loader_->unload(next);
    const bool more = loader_->load_next();
    count_from_loader();
    return more;
}

void SceneResourcesObject::load_all() {
    while (load_step()) {
    }
}

bool SceneResourcesObject::resource_kind(const std::string& id, std::int32_t& kind) {
    kestrel_game::ResourcesWalker::Resource entry;
    if (!loader_ || !loader_->resource_entry(id, entry)) return false;
    kind = entry.type;
    return true;
}

boost::shared_ptr<Brio::Image> SceneResourcesObject::resource(const std::string& id) {
    return loader_ ? loader_->image(id) : boost::shared_ptr<Brio::Image>();
}

boost::shared_ptr<kestrel::a3d::Animation> SceneResourcesObject::animation(const std::string& id) {
    return loader_ ? loader_->animation(id) : boost::shared_ptr<kestrel::a3d::Animation>();
}

int SceneResourcesObject::sound_id(const std::string& id) { return loader_ ? loader_->sound_id(id) : -1; }

void SceneResourcesObject::mark_unloaded(const std::string& id) {
    ProfileScope profile("SceneResourcesObject::mark_unloaded");
    kestrel_game::ResourcesWalker::Resource entry;
    if (!loader_ || !loader_->resource_entry(id, entry)) return;
    loader_->unload(id);
    unloaded_.insert(entry.name);
}

}  // namespace quill::wander_trail

// The adventure benchmarks' documents and resources: empty property documents in memory, never
// saved, and a scene's resources read from a folder of the benchmark's own.
#pragma once

#include <boost/smart_ptr/make_shared.hpp>
#include <boost/smart_ptr/shared_ptr.hpp>

#include <filesystem>
#include <string>

#include "adventure/objects/scene_resources_object.h"
#include "game_base/resources/resources_loader.h"
#include "game_base/resources/resources_walker.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"

namespace bench_adventure {

// Empty common and language documents and the scene's own, made the current ones.
inline void open_empty_documents(quill::kestrel::PropertyManagers& documents, const std::string& scene_document) {
    documents.disable_saving();
    quill::kestrel::set_property_managers(&documents);
    documents.create_manager(quill::kestrel::kCommonPropertyManagerId, "");
    documents.create_manager(quill::kestrel::kLangPropertyManagerId, "");
    documents.create_manager(scene_document, "");
}

// Every file of the folder listed by the loader and loaded, as a scene's resources object.
inline boost::shared_ptr<quill::wander_trail::SceneResourcesObject> load_folder_resources(
    const boost::shared_ptr<quill::kestrel_game::ResourcesLoader>& loader, const std::filesystem::path& folder) {
    quill::kestrel_game::ResourcesWalker walker(folder.string());
    walker.walk("", "", "*");
    loader->load_list(walker);
    auto resources = boost::make_shared<quill::wander_trail::SceneResourcesObject>();
    resources->set_loader(loader);
    resources->load_all();
    return resources;
}

}  // namespace bench_adventure

// The adventure benchmarks' documents: empty property documents in memory, never saved.
#pragma once

#include <string>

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

}  // namespace bench_adventure

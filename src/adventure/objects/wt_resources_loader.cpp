// Input masks among a scene's pictures.
#include "adventure/objects/wt_resources_loader.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "adventure/objects/input_mask_image.h"

namespace quill::wander_trail {

// Sorts pictures by id and swaps the marked ones for masks right after the base loader has read
// them.
bool WTResourcesLoader::is_input_mask_id(const std::string& id) {
    static const std::string suffix = "_input";
    // The length test must come first: for a five-letter id, 5 - 6 wraps to npos and would equal a
    // failed rfind.
    return id.size() > suffix.size() && id.rfind(suffix) == id.size() - suffix.size();
}

void WTResourcesLoader::load_image(ResourceData& record) {
    ResourcesLoader::load_image(record);
    if (!record.image || !is_input_mask_id(record.name)) return;
    auto mask = boost::make_shared<InputMaskImage>();
    mask->build(*record.image);
    record.image = mask;
}

}  // namespace quill::wander_trail

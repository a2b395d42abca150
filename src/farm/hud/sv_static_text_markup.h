// The farm's mark-up text control: the engine's, with the font tags and fonts served by the
// farm's resource manager.
#pragma once

#include <string>

#include "kestrel/gui/text/static_text_markup.h"

namespace sun_vale {

class SVStaticTextMarkup : public quill::kestrel::StaticTextMarkup {
public:
    // Laid out from the node at `path`; without a parent until an owner adds it.
    SVStaticTextMarkup(const std::string& path, const std::string& manager_id);
    SVStaticTextMarkup(quill::kestrel::Control* parent, const std::string& path, const std::string& manager_id);
};

}  // namespace sun_vale

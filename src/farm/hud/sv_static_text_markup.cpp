// The farm's mark-up text control.
#include "farm/hud/sv_static_text_markup.h"

#include <memory>

#include "farm/base/visuals/farm_font_loaders.h"

namespace sun_vale {

// Both constructors only forward to the engine's text control, giving each control a new farm font
// loader and a null third argument; they differ just in whether a parent is passed on.
SVStaticTextMarkup::SVStaticTextMarkup(const std::string& path, const std::string& manager_id)
    : StaticTextMarkup(path, std::make_shared<SVTextMarkupFontLoader>(), nullptr, manager_id) {}

SVStaticTextMarkup::SVStaticTextMarkup(quill::kestrel::Control* parent, const std::string& path,
                                       const std::string& manager_id)
    : StaticTextMarkup(parent, path, std::make_shared<SVTextMarkupFontLoader>(), nullptr, manager_id) {}

}  // namespace sun_vale

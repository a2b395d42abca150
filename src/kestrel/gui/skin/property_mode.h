// Whether the toolkit's static texts take their look from property holders instead of the skin.
#pragma once

namespace quill::kestrel {

// False at load; the application's start-up sets it before any screen is built.
extern bool use_property_holders;

}  // namespace quill::kestrel

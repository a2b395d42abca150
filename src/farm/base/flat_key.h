// One key of a small settings document ("path/@folder"), read as flat documents key their attributes.
#pragma once

#include <string>

namespace sun_vale {

// Reads the key "element/path/@attribute" of the document at `path` (through the archive
// layer). Keys follow the flat documents' rule: the root element's own attributes are keyed
// under its name ("config/@mode"), every other element by its path below the root
// ("path/@folder"); when several elements have the key, the last one in the document wins.
// False when the document cannot be loaded; a key the document lacks gives an empty value.
bool read_flat_key(const std::string& path, const std::string& key, std::string& value);

}  // namespace sun_vale

// The language's own copy of a data file, or its relocated copy under the data root.
#pragma once

#include <string>

namespace quill::kestrel {

// The form of a resource path under which the language's copy, or the relocated copy, is looked
// for first: the part up to and including the folder "data" (any letter case) becomes "data/"
// and the skin language, or the data root when one is set (the rest must then stay inside the
// root: a ".." or a link that leads out of it gives the path unchanged). Other paths, and every
// path while there is neither a language nor a root, are returned unchanged. Callers try the
// unchanged path when the resolved one gives nothing.
std::string localize_data_path(const std::string& path);

// The language id of "publisher/language_id.xml" (attribute "language/@lang"), read once and
// kept; empty when the file is missing.
const std::string& language_id();
// Forgets the kept id, so the next call reads the file again (tests).
void reset_language_id();

}  // namespace quill::kestrel

// Escaping of narrow attribute values for the files the engine writes.
#pragma once

#include <string>
#include <string_view>

namespace quill::kestrel {

// Appends the value with & " < > ' escaped as entities and line feeds as "&cr;", the forms the
// framework's XML parser turns back into the characters.
void append_escaped(std::string& out, std::string_view value);

}  // namespace quill::kestrel

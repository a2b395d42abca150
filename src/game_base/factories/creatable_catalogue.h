// The closed list of names under which saved games, profiles and animation files create their
// objects, and of the classes they hold through counted references. The names belong to those
// formats: a name written by one build must be found by the next.
#pragma once

#include <cstddef>

namespace quill::kestrel_game::factories {

enum class CatalogueKind {
    type_name,     // a registered factory under the class's own name
    alias,         // a further registered factory of a class, under an older name
    counted_only,  // a class held through counted references, never created by name
};

struct CatalogueRow {
    const char* name;
    CatalogueKind kind;
    // Saved data holds the class through counted references.
    bool counted;
    // An alias row: the type name of the class it creates; null otherwise.
    const char* creates;
};

extern const CatalogueRow kCatalogue[];
extern const std::size_t kCatalogueSize;

}  // namespace quill::kestrel_game::factories

// Memory for the nodes of one loaded document, taken in large blocks instead of one
// allocation per node.
#include "kestrel/xml/node_arena.h"

namespace quill::kestrel::xml {

void return_to_arena(NodeArena* arena) { arena->deallocate(); }

}  // namespace quill::kestrel::xml

// Where the application's files live: the program's folder, the user's application-data folder
// and the product folder under it, fixed once per process.
#pragma once

#include <string>

namespace quill::kestrel {

// Stores the product's relative folder (company/product/publisher), then fixes the paths; a
// postfix set after they were fixed changes nothing.
void set_postfix(const std::string& postfix);
// Fixes the paths on the first call: the program's folder, the user's data folder, and the
// product folder (created) when a postfix is set; logs the four.
void init_paths();
// relative under the product folder, or without a postfix under the program's own data folder
// ($XDG_DATA_HOME/sunvale/; the program's folder only when there is no home): never beside the
// program, which may be installed where the user cannot write.
std::string make_path(const std::string& relative);
const std::string& process_path();
const std::string& user_path();
const std::string& product_path();
// Forgets the fixed paths and the postfix (tests).
void reset_paths();

}  // namespace quill::kestrel

// Factories of the test classes and the temporary folder.
#include "stream_fixtures.h"

#include <cstdlib>
#include <filesystem>

namespace quill_test {

QUILL_REGISTER_FACTORY(Child)
QUILL_REGISTER_FACTORY(Parent)

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quill-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    root_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

}  // namespace quill_test

// Where the program finds its content, wherever it was started from.
#pragma once

#include <string>
#include <vector>

namespace sun_vale {

// A folder holds the content when this file is in it.
constexpr char kDataFolderMark[] = "publisher/publisher.xml";

struct DataFolderSearch {
    std::string found;               // absolute, without a final "/"; empty when none holds the content
    std::vector<std::string> tried;  // every folder looked at, in order
};

// The folder given with "--data" when there is one (it alone is tried); else "../share/sunvale"
// beside the program (an installed copy); else `build_data`, the source tree's data folder the
// program was built from. Relative paths are taken from the current folder.
DataFolderSearch find_data_folder(const std::string& given, const std::string& program_folder,
                                  const std::string& build_data);

// What the program says when no folder holds the content.
std::string missing_data_text(const DataFolderSearch& search);

}  // namespace sun_vale

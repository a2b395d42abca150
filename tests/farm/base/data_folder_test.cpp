// The content's folder is found from the program's place, not from where it was started.
#include "farm/base/data_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/file_system.h"
#include "support/scratch_folder.h"

namespace sun_vale {
namespace {

TEST(DataFolder, GivenElseInstalledBesideTheProgramElseTheBuildsSourceTree) {
    sunvale_test::ScratchFolder scratch;
    scratch.put("prefix/bin/.keep", "");
    scratch.put("prefix/share/sunvale/publisher/publisher.xml", "");
    scratch.put("source/data/publisher/publisher.xml", "");
    scratch.put("given/publisher/publisher.xml", "");
    scratch.put("empty/.keep", "");
    const std::string program = scratch.at("prefix/bin");
    const std::string build = scratch.at("source/data");
    // Relative names start in the current folder (the test's home, which holds the scratch folder).
    const std::string relative_given = scratch.at("given/").substr(platform::os::current_folder().size() + 1) + "/./";

    struct Case {
        std::string given, program, build, found;
        std::size_t tried;
    };
    const std::vector<Case> cases = {
        {"", program, build, scratch.at("prefix/share/sunvale"), 1},
        {"", scratch.at("empty"), build, build, 2},
        {"", scratch.at("empty"), scratch.at("empty"), "", 2},
        {relative_given, program, build, scratch.at("given"), 1},
        {scratch.at("empty"), program, build, "", 1},  // a named folder alone is tried
    };
    for (const Case& c : cases) {
        const DataFolderSearch search = find_data_folder(c.given, c.program, c.build);
        EXPECT_EQ(search.found, c.found) << c.given << " | " << c.program;
        EXPECT_EQ(search.tried.size(), c.tried) << c.given << " | " << c.program;
    }

    const DataFolderSearch none = find_data_folder("", scratch.at("empty"), scratch.at("empty"));
    const std::string text = missing_data_text(none);
    EXPECT_NE(text.find(scratch.at("share/sunvale")), std::string::npos) << text;
    EXPECT_NE(text.find("--data"), std::string::npos) << text;
}

}  // namespace
}  // namespace sun_vale

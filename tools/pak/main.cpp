// pak_tool: writes a ".pak" archive from a folder, or from files named relative to a base folder.
#include "framework/services/pak_writer.h"
#include "platform/os/file_system.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Returns 2 so that a caller can tell a malformed command line from a failed read or write, which
// exits with 1.
int Usage() {
    std::fprintf(stderr,
                 "usage: pak_tool ARCHIVE.pak FOLDER\n"
                 "       pak_tool ARCHIVE.pak --base FOLDER FILE...\n"
                 "Entries are named relative to the folder, with \"\\\" between folders.\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string archive = argv[1];
    std::vector<pak_writer::Entry> entries;
    std::string error;

    if (std::string(argv[2]) == "--base") {
        // The shortest valid form, "pak_tool a.pak --base dir file", has argc 5, so argv[3] and at
        // least one file exist below.
        if (argc < 5) return Usage();
        const std::filesystem::path base = argv[3];
        for (int i = 4; i < argc; ++i) {
            const std::filesystem::path file = base / argv[i];
            pak_writer::Entry entry;
            if (!pak_writer::ReadFileBytes(file.string(), entry.bytes)) {
                std::fprintf(stderr, "pak_tool: cannot read %s\n", file.string().c_str());
                return 1;
            }
            // Named from the argument rather than the joined path, which keeps the base folder out
            // of the archive.
            entry.name = std::filesystem::path(argv[i]).generic_string();
            // Entry times tell readers (the decoded-sound cache) when an archived file changed.
            platform::os::FileInfo info;
            // A failed query is not an error: the file is still packed, and file_time keeps its
            // initial value.
            if (platform::os::query_file(file.string(), info)) entry.file_time = info.times.written;
            entries.push_back(std::move(entry));
        }
    } else if (argc == 3) {
        if (!pak_writer::CollectFolder(argv[2], entries, error)) {
            std::fprintf(stderr, "pak_tool: %s\n", error.c_str());
            return 1;
        }
    } else {
        // Reached when extra arguments follow a plain folder, such as "a.pak dir1 dir2" (argc 4).
        return Usage();
    }

    // Runs only after every input was gathered, so an unreadable file ends the run before this
    // call.
    if (!pak_writer::WriteArchive(archive, entries, error)) {
        std::fprintf(stderr, "pak_tool: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: %zu entries\n", archive.c_str(), entries.size());
    return 0;
}

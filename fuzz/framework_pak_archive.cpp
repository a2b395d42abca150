// Archives mounted from bytes: the directory is read, then every entry is searched for and read.
#include "framework/services/pak_interface.h"
#include "platform/os/file.h"
#include "platform/os/file_system.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// The bytes go to one file in a folder of their own; the current folder is another, empty
// one, so the search's disk phase and any fall-back to the disk find nothing.
struct Place {
    std::string folder;
    std::string archive;
    Place() {
        char pattern[] = "/tmp/fuzz-pak-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        folder = pattern;
        archive = folder + "/in.pak";
        if (!platform::os::create_folder(folder + "/empty")) std::abort();
    }
    ~Place() { platform::os::delete_tree(folder); }
};

void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

void ReadEntry(PakInterface& pak, const std::string& name, uint32_t listed_size) {
    PakFile* file = pak.Open(name, "rb");
    if (!file) return;
    if (!file->mInArchive) {
        pak.Close(file);
        return;
    }
    const int32_t size = file->mSize;
    Check(size >= 0 && static_cast<uint32_t>(size) == listed_size, "listed size");
    char chunk[97];
    int64_t total = 0;
    for (int n; (n = pak.Read(chunk, 1, sizeof chunk, file)) > 0;) total += n;
    Check(total == size && pak.AtEnd(file), "bulk read");
    Check(pak.Seek(file, -5, SEEK_END) == 0 && pak.Tell(file) == (size < 5 ? 0 : size - 5), "seek from the end");
    pak.Seek(file, 1 << 30, SEEK_CUR);
    Check(pak.Tell(file) == size, "seek clamps");
    pak.Seek(file, 0, SEEK_SET);
    while (pak.GetLine(chunk, sizeof chunk, file)) Check(pak.Tell(file) <= size, "line read");
    pak.Seek(file, 0, SEEK_SET);
    while (pak.GetChar(file) >= 0) {
    }
    pak.UngetChar('x', file);
    pak.Seek(file, 0, SEEK_SET);
    while (pak.GetWideChar(file) != 0xFFFF) {
    }
    Check(pak.Tell(file) >= 0 && pak.Tell(file) <= size, "wide read");
    pak.Close(file);
}

// Walks the entries folder by folder through the search, as the game lists a folder.
void Walk(PakInterface& pak, const std::string& folder, int depth, int& budget) {
    PakFindData data;
    PakFindState* state = pak.FindFirst(folder + "*", &data);
    if (!state) return;
    do {
        if (--budget < 0) break;
        const std::string path = folder + data.mFileName;
        if (data.mAttributes & PakFindData::kDirectory) {
            if (depth < 8) Walk(pak, path + "\\", depth + 1, budget);
        } else {
            // A stored name is found only in the normal form ("a/b" is not "A\\B"): no check here.
            pak.IsInArchive(path);
            pak.HasEntryWithAnyExtension(path);
            ReadEntry(pak, path, data.mSizeLow);
        }
    } while (pak.FindNext(state, &data));
    pak.FindClose(state);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Place place;
    {
        platform::os::File file;
        if (!file.open(place.archive, platform::os::FileAccess::write, platform::os::FileCreation::create_always))
            std::abort();
        if (size && file.write(data, size) != static_cast<std::int64_t>(size)) std::abort();
    }
    // The replay program names its inputs relative to the folder it was started in.
    const std::string started_in = platform::os::current_folder();
    if (!platform::os::set_current_folder(place.folder + "/empty")) std::abort();
    {
        PakInterface pak;
        if (pak.AddArchive(place.archive)) {
            int budget = 4096;
            Walk(pak, "", 0, budget);
            ReadEntry(pak, "IN.PAK", static_cast<uint32_t>(size));  // the archive's own entry
        }
    }
    platform::os::set_current_folder(started_in);
    return 0;
}

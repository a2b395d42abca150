// Writes ".pak" archives: the directory, then the entries' bytes, all scrambled.
#include "framework/services/pak_writer.h"

#include "framework/services/pak_format.h"
#include "platform/os/error.h"
#include "platform/os/file.h"
#include "platform/os/file_system.h"
#include "platform/os/safe_save.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

namespace pak_writer {

namespace {

// Packs files into one archive: CollectFolder reads a folder tree into entries, and WriteArchive
// lays them out and saves them. The directory is built in memory with little-endian numbers and
// scrambled just before it is written. No offsets are stored, so a reader finds each file by
// adding up the sizes before it; the entries' bytes must therefore follow in the same order as
// their directory records.
void PutLE(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A time that cannot be read becomes 0 and does not stop the packing.
int64_t TicksOf(const std::filesystem::path& file) {
    platform::os::FileInfo info;
    return platform::os::query_file(file.string(), info) ? info.times.written : 0;
}

std::string Scrambled(const std::string& bytes) {
    std::string scrambled(bytes);
    for (char& c : scrambled) c = static_cast<char>(c ^ pak_format::kScrambleKey);
    return scrambled;
}

}  // namespace

bool ReadFileBytes(const std::string& path, std::string& bytes) {
    platform::os::File file;
    if (!file.open(path, platform::os::FileAccess::read, platform::os::FileCreation::open_existing)) return false;
    const int64_t size = file.size();
    // Sizes are read back as signed 32-bit numbers, so a larger file could not be packed.
    if (size < 0 || size > std::numeric_limits<int32_t>::max()) return false;
    bytes.resize(static_cast<size_t>(size));
    size_t got = 0;
    // One read may deliver fewer bytes than asked for, so reading goes on from where the last one
    // stopped.
    while (got < bytes.size()) {
        const int64_t n = file.read(&bytes[got], bytes.size() - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    return true;
}

bool CollectFolder(const std::string& folder, std::vector<Entry>& entries, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) files.push_back(it->path());
    }
    if (ec) {
        error = "cannot list " + folder + ": " + ec.message();
        return false;
    }
    // Folder iteration has no specified order; sorting gives the same tree the same archive layout
    // each time.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        Entry entry;
        if (!ReadFileBytes(file.string(), entry.bytes)) {
            error = "cannot read " + file.string();
            return false;
        }
        entry.name = fs::relative(file, folder, ec).generic_string();
        entry.file_time = TicksOf(file);
        entries.push_back(std::move(entry));
    }
    return true;
}

bool WriteArchive(const std::string& path, const std::vector<Entry>& entries, std::string& error) {
    std::string header;
    PutLE(header, pak_format::kMagic, 4);
    PutLE(header, pak_format::kVersion, 4);
    uint64_t total = 0;
    for (const Entry& entry : entries) {
        std::string name = entry.name;
        std::replace(name.begin(), name.end(), '/', '\\');
        // The length is stored in a single byte, which sets the limit of 255.
        if (name.empty() || name.size() > 255) {
            error = "entry name must be 1 to 255 bytes: " + entry.name;
            return false;
        }
        // A flag byte of 0 has its top bit clear, which tells the reader that a record follows. A
        // record takes 14 bytes plus the name, so with "a.txt" as the only entry the directory is
        // 8 + 19 + 1 = 28 bytes long and the data starts at byte 28.
        header.push_back(0);
        header.push_back(static_cast<char>(name.size()));
        header += name;
        PutLE(header, entry.bytes.size(), 4);
        PutLE(header, static_cast<uint64_t>(entry.file_time), 8);
        total += entry.bytes.size();
    }
    header.push_back(static_cast<char>(pak_format::kEndOfDirectory));
    total += header.size();
    // The 64-bit total also catches an entry whose size did not fit the 4 bytes written for it
    // above. Nothing has been written to disk yet.
    if (total > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
        error = "archive would pass 2 GiB";
        return false;
    }

    platform::os::SafeSave save;
    bool written = save.begin(path);
    if (written) {
        const std::string scrambled = Scrambled(header);
        written = save.file().write(scrambled.data(), scrambled.size()) == static_cast<int64_t>(scrambled.size());
    }
    for (size_t i = 0; written && i < entries.size(); ++i) {
        const std::string scrambled = Scrambled(entries[i].bytes);
        written = save.file().write(scrambled.data(), scrambled.size()) == static_cast<int64_t>(scrambled.size());
    }
    if (!written || !save.commit()) {
        // The error text is fetched before abandon, whose own system calls could replace the last
        // error.
        error = "cannot write " + path + ": " + platform::os::error_text(platform::os::last_error());
        save.abandon();
        return false;
    }
    return true;
}

}  // namespace pak_writer

// Writes ".pak" archives: the directory, then the entries' bytes, all scrambled.
#include "framework/services/pak_writer.h"

#include "framework/services/pak_format.h"
#include "platform/os/file_system.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

namespace pak_writer {

namespace {

void PutLE(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

int64_t TicksOf(const std::filesystem::path& file) {
    platform::os::FileInfo info;
    return platform::os::query_file(file.string(), info) ? info.times.written : 0;
}

}  // namespace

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
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            error = "cannot read " + file.string();
            return false;
        }
        Entry entry;
        entry.name = fs::relative(file, folder, ec).generic_string();
        entry.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
        if (name.empty() || name.size() > 255) {
            error = "entry name must be 1 to 255 bytes: " + entry.name;
            return false;
        }
        header.push_back(0);
        header.push_back(static_cast<char>(name.size()));
        header += name;
        PutLE(header, entry.bytes.size(), 4);
        PutLE(header, static_cast<uint64_t>(entry.file_time), 8);
        total += entry.bytes.size();
    }
    header.push_back(static_cast<char>(pak_format::kEndOfDirectory));
    total += header.size();
    if (total > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
        error = "archive would pass 2 GiB";
        return false;
    }

    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        auto put = [&out](const std::string& bytes) {
            std::string scrambled(bytes);
            for (char& c : scrambled) c = static_cast<char>(c ^ pak_format::kScrambleKey);
            out.write(scrambled.data(), static_cast<std::streamsize>(scrambled.size()));
        };
        put(header);
        for (const Entry& entry : entries) put(entry.bytes);
        out.flush();
        if (!out) {
            error = "cannot write " + temporary;
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = "cannot replace " + path + ": " + ec.message();
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace pak_writer

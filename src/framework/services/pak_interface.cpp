// The archive layer: files served from mounted ".pak" archives first, then from the disk.
#include "framework/services/pak_interface.h"

#include "framework/services/pak_format.h"
#include "platform/os/file_stream.h"
#include "platform/os/file_system.h"
#include "platform/os/folder_scan.h"
#include "platform/os/path.h"
#include "quill/log/log_channel.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <limits>

namespace {

// Serves files by name from mounted archives first and from the disk second, behind one PakFile
// handle that is either a window into a mapped archive or a C stream. AddArchive decodes an
// archive's directory into mEntries, keyed by normalised name, and opens, existence checks and
// searches look there before they turn to the disk. The loose-file list can narrow which relative
// paths get through to the disk for reading. Archive bytes stay scrambled in the mapping and are
// decoded as they are read. PakFileOpen and PakFilesMatching go through the instance published
// here when there is one.
std::atomic<PakInterface*> g_published{nullptr};

// XOR with the same byte both scrambles and restores, so this must be the constant the writer
// uses.
constexpr uint8_t kKey = pak_format::kScrambleKey;

// Decides whether Open looks in the archives at all. Any other mode, such as "r+" or "w", goes
// straight to the disk, past the entries and the loose-file list; a null mode counts as not
// reading.
bool IsReadMode(const char* mode) {
    using platform::os::equal_ignoring_case;
    return mode &&
           (equal_ignoring_case(mode, "r") || equal_ignoring_case(mode, "rb") || equal_ignoring_case(mode, "rt"));
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Opens a loose file through the platform's File, so its writer lock and the rule that an open
// file is neither deleted nor renamed hold for it too. Relative paths come from data and stay
// inside the current folder: one that would climb out of it, by ".." or by a symbolic link,
// names nothing. Full paths are the program's own (the user's data folder, the program folder)
// and are taken as they are. Only regular files open: a folder or a pipe is not a file's bytes.
PakFile* OpenDisk(const std::string& path, const char* mode) {
    using namespace platform::os;
    FileAccess access;
    FileCreation creation;
    bool append;
    if (path.empty() || !parse_stream_mode(mode, access, creation, append)) return nullptr;
    File file;
    const bool opened = path[0] == '/' ? file.open(path, access, creation, FileKinds::regular_only)
                                       : file.open_in_root("", path, access, creation, FileKinds::regular_only);
    if (!opened) return nullptr;
    std::FILE* stream = to_stream(std::move(file), mode);
    if (!stream) return nullptr;
    // mInArchive keeps its default of false, which is what sends every later call on this handle
    // to mStream.
    auto* opened_file = new PakFile;
    opened_file->mStream = stream;
    return opened_file;
}

// Whether a loose file (or folder) exists, under the same rules as OpenDisk.
bool DiskExists(const std::string& path) {
    if (path.empty()) return false;
    if (path[0] == '/') return platform::os::file_exists(path);
    std::string resolved;
    return platform::os::resolve_in_root("", path, resolved) &&
           platform::os::file_exists(platform::os::NativePath{resolved});
}

// Reads a little-endian number of `bytes` bytes from the scrambled view.
uint64_t ReadLE(const uint8_t* p, int bytes) {
    uint64_t value = 0;
    // The widening cast comes before the shift because an int could not be shifted by 32 bits or
    // more. Decoded bytes 34 12 (hex) give 0x1234. The caller must have checked that `bytes` bytes
    // are there.
    for (int i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(p[i] ^ kKey) << (8 * i);
    return value;
}

std::string StripExtension(const std::string& path) {
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos) return path;
    const size_t sep = path.find_last_of("/\\");
    // A dot before the last separator belongs to a folder name: "DATA.V1\ITEM" comes back
    // unchanged, while "DATA\ITEM.PNG" becomes "DATA\ITEM".
    if (sep != std::string::npos && sep > dot) return path;
    return path.substr(0, dot);
}

// Unlike fseek, a target outside the entry is clamped and not refused: in a 100-byte entry at
// position 90, SEEK_CUR with 20 lands on 100. This keeps mPos between 0 and mSize, which the
// reading code relies on when it subtracts the two.
int EntrySeek(PakFile* file, int32_t offset, int origin) {
    // The sum is made in 64 bits so that a large offset cannot overflow before the clamp.
    int64_t pos = file->mPos;
    if (origin == SEEK_SET) pos = offset;
    else if (origin == SEEK_CUR) pos += offset;
    else if (origin == SEEK_END) pos = static_cast<int64_t>(file->mSize) + offset;
    file->mPos = static_cast<int32_t>(std::clamp<int64_t>(pos, 0, file->mSize));
    return 0;
}

// Counts like fread: only whole elements are reported, though the bytes of a partial last one are
// copied and consumed too. With 10 bytes left, 3 elements of 4 bytes ask for 12, copy 10 and
// return 2.
int EntryRead(void* destination, int element_size, int count, PakFile* file) {
    if (element_size <= 0 || count <= 0) return 0;
    const int64_t wanted = static_cast<int64_t>(element_size) * count;
    const int64_t n = std::min<int64_t>(file->mSize - file->mPos, wanted);
    auto* out = static_cast<uint8_t*>(destination);
    const uint8_t* in = file->mData + file->mPos;
    for (int64_t i = 0; i < n; ++i) out[i] = in[i] ^ kKey;
    file->mPos = static_cast<int32_t>(file->mPos + n);
    return static_cast<int>(n / element_size);
}

int DiskRead(void* destination, int element_size, int count, PakFile* file) {
    // A negative number would turn into a huge size_t in the call below.
    if (element_size <= 0 || count <= 0) return 0;
    return static_cast<int>(
        std::fread(destination, static_cast<size_t>(element_size), static_cast<size_t>(count), file->mStream));
}

int CloseFile(PakFile* file) {
    if (!file) return 0;
    // An archive handle has no stream, so only the handle itself is freed; the mapped bytes belong
    // to the archive.
    if (file->mStream) std::fclose(file->mStream);
    delete file;
    return 0;
}

}  // namespace

// Builds the key under which mEntries and mLooseFiles are searched, so each lookup must pass
// through here. With "/game" as the current folder, "/game/data//x.png" becomes "DATA\X.PNG". A
// full path outside that folder keeps its leading separator, as a backslash.
std::string NormalizePakPath(const std::string& path) {
    std::string rest = path;
    // A full path inside the current folder becomes relative to it.
    const bool drive = rest.size() >= 2 && rest[1] == ':';
    if (drive || (!rest.empty() && rest[0] == '/')) {
        std::string current = platform::os::current_folder();
        // The closing separator makes the comparison stop at a folder boundary; without it
        // "/game2/x" would pass for a path inside "/game".
        if (!current.empty() && !IsSeparator(current.back())) current.push_back(drive ? '\\' : '/');
        if (rest.size() >= current.size() &&
            platform::os::equal_ignoring_case(rest.substr(0, current.size()), current)) {
            rest.erase(0, current.size());
        }
    }
    std::string out;
    out.reserve(rest.size());
    size_t i = 0;
    while (i < rest.size()) {
        const char c = rest[i];
        if (!IsSeparator(c)) {
            // toupper is undefined for negative values, so bytes above 127 have to go through
            // unsigned char first.
            out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
            ++i;
            continue;
        }
        while (i < rest.size() && IsSeparator(rest[i])) ++i;
        // Each ".." steps back over the last folder, so "a/b/../../c" comes out as "C".
        bool stepped = false;
        // For "a/b/../../c", `out` goes from "A\B" to "A\" to empty. The separator at the end is
        // dropped first, since otherwise rfind would find that one and the second step would
        // remove nothing.
        while (i + 1 < rest.size() && rest[i] == '.' && rest[i + 1] == '.') {
            if (!out.empty() && out.back() == '\\') out.pop_back();
            const size_t back = out.rfind('\\');
            out.resize(back == std::string::npos ? 0 : back + 1);
            i += 2;
            while (i < rest.size() && IsSeparator(rest[i])) ++i;
            stepped = true;
        }
        // After a step back `out` is empty or already ends in a backslash, so adding one would
        // double it or make the path start with one.
        if (!stepped) out.push_back('\\');
    }
    return out;
}

PakInterface::PakInterface() {
    // The exchange needs a variable it can write to: on failure it stores the pointer it found
    // there.
    PakInterface* none = nullptr;
    g_published.compare_exchange_strong(none, this);
}

PakInterface::~PakInterface() {
    PakInterface* self = this;
    // Withdraws the pointer only if it is this instance; destroying a second, unpublished instance
    // must leave the first one in place.
    g_published.compare_exchange_strong(self, nullptr);
}

// Records and logs the reason. The answer is always false so that AddArchive can return the call
// directly.
bool PakInterface::Refuse(const std::string& path, const std::string& why) {
    mErrorText = "Archive '" + path + "' refused: " + why;
    quill::log_error().open() << mErrorText << '\n';
    return false;
}

bool PakInterface::AddArchive(const std::string& path) {
    mErrorText.clear();
    auto archive = std::make_unique<PakArchive>();
    archive->mPath = path;
    if (!archive->mMap.open(path)) return Refuse(path, "cannot be opened");
    const size_t file_size = archive->mMap.size();
    // Starts, sizes and positions are kept as int32_t, so a file of more than 2147483647 bytes
    // could not be addressed.
    if (file_size > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        return Refuse(path, "larger than 2 GiB");
    }
    const uint8_t* view = archive->mMap.data();
    // Entries refer to their archive by this raw pointer. It stays good after the move because the
    // vector owns the object through a unique_ptr, so growing the vector does not relocate it.
    const PakArchive* held = archive.get();
    mArchives.push_back(std::move(archive));

    // The archive's own entry: the whole file under its bare name.
    const size_t cut = path.find_last_of("/\\");
    const std::string bare = cut == std::string::npos ? path : path.substr(cut + 1);
    PakEntry& own = mEntries[NormalizePakPath(bare)];
    // Assigning replaces an entry already held under that key, so the archive mounted last wins.
    // This happens before the header checks, so the whole file stays reachable by its bare name
    // even when one of them refuses it.
    own = PakEntry{held, bare, 0, 0, static_cast<int32_t>(file_size)};

    // The magic and the version take 4 bytes each, and both are read without further checks below.
    if (file_size < 8) return Refuse(path, "too short for a header");
    if (ReadLE(view, 4) != pak_format::kMagic) return Refuse(path, "not an archive (wrong magic)");
    if (ReadLE(view + 4, 4) != pak_format::kVersion) return Refuse(path, "unknown version");

    // Read the whole directory first, so a damaged archive adds nothing.
    std::vector<PakEntry> directory;
    size_t pos = 8;
    int64_t offset = 0;
    for (;;) {
        if (pos >= file_size) break;  // a directory that ends early ends there
        const uint8_t flags = view[pos++] ^ kKey;
        // A flag byte with its top bit set closes the directory. It has been consumed by now, so
        // `pos` stands on the first byte of file data.
        if (flags & 0x80) break;
        if (pos + 1 > file_size) return Refuse(path, "directory cut short");
        const size_t name_length = view[pos++] ^ kKey;
        // After the name come 4 bytes of size and 8 of time, so a 5-byte name needs 17 more bytes.
        // The subtraction cannot wrap, since `pos` is at most file_size here.
        if (file_size - pos < name_length + 12) return Refuse(path, "directory cut short");
        PakEntry entry;
        entry.mArchive = held;
        entry.mName.resize(name_length);
        for (size_t k = 0; k < name_length; ++k) entry.mName[k] = static_cast<char>(view[pos + k] ^ kKey);
        pos += name_length;
        // A stored size of 0x80000000 or more turns negative here and is refused below.
        const int32_t size = static_cast<int32_t>(static_cast<uint32_t>(ReadLE(view + pos, 4)));
        entry.mFileTime = static_cast<int64_t>(ReadLE(view + pos + 4, 8));
        pos += 12;
        if (size < 0) return Refuse(path, "negative size for entry '" + entry.mName + "'");
        // The data starts after the directory, whose length is not known yet, so this start counts
        // from the end of the directory until the last loop adds header_length.
        entry.mStart = static_cast<int32_t>(offset);
        entry.mSize = size;
        offset += size;
        // Checking on every round keeps `offset` within file_size, and so within the int32_t that
        // the next entry's start is cast to.
        if (offset > static_cast<int64_t>(file_size)) {
            return Refuse(path, "entry '" + entry.mName + "' runs past the end of the file");
        }
        directory.push_back(std::move(entry));
    }
    const int64_t header_length = static_cast<int64_t>(pos);
    for (PakEntry& entry : directory) {
        // The check above left out the directory itself. In a 100-byte file with a 40-byte
        // directory, an entry at 50 of size 20 passed it with 70, but really ends at 110.
        if (header_length + entry.mStart + entry.mSize > static_cast<int64_t>(file_size)) {
            return Refuse(path, "entry '" + entry.mName + "' runs past the end of the file");
        }
    }
    for (PakEntry& entry : directory) {
        entry.mStart = static_cast<int32_t>(entry.mStart + header_length);
        // The key has to be copied out before the entry is moved into the map. Only its case is
        // changed, so names must be stored with backslashes to match NormalizePakPath;
        // WriteArchive sees to that.
        std::string key = entry.mName;
        for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        mEntries[key] = std::move(entry);
    }
    return true;
}

PakFile* PakInterface::Open(const std::string& path, const char* mode) {
    if (IsReadMode(mode)) {
        const std::string key = NormalizePakPath(path);
        const auto found = mEntries.find(key);
        if (found != mEntries.end()) {
            const PakEntry& entry = found->second;
            auto* file = new PakFile;
            file->mInArchive = true;
            // The handle points straight into the mapping and copies nothing; its bytes are still
            // scrambled, so each reader has to apply kKey.
            file->mData = entry.mArchive->mMap.data() + entry.mStart;
            file->mSize = entry.mSize;
            return file;
        }
        // Once a list has been built, a relative path that is neither packed nor listed fails here
        // without touching the disk.
        if (!LooseFileListed(path, key)) return nullptr;
    }
    return OpenDisk(path, mode);
}

int PakInterface::Close(PakFile* file) { return CloseFile(file); }

// Seek, Tell, Read and Close share their code with the free PakFile functions, so a handle behaves
// the same whichever way it is used.
int PakInterface::Seek(PakFile* file, int32_t offset, int origin) { return PakFileSeek(file, offset, origin); }

int PakInterface::Tell(PakFile* file) { return PakFileTell(file); }

int PakInterface::Read(void* destination, int element_size, int count, PakFile* file) {
    return PakFileRead(destination, element_size, count, file);
}

// For archive entries carriage returns are skipped, so "a\r\nb" arrives as a, newline, b. That
// suits text only; binary data must go through Read, which drops nothing.
int PakInterface::GetChar(PakFile* file) {
    if (!file->mInArchive) return std::fgetc(file->mStream);
    while (file->mPos < file->mSize) {
        const int c = file->mData[file->mPos++] ^ kKey;
        if (c != 13) return c;
    }
    return -1;
}

int PakInterface::GetWideChar(PakFile* file) {
    if (!file->mInArchive) {
        const int lo = std::fgetc(file->mStream);
        // The second byte is fetched only if the first one came, and a lone last byte counts as
        // the end of the file.
        const int hi = lo == EOF ? EOF : std::fgetc(file->mStream);
        if (hi == EOF) return 0xFFFF;
        return lo | (hi << 8);
    }
    while (file->mSize - file->mPos >= 2) {
        // The low byte comes first: decoded bytes 41 00 (hex) make 0x0041. The result 0xFFFF is
        // kept for the end of the file.
        const int c = (file->mData[file->mPos] ^ kKey) | ((file->mData[file->mPos + 1] ^ kKey) << 8);
        file->mPos += 2;
        if (c != 13) return c;
    }
    return 0xFFFF;
}

int PakInterface::UngetChar(int c, PakFile* file) {
    if (!file->mInArchive) return std::ungetc(c, file->mStream);
    // The mapping is read-only, so `c` is not stored: the position goes back one byte and the next
    // read returns what the file holds there.
    if (file->mPos > 0) --file->mPos;
    return c;
}

char* PakInterface::GetLine(char* buffer, int size, PakFile* file) {
    if (size <= 0) return buffer;
    if (!file->mInArchive) return std::fgets(buffer, size, file->mStream);
    int stored = 0;
    // One place is kept for the terminator. With size 4, the text "AB\r\nC" gives "AB" and the
    // newline: the carriage return is dropped and takes no room, and the newline is kept as fgets
    // does.
    while (stored < size - 1) {
        if (file->mPos >= file->mSize) {
            // Null means that nothing was left to read; a last line without a newline is still
            // returned.
            if (stored == 0) return nullptr;
            break;
        }
        const char c = static_cast<char>(file->mData[file->mPos++] ^ kKey);
        if (c == '\r') continue;
        buffer[stored++] = c;
        if (c == '\n') break;
    }
    buffer[stored] = '\0';
    return buffer;
}

int PakInterface::AtEnd(PakFile* file) {
    if (!file->mInArchive) return std::feof(file->mStream);
    // True as soon as the last byte has been consumed, whereas feof on a stream turns true only
    // after a read has run into the end.
    return file->mPos >= file->mSize ? 1 : 0;
}

bool PakInterface::FileExists(const std::string& path) {
    const std::string key = NormalizePakPath(path);
    if (mEntries.count(key)) return true;
    if (!LooseFileListed(path, key)) return false;
    return DiskExists(path);
}

bool PakInterface::IsInArchive(const std::string& path) { return mEntries.count(NormalizePakPath(path)) != 0; }

bool PakInterface::HasEntryWithAnyExtension(const std::string& path) {
    const std::string wanted = NormalizePakPath(StripExtension(path));
    const auto found = mEntries.lower_bound(wanted);
    if (found == mEntries.end()) return false;
    return StripExtension(found->first) == wanted;
}

// Finds one match per call and resumes after mLastKey. The pattern "DATA\IT*.PNG" splits into
// prefix "DATA\IT" and suffix ".PNG"; the key "DATA\ITEM.PNG" leaves "EM.PNG", and putting "IT"
// back in front reports "ITEM.PNG".
bool PakInterface::ArchiveStep(PakFindState* state, PakFindData* data) {
    const std::string& pattern = state->mPattern;
    const size_t star = pattern.find('*');
    // Without a star nothing is matched in the archives, and the search goes on to the disk.
    if (star == std::string::npos) return false;
    const std::string prefix = pattern.substr(0, star);
    const std::string suffix = pattern.substr(star + 1);
    const size_t folder_cut = prefix.rfind('\\');
    const std::string shown_prefix = folder_cut == std::string::npos ? prefix : prefix.substr(folder_cut + 1);

    auto it = mEntries.begin();
    if (state->mReportedAny) {
        it = mEntries.find(state->mLastKey);
        if (it == mEntries.end()) return false;
        ++it;
    }
    for (; it != mEntries.end(); ++it) {
        const std::string& key = it->first;
        if (key.compare(0, prefix.size(), prefix) != 0 || key.size() < prefix.size()) continue;
        std::string rest = key.substr(prefix.size());
        bool folder = false;
        // A backslash in the rest means that the entry lies in a subfolder. For the prefix
        // "DATA\", the key "DATA\UI\A.PNG" is reported as the folder "UI", once, however many
        // entries share it.
        const size_t back = rest.find('\\');
        if (back != std::string::npos) {
            const std::string name = rest.substr(0, back);
            if (state->mReportedFolders.count(name)) continue;
            state->mReportedFolders.insert(name);
            rest = name;
            folder = true;
        }
        if (rest.empty()) continue;
        // The suffix ".*" accepts every name, so "*.*" also finds names without a dot.
        if (!(suffix.empty() || suffix == ".*" || rest.find(suffix) != std::string::npos)) continue;

        const PakEntry& entry = it->second;
        data->mAttributes = folder ? PakFindData::kDirectory : 0;
        // An archive stores a single time per entry, so it stands for all three. A folder has no
        // entry of its own and shows the time and size of the entry it was found through.
        data->mCreationTime = data->mLastAccessTime = data->mLastWriteTime = entry.mFileTime;
        data->mSizeLow = static_cast<uint32_t>(entry.mSize);
        data->mFileName = shown_prefix + rest;
        state->mLastKey = key;
        state->mReportedAny = true;
        return true;
    }
    return false;
}

bool PakInterface::StartDiskSearch(PakFindState* state, PakFindData* data) {
    // Set before the scan, so that after a failed or empty one FindNext ends the search and does
    // not scan again.
    state->mDiskStarted = true;
    std::vector<platform::os::FolderEntry> found;
    if (!platform::os::scan_folder(state->mPattern, found)) return false;
    for (const platform::os::FolderEntry& entry : found) {
        PakFindData item;
        item.mAttributes =
            (entry.info.directory ? PakFindData::kDirectory : 0) | (entry.info.hidden ? PakFindData::kHidden : 0);
        item.mCreationTime = entry.info.times.created;
        item.mLastAccessTime = entry.info.times.accessed;
        item.mLastWriteTime = entry.info.times.written;
        item.mSizeLow = static_cast<uint32_t>(entry.info.size);
        item.mFileName = entry.name;
        state->mDiskEntries.push_back(std::move(item));
    }
    if (state->mDiskEntries.empty()) return false;
    *data = state->mDiskEntries[state->mDiskNext++];
    return true;
}

// A returned state belongs to the caller until FindClose deletes it. Null means that neither the
// archives nor the disk had a match, and leaves nothing to close.
PakFindState* PakInterface::FindFirst(const std::string& pattern, PakFindData* data) {
    auto* state = new PakFindState;
    state->mPattern = NormalizePakPath(pattern);
    if (ArchiveStep(state, data)) return state;
    if (StartDiskSearch(state, data)) return state;
    delete state;
    return nullptr;
}

// Goes from the archives to the disk once and never back. Names are not compared between the two,
// so a file present in both is reported twice.
bool PakInterface::FindNext(PakFindState* state, PakFindData* data) {
    if (state->mDiskStarted) {
        if (state->mDiskNext >= state->mDiskEntries.size()) return false;
        *data = state->mDiskEntries[state->mDiskNext++];
        return true;
    }
    if (ArchiveStep(state, data)) return true;
    return StartDiskSearch(state, data);
}

bool PakInterface::FindClose(PakFindState* state) {
    delete state;
    return true;
}

void PakInterface::BuildLooseFileList() { BuildLooseFileList(platform::os::program_folder()); }

void PakInterface::BuildLooseFileList(const std::string& folder) { ScanLooseFiles(folder, std::string()); }

// An empty list, whether never built or built from an empty folder, lets every path through. The
// leading slash is tested on `path` because normalising has turned it into a backslash in `key`.
bool PakInterface::LooseFileListed(const std::string& path, const std::string& key) const {
    // The list covers the data under the folder it was built from; the user's own files (profiles,
    // settings) lie elsewhere and are named by absolute paths.
    if (mLooseFiles.empty() || (!path.empty() && path[0] == '/')) return true;
    return mLooseFiles.count(key) != 0;
}

void PakInterface::ScanLooseFiles(const std::string& folder, const std::string& prefix) {
    // Folders are followed through symbolic links; a link cycle must not recurse forever.
    constexpr size_t kMaxDepth = 32;
    // Depth is counted by the slashes in `prefix`, which is why it is joined with "/" and
    // normalised only on insertion. The starting folder and "a" have none, "a/b" has one.
    if (static_cast<size_t>(std::count(prefix.begin(), prefix.end(), '/')) >= kMaxDepth) return;
    std::vector<platform::os::FolderEntry> found;
    if (!platform::os::scan_folder(folder + "/*.*", found)) return;
    for (const platform::os::FolderEntry& entry : found) {
        const std::string& name = entry.name;
        // These tests apply to folders as well, so a skipped folder leaves out everything below
        // it, and relative read-mode opens will not find those files on disk.
        if (name == "." || name == ".." || name.find(".svn") != std::string::npos ||
            name.find(".bak") != std::string::npos || name.find("Thumbs.db") != std::string::npos ||
            name.find("_prepared") != std::string::npos) {
            continue;
        }
        const std::string relative = prefix.empty() ? name : prefix + "/" + name;
        if (entry.info.directory) ScanLooseFiles(folder + "/" + name, relative);
        else mLooseFiles.insert(NormalizePakPath(relative));
    }
}

PakInterface* GetPakInterface() { return g_published.load(); }

// Only withdraws the pointer; the instance itself is not destroyed and still belongs to whoever
// made it.
void ResetPakInterface() { g_published.store(nullptr); }

std::vector<std::string> PakFilesMatching(const std::string& pattern) {
    std::vector<std::string> names;
    if (PakInterface* pak = GetPakInterface()) {
        PakFindData found;
        if (PakFindState* search = pak->FindFirst(pattern, &found)) {
            // FindFirst has already filled `found`, so the first match must be handled before
            // FindNext overwrites it.
            do {
                if (!(found.mAttributes & PakFindData::kDirectory)) names.push_back(found.mFileName);
            } while (pak->FindNext(search, &found));
            pak->FindClose(search);
        }
        return names;
    }
    std::vector<platform::os::FolderEntry> entries;
    if (platform::os::scan_folder(pattern, entries))
        for (const platform::os::FolderEntry& entry : entries)
            if (!entry.info.directory) names.push_back(entry.name);
    return names;
}

PakFile* PakFileOpen(const std::string& path, const char* mode) {
    if (PakInterface* pak = GetPakInterface()) return pak->Open(path, mode);
    // With no published instance there are no entries and no loose-file list, so the disk rules
    // alone decide.
    return OpenDisk(path, mode);
}

// A file keeps working when the published instance goes away: entries are served directly.
int PakFileClose(PakFile* file) { return CloseFile(file); }

int PakFileSeek(PakFile* file, int32_t offset, int origin) {
    if (file->mInArchive) return EntrySeek(file, offset, origin);
    return std::fseek(file->mStream, offset, origin);
}

int PakFileTell(PakFile* file) {
    if (file->mInArchive) return file->mPos;
    return static_cast<int>(std::ftell(file->mStream));
}

int PakFileRead(void* destination, int element_size, int count, PakFile* file) {
    if (file->mInArchive) return EntryRead(destination, element_size, count, file);
    return DiskRead(destination, element_size, count, file);
}

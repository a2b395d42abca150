// SafeSave: temporary file, data sync, the backup copy when asked, rename over the target, sync
// of the folder.
#include "platform/os/safe_save.h"

#include "platform/os/error.h"
#include "platform/os/file_system.h"
#include "platform/os/path.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <vector>

namespace platform::os {

namespace {

constexpr char kTemporaryMark[] = ".tmp-";
constexpr std::size_t kUniqueLetters = 6;
constexpr char kBackupSuffix[] = ".bak";
constexpr std::size_t kBackupCopyChunk = std::size_t(1) << 16;

std::string unique_letters() {
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t seed = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                         (std::uint64_t(::getpid()) << 32) ^ (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
    std::string letters(kUniqueLetters, 'a');
    for (char& letter : letters) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        letter = char('a' + (seed >> 33) % 26);
    }
    return letters;
}

bool is_temporary_of(const std::string& candidate, const std::string& name) {
    const std::size_t mark = sizeof(kTemporaryMark) - 1;
    return candidate.size() == name.size() + mark + kUniqueLetters && candidate.compare(0, name.size(), name) == 0 &&
           candidate.compare(name.size(), mark, kTemporaryMark) == 0;
}

void sync_folder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void remove_leftovers_native(const std::string& native) {
    std::string folder, name;
    split_native_path(native, folder, name);
    DIR* listing = ::opendir(folder.c_str());
    if (!listing) return;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string candidate = entry->d_name;
        if (is_temporary_of(candidate, name)) ::unlink((folder + "/" + candidate).c_str());
    }
    ::closedir(listing);
}

}  // namespace

SafeSave::~SafeSave() { abandon(); }

bool SafeSave::begin(const std::string& target, SaveBackup backup) {
    return begin_native(resolve_path(target), backup);
}

bool SafeSave::begin_native(std::string target, SaveBackup backup) {
    abandon();
    backup_ = SaveBackup::none;
    backup_path_.clear();
    const NativePath given{std::move(target)};
    std::string real;
    const WriteTarget kind = write_target(given, &real);
    if (kind == WriteTarget::stream) {
        // Nothing to keep and nothing to replace: the device or pipe takes the bytes as they come.
        if (!file_.open(given, FileAccess::write, FileCreation::open_existing)) return false;
        target_ = given.text;
        in_place_ = true;
        return true;
    }
    if (const int refusal = write_target_error(kind)) return set_last_error(refusal), false;
    // Through a link, the file it names is replaced and the link stays.
    target_ = real;
    backup_ = backup;
    remove_leftovers_native(target_);
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string candidate = target_ + kTemporaryMark + unique_letters();
        struct stat st;
        if (::lstat(candidate.c_str(), &st) == 0) continue;
        if (!file_.open(NativePath{candidate}, FileAccess::write, FileCreation::create_always)) return false;
        temporary_ = std::move(candidate);
        return true;
    }
    set_last_error(EEXIST);
    return false;
}

void SafeSave::keep_backup_as(const std::string& path) {
    backup_ = SaveBackup::keep;
    backup_path_ = resolve_path(path);
}

bool SafeSave::write_out() {
    if (written_) return true;
    if (!file_.is_open()) {
        set_last_error(EBADF);
        return false;
    }
    // A device or pipe takes the bytes as they come: they are flushed, and commit() closes it.
    if (in_place_) return file_.flush();
    // A writer elsewhere in the process would go on writing into the replaced file, its bytes
    // lost: refuse, as Windows refuses to replace a file open without delete sharing. Readers
    // keep the old bytes they opened and do not stand in the way.
    if (open_state(NativePath{target_}) == OpenState::writing) {
        abandon();
        set_last_error(EBUSY);
        return false;
    }
    if (!file_.flush() || !file_.close() || (backup_ == SaveBackup::keep && !write_backup_copy())) {
        const int code = last_error();
        abandon();
        set_last_error(code);
        return false;
    }
    written_ = true;
    return true;
}

bool SafeSave::commit() {
    if (!active()) {
        set_last_error(EBADF);
        return false;
    }
    if (in_place_) {
        in_place_ = false;
        const bool flushed = file_.flush();
        const int code = last_error();
        const bool closed = file_.close();
        if (!flushed) set_last_error(code);
        return flushed && closed;
    }
    if (!write_out()) return false;
    // The backup first: the previous content is on the disk under one name or the other at
    // every moment.
    if (backup_copy_ && !backup_copy_->commit()) {
        const int code = last_error();
        abandon();
        set_last_error(code);
        return false;
    }
    backup_copy_.reset();
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        const int code = errno;
        abandon();
        set_last_error(code);
        return false;
    }
    std::string folder, name;
    split_native_path(target_, folder, name);
    sync_folder(folder);
    temporary_.clear();
    written_ = false;
    return true;
}

bool SafeSave::write_backup_copy() {
    File previous;
    if (!previous.open(NativePath{target_}, FileAccess::read, FileCreation::open_existing))
        return last_error() == ENOENT;  // a first save has nothing to keep
    auto copy = std::make_unique<SafeSave>();
    if (!copy->begin_native(backup_path_.empty() ? target_ + kBackupSuffix : backup_path_, SaveBackup::none))
        return false;
    std::vector<char> chunk(kBackupCopyChunk);
    for (;;) {
        const std::int64_t got = previous.read(chunk.data(), chunk.size());
        if (got < 0) return false;
        if (got == 0) break;
        if (copy->file().write(chunk.data(), std::size_t(got)) != got) return false;
    }
    if (!copy->write_out()) return false;
    backup_copy_ = std::move(copy);
    return true;
}

void SafeSave::abandon() {
    if (file_.is_open()) file_.close();
    backup_copy_.reset();
    in_place_ = false;
    written_ = false;
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

bool save_file(const std::string& target, const void* bytes, std::size_t size, SaveBackup backup) {
    SafeSave save;
    if (!save.begin(target, backup)) return false;
    if (save.file().write(bytes, size) != std::int64_t(size)) {
        const int code = last_error();
        save.abandon();
        set_last_error(code);
        return false;
    }
    return save.commit();
}

void remove_leftover_temporaries(const std::string& target) { remove_leftovers_native(resolve_path(target)); }

}  // namespace platform::os

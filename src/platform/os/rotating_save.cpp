// RotatingSave: the new set made beside the old one, committed by one rename of its folder, then
// moved into place file by file.
#include "platform/os/rotating_save.h"

#include "platform/os/error.h"
#include "platform/os/file.h"
#include "platform/os/file_system.h"
#include "platform/os/path.h"
#include "platform/os/safe_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

namespace platform::os {

namespace {

constexpr char kSavingSuffix[] = ".saving";
constexpr char kSavedSuffix[] = ".saved";
constexpr char kGoneSuffix[] = ".gone";
constexpr std::size_t kStagedCopyChunk = std::size_t(1) << 16;

// A system call's result as a step's: false, with the last error set, when it failed.
bool succeeded(int result) { return result == 0 || (capture_errno(), false); }

bool present(const std::string& native) {
    struct stat st;
    return ::lstat(native.c_str(), &st) == 0;
}

bool flush_folder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return capture_errno(), false;
    const bool synced = ::fsync(fd) == 0;
    if (!synced) capture_errno();
    ::close(fd);
    return synced;
}

// The bytes of `source` as a new file `target`, on the disk when this returns true.
bool copy_whole(const std::string& source, const std::string& target) {
    File from;
    if (!from.open(NativePath{source}, FileAccess::read, FileCreation::open_existing)) return false;
    SafeSave copy;
    if (!copy.begin(target)) return false;
    std::vector<char> chunk(kStagedCopyChunk);
    for (;;) {
        const std::int64_t got = from.read(chunk.data(), chunk.size());
        if (got < 0) return false;
        if (got == 0) break;
        if (copy.file().write(chunk.data(), std::size_t(got)) != got) return false;
    }
    return copy.commit();
}

}  // namespace

RotatingSave::RotatingSave(const std::string& target, const std::vector<std::string>& backups) {
    split_native_path(resolve_path(target), folder_, name_);
    for (const std::string& backup : backups) {
        std::string folder, name;
        split_native_path(resolve_path(backup), folder, name);
        usable_ = usable_ && folder == folder_ && !name.empty() && name != name_;
        backup_names_.push_back(name);
    }
    usable_ = usable_ && !name_.empty();
    saving_ = folder_ + "/" + name_ + kSavingSuffix;
    saved_ = folder_ + "/" + name_ + kSavedSuffix;
}

RotatingSave::~RotatingSave() { abandon(); }

bool RotatingSave::step(const std::string& what) {
    current_step_ = what;
    if (!check_ || check_(what)) return true;
    set_last_error(EIO);
    return false;
}

template <class Steps>
bool RotatingSave::noting_failed_step(Steps steps) {
    current_step_.clear();
    failed_step_.clear();
    if (steps()) return true;
    failed_step_ = current_step_;
    return false;
}

bool RotatingSave::begin() {
    abandon();
    new_file_in_place_ = false;
    new_file_waiting_ = false;
    return noting_failed_step([this] {
        if (!usable_) return set_last_error(EINVAL), false;
        if (!finish_interrupted()) return false;
        if (!step("make " + name_ + kSavingSuffix) || !succeeded(::mkdir(saving_.c_str(), 0777))) return false;
        new_file_ = saving_ + "/" + name_;
        begun_ = true;
        return true;
    });
}

void RotatingSave::abandon() {
    if (!begun_) return;
    begun_ = false;
    delete_tree(saving_);
}

bool RotatingSave::stage(const std::string& source, const std::string& name) {
    const std::string staged = saving_ + "/" + name;
    if (links_available_) {
        if (!step("link " + name)) return false;
        if ((link_ ? link_(source.c_str(), staged.c_str()) : ::link(source.c_str(), staged.c_str())) == 0) return true;
        // A file system without hard links (FAT, some network shares, one without the call at
        // all), one that counts too many links, or one that links nothing across its parts gets a
        // copy; any other error fails.
        if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != EMLINK && errno != EXDEV &&
            errno != ENOSYS)
            return capture_errno(), false;
    }
    return step("copy " + name) && copy_whole(source, staged);
}

bool RotatingSave::mark_gone(const std::string& name) {
    if (!step("mark " + name + kGoneSuffix)) return false;
    const int fd = ::open((saving_ + "/" + name + kGoneSuffix).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return capture_errno(), false;
    ::close(fd);
    return true;
}

bool RotatingSave::commit() {
    new_file_in_place_ = false;
    new_file_waiting_ = false;
    return noting_failed_step([this] { return commit_steps(); });
}

bool RotatingSave::commit_steps() {
    if (!begun_) return set_last_error(EBADF), false;
    struct stat st;
    bool ready = ::lstat(new_file_.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    if (!ready) set_last_error(ENOENT);
    if (ready && present(folder_ + "/" + name_)) {
        // Backup k takes what k - 1 holds (the target for 1); where that is missing, k goes.
        for (std::size_t k = backup_names_.size(); k >= 1 && ready; --k) {
            const std::string& name = backup_names_[k - 1];
            const std::string source = folder_ + "/" + (k == 1 ? name_ : backup_names_[k - 2]);
            if (present(source)) ready = stage(source, name);
            else if (present(folder_ + "/" + name)) ready = mark_gone(name);
        }
    }
    ready = ready && step("sync " + name_ + kSavingSuffix) && flush_folder(saving_) && step("commit") &&
            succeeded(::rename(saving_.c_str(), saved_.c_str()));
    if (!ready) {
        const int code = last_error();
        abandon();
        set_last_error(code);
        return false;
    }
    begun_ = false;
    // The commit reaches the disk before anything in place changes: lost while a later move was
    // kept, the next start would drop the staging folder, and with it the previous game that
    // only its link there still holds. Unconfirmed, it is undone as a failed commit is.
    if (!step("sync commit") || !flush_folder(folder_)) {
        const int code = last_error();
        undo_commit();
        set_last_error(code);
        return false;
    }
    return move_into_place();
}

bool RotatingSave::move_into_place() {
    const std::string staged_new = saved_ + "/" + name_;
    if (present(staged_new) &&
        (!step("move " + name_) || !succeeded(::rename(staged_new.c_str(), (folder_ + "/" + name_).c_str())))) {
        const int code = last_error();
        undo_commit();
        set_last_error(code);
        return false;
    }
    new_file_in_place_ = true;
    for (std::size_t k = backup_names_.size(); k >= 1; --k) {
        const std::string& name = backup_names_[k - 1];
        const std::string staged = saved_ + "/" + name, gone = staged + kGoneSuffix, placed = folder_ + "/" + name;
        if (present(staged) && (!step("move " + name) || !succeeded(::rename(staged.c_str(), placed.c_str()))))
            return false;
        if (!present(gone)) continue;
        // The file goes first and its mark after it, so a kill in between only removes it again.
        if (!step("remove " + name)) return false;
        if (::unlink(placed.c_str()) != 0 && errno != ENOENT) return capture_errno(), false;
        if (!step("remove " + name + kGoneSuffix) || !succeeded(::unlink(gone.c_str()))) return false;
    }
    // The moves reach the disk before the folder that lists what is left to do goes.
    if (!step("sync") || !flush_folder(folder_) || !step("drop " + name_ + kSavedSuffix) || !delete_tree(saved_))
        return false;
    // Fails nothing: the set is in place and on the disk already, and a removal of the folder
    // that is lost leaves it empty for the next start to drop again.
    if (step("sync end")) flush_folder(folder_);
    return true;
}

void RotatingSave::undo_commit() {
    // The step that made the undo needed stays the failed one.
    const std::string failed = current_step_;
    // Renamed back first: a kill while it empties then drops it instead of finishing half a set.
    if (step("undo") && ::rename(saved_.c_str(), saving_.c_str()) == 0) {
        delete_tree(saving_);
    } else {
        // The commit stands, and the next start finishes the new set: the game is saved after all.
        new_file_in_place_ = true;
        new_file_waiting_ = true;
    }
    current_step_ = failed;
}

bool RotatingSave::finish_interrupted() {
    return noting_failed_step([this] {
        if (!usable_) return set_last_error(EINVAL), false;
        if (present(saving_) && (!step("drop " + name_ + kSavingSuffix) || !delete_tree(saving_))) return false;
        return !present(saved_) || move_into_place();
    });
}

void RotatingSave::discard_interrupted() {
    if (!usable_) return;
    delete_tree(saving_);
    delete_tree(saved_);
}

}  // namespace platform::os

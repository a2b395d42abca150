// Saves that never lose the previous file: write a temporary beside the target, flush it to the
// disk, then rename it over the target in one step. The one way the tree saves a file.
#pragma once

#include "platform/os/file.h"

#include <cstddef>
#include <memory>
#include <string>

namespace platform::os {

// What a save does with the target's previous content.
enum class SaveBackup {
    none,  // it goes with the replace
    // Copied to "<target>.bak" (itself saved safely) before the replace, so the document is on
    // the disk at every moment and the backup holds the last content but one.
    keep,
};

// One save of one file. begin() opens a fresh temporary in the target's folder ("<name>.tmp-"
// and six letters); write through file(); commit() flushes it to the disk and renames it over
// the target, so a reader sees either the old file or the whole new one. A save that is
// abandoned, fails or is destroyed before commit removes its temporary and leaves the target as
// it was. A killed process can leave a temporary behind: the next begin() on the same target
// removes those left-overs.
//
// Only a regular file is replaced: through a symbolic link, the file it names is replaced and the
// link stays; a device or pipe (/dev/null, a terminal, a FIFO) is written in place; a folder, a
// dangling link or anything else is refused at begin() (write_target in file_system.h).
class SafeSave {
public:
    SafeSave() = default;
    ~SafeSave();
    SafeSave(const SafeSave&) = delete;
    SafeSave& operator=(const SafeSave&) = delete;

    // False (last error set) when the folder cannot take a new file.
    bool begin(const std::string& target, SaveBackup backup = SaveBackup::none);

    // Between begin() and commit(): the target's previous content is kept, as SaveBackup::keep
    // keeps it, but in `path` (resolved as resolve_path says) instead of "<target>.bak".
    void keep_backup_as(const std::string& path);

    File& file() { return file_; }
    // Between begin() and commit() or abandon(), written out or not.
    bool active() const { return file_.is_open() || written_; }
    const std::string& temporary_path() const { return temporary_; }

    // The first half of commit(): flushes the temporary to the disk and closes it, and writes
    // the backup's copy to a temporary of its own when asked, so that commit() has only
    // renames left. A caller that moves other files for the save (a numbered series of
    // backups) calls it first: when it fails, nothing was moved. False, with the target and
    // the backup untouched and the temporaries removed, when any step fails, and (EBUSY) while
    // a File of this process has the target open for writing.
    bool write_out();

    // Writes out (unless done), renames the backup's copy into place, then the temporary over
    // the target (replacing it). False, with the target untouched and the temporaries removed,
    // when any step fails. A backup that cannot be written fails the save; the one from
    // before stays then.
    bool commit();

    // Closes and removes the temporary; the target stays as it was.
    void abandon();

private:
    bool begin_native(std::string target, SaveBackup backup);
    // Copies the target's bytes, when it exists, to the temporary of a save of the backup's
    // own (backup_copy_), written out but not yet renamed.
    bool write_backup_copy();

    File file_;
    std::unique_ptr<SafeSave> backup_copy_;  // written out by write_out(), renamed by commit()
    SaveBackup backup_ = SaveBackup::none;
    std::string target_;       // resolved
    std::string temporary_;    // resolved
    std::string backup_path_;  // resolved; empty: "<target>.bak"
    bool in_place_ = false;    // writing a device or pipe itself: no temporary
    bool written_ = false;     // written out: the temporary is whole and closed
};

// Writes `size` bytes as the whole new content of `target` through a SafeSave.
bool save_file(const std::string& target, const void* bytes, std::size_t size, SaveBackup backup = SaveBackup::none);

// Removes temporaries that earlier saves of `target` left behind (a process killed mid-save).
void remove_leftover_temporaries(const std::string& target);

}  // namespace platform::os

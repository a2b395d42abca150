// Saves of a file kept with numbered backups, in which a kill or a failed step at any moment
// costs no earlier file.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform::os {

// One save of a target with backups 1..n beside it (newest first): the new file takes the
// target's place, the target's previous content becomes backup 1, backup k becomes backup k + 1
// and backup n is dropped. A missing backup moves up as well: the one after it goes. When the
// target does not exist yet, the backups stay as they are.
//
// The order, so that at every moment either every earlier file is in place or the save is made:
// 1. What an interrupted save left is finished, or dropped when it had not reached its commit.
// 2. A folder "<target>.saving" beside the target takes the new file (the caller writes it
//    whole at new_file_path()) and, under their final names, the files the set is to hold: hard
//    links to the target and to backups 1..n-1 (copies where the file system has no links), and
//    an empty "<backup>.gone" for a backup that is to go. Nothing in place has changed yet.
// 3. The folder goes to the disk and is renamed "<target>.saved" in one step: the commit, which
//    goes to the disk as well before anything in place changes.
// 4. Its files move over their places, the new file first, then the backups from the oldest
//    down. Each move takes its file out of the folder, so the folder holds what is left to do,
//    and every earlier file is in place or in the folder meanwhile.
// 5. The empty folder goes.
// A failure before the commit, or up to the new file's move, leaves every file as it was (the
// commit is undone: the folder is renamed back, then dropped). A later failure or a kill after
// the commit leaves the folder, and the next save or load (finish_interrupted) completes it.
class RotatingSave {
public:
    // Asked before each step that changes the disk, with what it is about to do ("link game3.sav",
    // "move game.sav"); false fails that step as a failed system call would (EIO). Lets a test
    // fail or kill the save at each step.
    using StepCheck = std::function<bool(const std::string& step)>;

    // `backups` are paths in the target's folder, backup 1 first.
    RotatingSave(const std::string& target, const std::vector<std::string>& backups);
    // Drops a save begun and not committed.
    ~RotatingSave();
    RotatingSave(const RotatingSave&) = delete;
    RotatingSave& operator=(const RotatingSave&) = delete;

    void set_step_check(StepCheck check) { check_ = std::move(check); }
    // Without links the set is staged as copies from the start, as it is where the file system
    // refuses a link (FAT, some network shares); lets a test take that way on any disk.
    void set_links_available(bool available) { links_available_ = available; }
    // The hard-link call (::link unless set): a test makes it fail as a file system would.
    using LinkCall = std::function<int(const char* from, const char* to)>;
    void set_link_call(LinkCall call) { link_ = std::move(call); }

    // Finishes an interrupted save, then makes the folder of this one. False (last error set)
    // when either fails; nothing in place has changed then.
    bool begin();
    // Where the caller writes the new file, whole, between begin() and commit().
    const std::string& new_file_path() const { return new_file_; }
    // Steps 2 to 5. True when the whole set is in place; false (last error set) otherwise, with
    // new_file_in_place() telling whether the save was made nonetheless: also when a commit that
    // could not be undone stands, which the next start finishes.
    bool commit();
    bool new_file_in_place() const { return new_file_in_place_; }
    // Of a save that counts as made without its new file in place: the commit stands, and the
    // new file waits in the committed folder for the next save or load to move it.
    bool new_file_waiting() const { return new_file_waiting_; }
    // The step that failed the last begin(), commit() or finish_interrupted() ("sync commit",
    // "move game1.sav"), named as the step check hears it; empty when none did or the failure
    // came before any step.
    const std::string& failed_step() const { return failed_step_; }
    // Drops a save begun and not committed; every file stays as it was.
    void abandon();

    // Completes a save interrupted after its commit, drops one interrupted before. True when
    // nothing of one is left.
    bool finish_interrupted();
    // Drops whatever an interrupted save left, committed or not (the whole set is going).
    void discard_interrupted();

private:
    // Runs `steps`; when they fail, the step under way is kept as the failed one.
    template <class Steps>
    bool noting_failed_step(Steps steps);
    bool commit_steps();
    bool step(const std::string& what);
    bool stage(const std::string& source, const std::string& name);
    bool mark_gone(const std::string& name);
    // Steps 4 and 5 over the committed folder.
    bool move_into_place();
    // Takes a commit back while nothing in place has changed; one that cannot be taken back
    // stands, and the new file counts as in place.
    void undo_commit();

    std::string folder_;  // the target's folder, native
    std::string name_;    // the target's file name
    std::vector<std::string> backup_names_;
    std::string saving_;  // "<target>.saving"
    std::string saved_;   // "<target>.saved"
    std::string new_file_;
    bool usable_ = true;  // the backups lie in the target's folder
    bool links_available_ = true;
    bool begun_ = false;
    bool new_file_in_place_ = false;
    bool new_file_waiting_ = false;
    std::string current_step_;
    std::string failed_step_;
    StepCheck check_;
    LinkCall link_;
};

}  // namespace platform::os

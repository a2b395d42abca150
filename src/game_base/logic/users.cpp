// Reading and writing the profile files.
#include "game_base/logic/users.h"

#include <algorithm>
#include <exception>
#include <sstream>
#include <vector>

#include "game_base/logic/shared_refs.h"
#include "kestrel/io/damaged_file.h"
#include "platform/os/debug_output.h"
#include "platform/os/file_system.h"
#include "platform/os/safe_save.h"
#include "quill/exception.h"
#include "quill/file.h"
#include "quill/io/container_io.h"
#include "quill/io/file_stream.h"
#include "quill/log/log_channel.h"
#include "quill/wide_to_narrow.h"

namespace quill::kestrel_game::logic {

// The player list is held in memory and mirrored to disk: the constructor reads it, and creating
// or removing a user writes it back whole. The entries are the list itself, and the name set is
// derived from them for quick lookups, so both must change together. Folder numbers come from a
// counter that only rises and is stored with the list. Profiles are read and written separately,
// one file per folder, through a user object that a derived class may supply. Read and write
// errors are caught inside the operations, and callers get an empty or fresh result.
struct Users_Impl_ {
    struct Entry {
        std::u16string name;
        std::string folder;
    };

    std::string folder;
    std::string list_path;
    std::string last_path;
    std::vector<Entry> entries;
    // Holds each distinct name once, although several entries may share it.
    std::set<std::u16string> names;
    std::int32_t next_folder = 0;
    std::u16string last_user;
};

namespace {

// Only a plain decimal number names a user folder: anything else read from a file could lead
// a path out of the profiles folder.
bool is_folder_number(const std::string& folder) {
    // Ten digits are enough for the largest 32-bit value, 2147483647, so any number the counter
    // gives passes. "12" is accepted; "", "-1", "1a" and "../x" are not.
    if (folder.empty() || folder.size() > 10) return false;
    return std::all_of(folder.begin(), folder.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// An object stream's bytes: the header, then what `write` puts. Saved through a temporary
// beside the target, so a failed write leaves the previous file whole.
template <class Write>
void save_stream(const std::string& path, Write write) {
    // The bytes are collected in memory first, so an exception from `write` leaves before the disk
    // is touched.
    std::stringbuf bytes;
    {
        // The inner scope ends the stream's life before its bytes are taken below.
        io::OStream out(&bytes);
        out.exceptions(io::kDefaultExceptionMask);
        out.write_header();
        write(out);
    }
    const std::string data = bytes.str();
    // The folders must exist before the save: a new user's folder is first made here. A false
    // result from either call becomes an exception, which the callers catch and log.
    if (!create_path_folders(path.c_str()) || !platform::os::save_file(path, data.data(), data.size()))
        throw std::runtime_error("the file could not be written");
}

void log_failure(const char* what, const std::string& path, const std::exception_ptr& error) {
    log_error().open() << "Profile file " << what << ' ' << path << ": " << quill::failure_text(error) << '\n';
}

}  // namespace

Users::Users(const std::string& profiles_folder) : impl_(std::make_unique<Users_Impl_>()) {
    impl_->folder = profiles_folder;
    impl_->list_path = profiles_folder + "/user_names.dat";
    impl_->last_path = profiles_folder + "/last_logged_user.dat";
    // Needs the paths set above.
    read_list();
}

Users::~Users() = default;

const std::set<std::u16string>& Users::names() const { return impl_->names; }

bool Users::has_user(const std::u16string& name) const { return impl_->names.count(name) != 0; }

std::int32_t Users::next_folder() const { return impl_->next_folder; }

// Both create_user and load_user build through this virtual method, so load_user calls the derived
// class's load_extra.
boost::shared_ptr<User> Users::make_user(const std::u16string& name, const std::string& folder) {
    return boost::shared_ptr<User>(new User(name, folder));
}

std::string Users::user_path(const std::string& folder) const { return impl_->folder + "/" + folder + "/user.dat"; }

void Users::read_list() {
    Users_Impl_& s = *impl_;
    if (!file_exists(s.list_path.c_str())) return;
    try {
        io::IFStream in(s.list_path.c_str());
        std::int32_t next = 0;
        in.read_int(next);
        // A negative counter would give names such as "-5", which is_folder_number rejects, so it
        // starts from 0 instead.
        s.next_folder = std::max(next, 0);
        std::int32_t count = 0;
        in.read_int(count);
        s.entries.clear();
        s.names.clear();
        // The count comes from the file, so it sets the capacity only between 0 and kMaxReserve. A
        // longer list still grows entry by entry, and a negative count skips the loop.
        s.entries.reserve(static_cast<std::size_t>(std::clamp(count, 0, io::kMaxReserve)));
        for (std::int32_t i = 0; i < count; ++i) {
            Users_Impl_::Entry entry;
            in.read_wide_string(entry.name);
            in.read_string(entry.folder);
            // Must come before the push, which moves the name out of `entry`.
            s.names.insert(entry.name);
            s.entries.push_back(std::move(entry));
        }
    } catch (...) {
        // The next write keeps only what was read: the damaged file stays aside, so the names
        // after the damage can still be found.
        kestrel::set_aside_damaged_file(s.list_path, "user list", quill::failure_text(std::current_exception()));
    }
    // A folder name that is not a number gets a number of its own, kept at the next write.
    for (Users_Impl_::Entry& entry : s.entries)
        if (!is_folder_number(entry.folder)) entry.folder = take_folder_number();
}

void Users::write_list() {
    const Users_Impl_& s = *impl_;
    try {
        save_stream(s.list_path, [&s](io::OStream& out) {
            // The order has to match read_list: counter, number of entries, then name and folder
            // for each.
            out.write_int(s.next_folder);
            out.write_int(static_cast<std::int32_t>(s.entries.size()));
            for (const Users_Impl_::Entry& entry : s.entries) {
                out.write_wide_block(entry.name);
                out.write_std_string(entry.folder);
            }
        });
    } catch (...) {
        // The list in memory stays as it is, so the next successful write includes this change
        // too.
        log_failure("not written", s.list_path, std::current_exception());
    }
}

std::string Users::take_folder_number() {
    Users_Impl_& s = *impl_;
    // Numbers whose folder exists or that a listed user holds are taken: a lost or damaged list
    // must not give a new user an old user's files.
    for (;;) {
        // With the counter at 3, a folder "3" on disk and a listed user holding "4", the loop
        // returns "5" and leaves the counter at 6.
        const std::string folder = std::to_string(s.next_folder);
        ++s.next_folder;
        const bool listed = std::any_of(s.entries.begin(), s.entries.end(),
                                        [&folder](const Users_Impl_::Entry& e) { return e.folder == folder; });
        if (!listed && !platform::os::file_exists(s.folder + "/" + folder)) return folder;
    }
}

boost::shared_ptr<User> Users::create_user(const std::u16string& name) {
    const std::string folder = take_folder_number();
    boost::shared_ptr<User> user = make_user(name, folder);
    impl_->entries.push_back({name, folder});
    impl_->names.insert(name);
    // Written after the number is taken and the entry added, so the file gets the raised counter
    // together with the new user.
    write_list();
    return user;
}

boost::shared_ptr<User> Users::load_user(const std::u16string& name) {
    const auto& entries = impl_->entries;
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&name](const Users_Impl_::Entry& e) { return e.name == name; });
    if (found == entries.end()) return boost::shared_ptr<User>();
    const std::string folder = found->folder;
    const std::string path = user_path(folder);
    try {
        if (!file_exists(path.c_str())) throw std::runtime_error("the file does not exist");
        boost::shared_ptr<User> user = make_user(name, folder);
        io::IFStream in(path.c_str());
        std::int32_t version = 0;
        in.read_int(version);
        // Fields are read in save_user's order: a number, the flags, a second number, the profile
        // objects, then the derived class's data. Neither number is checked.
        in.read_string_set(user->flags());
        std::int32_t map_version = 0;
        in.read_int(map_version);
        io::read_item(in, user->profile_objects());
        user->load_extra(in);
        // A stream that failed without throwing takes the same path as one that threw.
        if (!in) throw std::runtime_error("the profile could not be read");
        return user;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        platform::os::debug_output("\nRecreate User: " + wide_to_narrow(name) + "\n\n");
        // The folder holds the user's saved games: it stays, and a damaged file is kept aside.
        if (file_exists(path.c_str()))
            kestrel::set_aside_damaged_file(path, "user profile", quill::failure_text(error));
    }
    // The partly read user was dropped with the try block, so this one has no flags or objects. It
    // keeps the folder, and the next save_user writes a new file there.
    return make_user(name, folder);
}

void Users::save_user(const boost::shared_ptr<User>& user) {
    // The folder becomes part of a path, and the user object may come from elsewhere, so it is
    // checked again here.
    if (!user || !is_folder_number(user->folder())) return;
    const std::string path = user_path(user->folder());
    try {
        save_stream(path, [&user](io::OStream& out) {
            out.write_int(std::int32_t{0});
            out.write_string_set(user->flags());
            out.write_int(std::int32_t{0});
            io::write_item(out, user->profile_objects());
            // The derived data goes last, where load_extra expects it.
            user->save_extra(out);
        });
    } catch (...) {
        log_failure("not written", path, std::current_exception());
    }
}

void Users::remove_user(const std::u16string& name) {
    Users_Impl_& s = *impl_;
    const auto found = std::find_if(s.entries.begin(), s.entries.end(),
                                    [&name](const Users_Impl_::Entry& e) { return e.name == name; });
    if (found != s.entries.end()) {
        // An empty folder name would make this path the profiles folder itself, with every user in
        // it; the check rules that out.
        if (is_folder_number(found->folder)) remove_folder((s.folder + "/" + found->folder).c_str());
        // Removing A from A, B, C leaves C, B, so the order is not kept. The test avoids moving
        // the last entry onto itself.
        if (found != s.entries.end() - 1) *found = std::move(s.entries.back());
        s.entries.pop_back();
        // Names are not unique: the name stays known while another entry has it.
        if (std::none_of(s.entries.begin(), s.entries.end(),
                         [&name](const Users_Impl_::Entry& e) { return e.name == name; }))
            s.names.erase(name);
    }
    write_list();
}

std::u16string Users::last_logged_user() {
    Users_Impl_& s = *impl_;
    // Cleared first, so a missing file gives an empty name and not the one from an earlier call.
    s.last_user.clear();
    if (!file_exists(s.last_path.c_str())) return s.last_user;
    try {
        io::IFStream in(s.last_path.c_str());
        in.read_wide_string(s.last_user);
    } catch (...) {
        s.last_user.clear();
        log_failure("unreadable", s.last_path, std::current_exception());
    }
    return s.last_user;
}

void Users::set_last_logged_user(const std::u16string& name) {
    Users_Impl_& s = *impl_;
    // This copy does not decide what last_logged_user returns: that method clears it and reads the
    // file again.
    s.last_user = name;
    try {
        save_stream(s.last_path, [&name](io::OStream& out) { out.write_wide_block(name); });
    } catch (...) {
        log_failure("not written", s.last_path, std::current_exception());
    }
}

}  // namespace quill::kestrel_game::logic

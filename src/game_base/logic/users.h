// The list of player profiles and its files in the profiles folder: "user_names.dat",
// "last_logged_user.dat" and one "<folder>/user.dat" per user.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <memory>
#include <set>
#include <string>

#include "game_base/logic/user.h"

namespace quill::kestrel_game::logic {

struct Users_Impl_;

// File failures never stop the game: a missing list means no users, a missing last name an
// empty one, and a failed write keeps the previous file (every write is a safe save). A user's
// folder keeps its number for good: numbers are never given twice, also after a restart or when
// the list file was lost, and folder names that are not plain numbers are never used as paths.
class Users {
public:
    // Reads "user_names.dat" from the profiles folder.
    explicit Users(const std::string& profiles_folder);
    virtual ~Users();
    Users(const Users&) = delete;
    Users& operator=(const Users&) = delete;

    const std::set<std::u16string>& names() const;
    bool has_user(const std::u16string& name) const;

    // A new user in the next free folder number; the list is written at once, the user's own
    // folder and file only by save_user. Names are not checked for uniqueness here.
    boost::shared_ptr<User> create_user(const std::u16string& name);
    // The first listed user of that name read from its "user.dat"; empty when not listed. A
    // missing or unreadable "user.dat" gives the user an empty profile in the same folder, and
    // a damaged one is kept as "user.dat.damaged": the folder and its saved games stay.
    boost::shared_ptr<User> load_user(const std::u16string& name);
    void save_user(const boost::shared_ptr<User>& user);
    // Deletes the user's folder and takes the user off the list (the last entry moves into its
    // place). A name that is not listed only rewrites the list.
    void remove_user(const std::u16string& name);

    // Read from its file at every call.
    std::u16string last_logged_user();
    void set_last_logged_user(const std::u16string& name);

    // The number the next new user's folder gets (at least).
    std::int32_t next_folder() const;

protected:
    // Builds the user object; derived lists make their own user class here.
    virtual boost::shared_ptr<User> make_user(const std::u16string& name, const std::string& folder);

private:
    void read_list();
    void write_list();
    std::string user_path(const std::string& folder) const;
    std::string take_folder_number();

    std::unique_ptr<Users_Impl_> impl_;
};

}  // namespace quill::kestrel_game::logic

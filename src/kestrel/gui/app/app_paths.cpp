// The application's folders, computed once and logged.
#include "kestrel/gui/app/app_paths.h"

#include "platform/os/file_system.h"
#include "platform/os/special_folders.h"
#include "quill/file.h"
#include "quill/file_placement.h"
#include "quill/log/log_channel.h"

namespace quill::kestrel {

namespace {

// Computes the application's folders on first need and keeps them in one record for the whole
// process. The path getters call init_paths first, which returns at once when the process path is
// filled in, so the one order callers must keep is to set the postfix before the first path is
// asked for.
struct AppPaths {
    std::string process;
    std::string user;
    std::string product;
    std::string postfix;
    std::string own;  // the program's data folder, for files without a product folder
};

AppPaths& app_paths() {
    static AppPaths paths;
    return paths;
}

// The channel is allocated and never deleted, so code that logs while static objects are being
// destroyed still finds it.
LogChannel& path_log() {
    static LogChannel* channel = new LogChannel("KestrelWrapper.PathManager", kLogInfo, 0);
    return *channel;
}

}  // namespace

void set_postfix(const std::string& postfix) {
    app_paths().postfix = postfix;
    init_paths();
}

void init_paths() {
    AppPaths& paths = app_paths();
    if (!paths.process.empty()) return;
    std::string program = platform::os::program_path();
    const std::size_t slash = program.find_last_of("\\/");
    // "/opt/game/run" gives "/opt/game/" and a bare "run" gives "./", so the process path is never
    // empty from here on and can mark the record as fixed.
    paths.process = slash == std::string::npos ? std::string("./") : program.substr(0, slash + 1);
    paths.user = std::string(user_app_data_path().c_str());
    if (paths.user.empty() || (paths.user.back() != '/' && paths.user.back() != '\\')) paths.user += "/";
    if (!paths.postfix.empty()) {
        paths.product = paths.user + paths.postfix;
        if (paths.product.back() != '/') paths.product += "/";
        platform::os::create_folders(paths.product);
    }
    paths.own = platform::os::program_folder_in(platform::os::SpecialFolder::user_app_data);
    // The fallback gives make_path a folder to prefix even without a postfix.
    paths.own = paths.own.empty() ? paths.process : paths.own + "/";
    path_log().open() << "Postfix: " << paths.postfix << '\n';
    path_log().open() << "Process path: " << paths.process << '\n';
    path_log().open() << "System's user path: " << paths.user << '\n';
    path_log().open() << "System's product path: " << paths.product << '\n';
}

std::string make_path(const std::string& relative) {
    init_paths();
    const AppPaths& paths = app_paths();
    return (paths.product.empty() ? paths.own : paths.product) + relative;
}

const std::string& process_path() {
    init_paths();
    return app_paths().process;
}

const std::string& user_path() {
    init_paths();
    return app_paths().user;
}

const std::string& product_path() {
    init_paths();
    return app_paths().product;
}

// References returned earlier stay valid, but read as empty strings until init_paths runs again.
void reset_paths() { app_paths() = AppPaths(); }

}  // namespace quill::kestrel

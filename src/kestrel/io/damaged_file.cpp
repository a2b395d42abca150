// Setting damaged files aside.
#include "kestrel/io/damaged_file.h"

#include "platform/os/file_system.h"
#include "quill/file.h"
#include "quill/log/log_channel.h"

namespace quill::kestrel {

std::string damaged_copy_path(const std::string& path) {
    const std::string first = path + ".damaged";
    if (!quill::file_exists(first.c_str())) return first;
    // Earlier copies stay: each is the evidence of one damaged read.
    for (unsigned number = 2;; ++number) {
        std::string numbered = first + "." + std::to_string(number);
        if (!quill::file_exists(numbered.c_str())) return numbered;
    }
}

bool set_aside_damaged_file(const std::string& path, const char* what, const std::string& reason) {
    if (platform::os::write_target(path) != platform::os::WriteTarget::regular) {
        // A device or pipe read as a document (a save pointed at /dev/null) is never moved away.
        log_error().open() << "Damaged " << what << ' ' << path << ": " << reason << "; not a file, left in place\n";
        return false;
    }
    const std::string aside = damaged_copy_path(path);
    const bool moved = quill::move_file(path.c_str(), aside.c_str());
    LogRecord record = log_error().open();
    record << "Damaged " << what << ' ' << path << ": " << reason;
    if (moved) record << "; kept as " << aside << '\n';
    else record << "; it could not be set aside" << '\n';
    return moved;
}

}  // namespace quill::kestrel

// Sends the default log to a file of the test's own while it lives, so a test can read it.
#pragma once

#include <string>

#include "../quill/test_files.h"
#include "quill/file.h"
#include "quill/log/log_stream.h"

namespace kestrel_test {

class LogCapture {
public:
    explicit LogCapture(const quill_test::TempFolder& folder)
        : path_(folder.path("captured.log")), previous_(quill::default_log_stream()->buffer()->file_name()) {
        quill::default_log_stream()->buffer()->set_file(path_.c_str(), quill::kModeOut | quill::kModeTrunc);
    }
    ~LogCapture() {
        quill::default_log_stream()->flush();
        quill::default_log_stream()->buffer()->set_file(previous_.c_str(), quill::kModeOut | quill::kModeApp);
    }
    std::string text() const {
        quill::default_log_stream()->flush();
        return quill_test::file_bytes(path_);
    }

private:
    std::string path_;
    std::string previous_;
};

}  // namespace kestrel_test

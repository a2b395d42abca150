// Sends the default log to a file of the test's own while it lives, so a test can read it.
#pragma once

#include <string>

#include "quill/file.h"
#include "quill/log/log_stream.h"
#include "support/scratch_folder.h"

namespace kestrel_test {

class LogCapture {
public:
    explicit LogCapture(const sunvale_test::ScratchFolder& folder)
        : path_(folder.at("captured.log")),
          previous_(quill::default_log_stream()->buffer()->file_name()),
          previous_times_(quill::default_log_stream()->buffer()->line_times()) {
        quill::default_log_stream()->buffer()->set_file(path_.c_str(), quill::kModeOut | quill::kModeTrunc);
        // The tests read the text; the times since start would differ at every run.
        quill::default_log_stream()->buffer()->set_line_times(false);
    }
    ~LogCapture() {
        quill::default_log_stream()->flush();
        quill::default_log_stream()->buffer()->set_line_times(previous_times_);
        quill::default_log_stream()->buffer()->set_file(previous_.c_str(), quill::kModeOut | quill::kModeApp);
    }
    std::string text() const {
        quill::default_log_stream()->flush();
        return sunvale_test::file_bytes(path_);
    }

private:
    std::string path_;
    std::string previous_;
    bool previous_times_;
};

}  // namespace kestrel_test

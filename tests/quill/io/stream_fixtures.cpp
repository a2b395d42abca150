// Factories of the test classes and the captured log.
#include "stream_fixtures.h"

#include "quill/log/log_channel.h"

namespace quill_test {

// Sends the default log into a file in the caller's folder while a CapturedLog lives; text()
// flushes first, so buffered records are in the bytes it reads.
QUILL_REGISTER_FACTORY(Child)
QUILL_REGISTER_FACTORY(Parent)

CapturedLog::CapturedLog(const ScratchFolder& folder) : path_(folder.at("captured.log")) {
    quill::default_log_stream()->buffer()->set_file(path_.c_str(), quill::kModeOut | quill::kModeTrunc);
    quill::reset_log_filters_for_tests();
}

CapturedLog::~CapturedLog() {
    quill::reset_log_filters_for_tests();
    // Below level 0, so even level-0 records are refused from here on.
    quill::set_log_thresholds(quill::kLogAllKinds, -2147483647);
}

std::string CapturedLog::text() const {
    quill::default_log_stream()->flush();
    return file_bytes(path_);
}

}  // namespace quill_test

// The error box: a message with the last lines of the log, and which button was pressed.
#pragma once

#include <exception>
#include <string>

namespace quill {

// Button sets and answers of the error box.
enum ReportButtons : int { kReportOk = 1, kReportRetryCancel = 3, kReportAbortRetryIgnore = 7 };
enum ReportAnswer : int { kAnswerOk = 0, kAnswerCancel = 1, kAnswerRetry = 2, kAnswerIgnore = 4 };

// Shows a modal error box over `owner` (a platform window, may be null); without a display the
// text goes to the debugger output and the default button answers (retry for the retry sets). answers 1 for cancel or
// abort, 2 for retry, 4 for ignore, 0 for OK. Never throws: a failure inside is logged and answered with 1.
int report_error(const char* message, const char* caption, int buttons, void* owner = nullptr,
                 const char* extra = nullptr);
int report_error(const std::exception& e, int buttons, void* owner = nullptr, const char* extra = nullptr);

// The text the box shows (message, recent log entries, extra); `log_file` names the log.
std::string report_error_text(const char* message, const char* log_file, const char* extra);

}  // namespace quill

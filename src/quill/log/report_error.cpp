// The error box with the recent log lines.
#include "quill/log/report_error.h"

#include <cstdint>
#include <deque>
#include <string>
#include <typeinfo>

#include "platform/os/file.h"
#include "platform/window/message_box.h"
#include "quill/log/log_channel.h"
#include "quill/type_name.h"

namespace quill {

namespace {

// Builds the text of an error box, shows it and turns the pressed button into an answer.
// report_error() first flushes the default log stream, if one was built, then has
// report_error_text() read the end of that log back from disk, and passes the result to
// show_error_box(). The overload for exceptions only supplies the message and caption. The log is
// read line by line, keeping a short queue of the newest lines.
constexpr std::size_t kMaxLogLine = 258;
constexpr std::size_t kRecentLines = 9;

int show_error_box(void* owner, const std::string& text, const char* caption, int buttons) {
    using namespace platform::window;
    unsigned style = box_style::IconError | box_style::TopMost | box_style::SetForeground;
    if (buttons == kReportRetryCancel) style |= box_style::RetryCancel;
    else if (buttons == kReportAbortRetryIgnore) style |= box_style::AbortRetryIgnore | box_style::DefaultButton2;
    else style |= box_style::Ok;
    switch (message_box(static_cast<Window*>(owner), text, caption ? caption : "", style)) {
    case box_answer::Cancel:
    case box_answer::Abort: return kAnswerCancel;
    case box_answer::Retry: return kAnswerRetry;
    case box_answer::Ignore: return kAnswerIgnore;
    default: return kAnswerOk;
    }
}

}  // namespace

std::string report_error_text(const char* message, const char* log_file, const char* extra) {
    std::string text;
    if (message) text += std::string(message) + "\n\n";
    if (log_file && *log_file) {
        std::deque<std::string> lines;
        platform::os::File in;
        if (in.open(std::string(log_file), platform::os::FileAccess::read, platform::os::FileCreation::open_existing)) {
            // Lines are taken as they end; an over-long one ends the reading, as a damaged log
            // should not fill the box.
            std::string line;
            char chunk[16384];
            bool stop = false;
            auto take = [&]() {
                // A line of 258 characters, a trailing "\r" included, is kept. The loop below lets
                // a line grow to 259 and no further, which is enough to mark it as too long and
                // bounds the memory used. The lines gathered before it are still shown.
                if (line.size() > kMaxLogLine) return false;
                if (!line.empty() && line.back() == '\r') line.pop_back();
                // Blank lines are left out, so they do not push real entries out of the nine kept.
                if (!line.empty()) {
                    lines.push_back(line);
                    if (lines.size() > kRecentLines) lines.pop_front();
                }
                line.clear();
                return true;
            };
            for (std::int64_t got; !stop && (got = in.read(chunk, sizeof chunk)) > 0;) {
                for (std::int64_t i = 0; i < got && !stop; ++i) {
                    if (chunk[i] == '\n') stop = !take();
                    else if (line.size() <= kMaxLogLine) line += chunk[i];
                }
            }
            // Takes a last line that has no end of line yet.
            if (!stop && !line.empty()) take();
        }
        // The heading appears even when the log could not be opened; it then stands without
        // entries.
        text += std::string("Recent log entries (\"") + log_file + "\"):\n";
        for (const std::string& l : lines) text += l + "\n";
        text += "\n";
    }
    if (extra) text += extra;
    return text;
}

int report_error(const char* message, const char* caption, int buttons, void* owner, const char* extra) {
    try {
        if (!(buttons & 2) && !(buttons & 4)) buttons &= ~1;
        std::string log_file;
        // Asks for the stream without building it, so reporting an error does not create a log
        // where none was in use.
        if (LogStream* stream = built_default_log_stream()) {
            // Flush what is waiting, so the box shows the newest lines.
            {
                std::lock_guard<std::recursive_mutex> guard(stream->buffer()->lock());
                stream->flush();
            }
            // Read after the flush, because the flush may be the first output and so the moment
            // the file is opened. The path is empty if no file was opened, and the box then has no
            // log section.
            log_file = stream->buffer()->opened_path();
        }
        std::string text = report_error_text(message, log_file.c_str(), extra);
        // Values other than the two retry sets, such as 0 or 5, show a plain OK box.
        int shown = buttons == kReportRetryCancel || buttons == kReportAbortRetryIgnore ? buttons : kReportOk;
        return show_error_box(owner, text, caption, shown);
    } catch (const std::exception& e) {
        log_error().open() << "q::report_error() failed with std::exception: " << e.what() << '\n';
        return 1;
    } catch (...) {
        log_error().open() << "q::report_error() failed\n";
        return 1;
    }
}

int report_error(const std::exception& e, int buttons, void* owner, const char* extra) {
    // typeid on the reference gives the thrown object's own type, so the caption names the derived
    // class and not std::exception.
    return report_error(e.what(), dynamic_type_name(typeid(e)), buttons, owner, extra);
}

}  // namespace quill

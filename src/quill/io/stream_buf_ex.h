// A standard stream buffer that can also name itself and tell its file's last error.
#pragma once

#include <streambuf>
#include <string>

#include "quill/error_info.h"

namespace quill::io {

class StreamBufEx : public std::streambuf {
public:
    // The system error record of the buffer's file, or null without a file.
    virtual const SystemErrorInfo* error_info() const { return nullptr; }
    // A description for error texts.
    virtual std::string name() const { return std::string(); }
};

}  // namespace quill::io

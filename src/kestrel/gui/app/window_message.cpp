// The queued window message: text and stream forms.
#include "kestrel/gui/app/window_message.h"

#include "quill/io/stream.h"

namespace quill::kestrel {

// Turns a queued message into readable text and into three integers on an object stream, which
// read takes back in the order write put them out.
std::string WindowMessage::to_string() const {
    return "{ message = " + std::to_string(message_) + ", wparam = " + std::to_string(wparam_) +
           ", lparam = " + std::to_string(lparam_) + " }";
}

void WindowMessage::write(io::OStream& out) const {
    out.write_int(message_);
    out.write_int(wparam_);
    out.write_int(lparam_);
}

bool WindowMessage::read(io::IStream& in) {
    // Locals take the values first, so a stream that fails part way leaves the message as it was.
    std::int32_t m = 0, w = 0, l = 0;
    if (!in.read_int(m) || !in.read_int(w) || !in.read_int(l)) return false;
    message_ = m;
    wparam_ = w;
    lparam_ = l;
    return true;
}

}  // namespace quill::kestrel

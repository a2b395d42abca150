// One window message as the application queues it for the screen system.
#pragma once

#include <cstdint>
#include <string>

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::kestrel {

class WindowMessage {
public:
    WindowMessage() = default;
    WindowMessage(std::int32_t message, std::int32_t wparam, std::int32_t lparam)
        : message_(message), wparam_(wparam), lparam_(lparam) {}

    std::int32_t message() const { return message_; }
    std::int32_t wparam() const { return wparam_; }
    std::int32_t lparam() const { return lparam_; }
    void set_message(std::int32_t v) { message_ = v; }
    void set_wparam(std::int32_t v) { wparam_ = v; }
    void set_lparam(std::int32_t v) { lparam_ = v; }

    // "{ message = 512, wparam = 0, lparam = 65536 }"
    std::string to_string() const;
    // message, wparam, lparam as three integers of the object streams.
    void write(io::OStream& out) const;
    bool read(io::IStream& in);

private:
    std::int32_t message_ = 0;
    std::int32_t wparam_ = 0;
    std::int32_t lparam_ = 0;
};

}  // namespace quill::kestrel

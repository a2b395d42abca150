// Fixed-capacity path text (261 characters) and the process-wide data root.
#pragma once

#include <cstddef>
#include <string>

namespace quill::kestrel {

class PathText {
public:
    static constexpr size_t kCapacity = 261;
    static constexpr size_t npos = static_cast<size_t>(-1);

    // Copies the text behind the end. Text that would not fit throws std::length_error and
    // leaves the path unchanged.
    void append(const char* text);
    // The path becomes [first, last); more than the capacity throws std::length_error.
    char* assign(const char* first, const char* last);
    // Last place where the n characters of `text` start at or before `position`, or -1.
    long rfind(const char* text, size_t n, size_t position) const;
    // Last character before `position` that is one of `set`, or -1.
    long find_last_of(const char* set, size_t position) const;

    size_t size() const { return end_; }
    const char* data() const { return chars_; }
    std::string str() const { return std::string(chars_, end_); }

private:
    char chars_[kCapacity] = {};
    size_t end_ = 0;
};

// The data root: empty until set; stored without one trailing separator.
std::string data_root();
void set_data_root(const std::string& path);

}  // namespace quill::kestrel

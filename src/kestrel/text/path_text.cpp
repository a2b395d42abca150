// Fixed-capacity path text (261 characters) and the process-wide data root.
#include "kestrel/text/path_text.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace quill::kestrel {

namespace {

// Holds path text in a fixed array with a separate end count, and a data root shared by the
// process under this lock. No terminating zero is written, so readers must go by the size.
// Searches run backwards from a position and answer an index or -1.
std::mutex g_root_lock;
std::string g_data_root;

}  // namespace

void PathText::append(const char* text) {
    const size_t n = std::strlen(text);
    // The end never passes the capacity, so this subtraction cannot wrap, and testing before the
    // copy keeps a failed append from changing anything.
    if (n > kCapacity - end_) throw std::length_error("path longer than 261 characters");
    std::memcpy(chars_ + end_, text, n);
    end_ += n;
}

char* PathText::assign(const char* first, const char* last) {
    const size_t n = static_cast<size_t>(last - first);
    if (last < first || n > kCapacity) throw std::length_error("path longer than 261 characters");
    // memmove allows the range to lie inside this path's own array, as when a path is cut down to
    // a part of itself.
    std::memmove(chars_, first, n);
    end_ = n;
    return chars_ + end_;
}

long PathText::rfind(const char* text, size_t n, size_t position) const {
    const size_t length = end_;
    if (n > length) return -1;
    // Capping the position first lets npos mean "from the end" without overflowing s + n. With
    // length 10, n 3 and position 5, searched is 8 and the first start tried is 5.
    const size_t s = std::min(position, length);
    if (n == 0) return static_cast<long>(s);
    const size_t searched = std::min(s + n, length);
    for (size_t i = searched - n + 1; i-- > 0;) {
        if (std::memcmp(chars_ + i, text, n) == 0) return static_cast<long>(i);
    }
    return -1;
}

long PathText::find_last_of(const char* set, size_t position) const {
    for (size_t i = std::min(position, end_); i-- > 0;) {
        // strchr also matches the set's terminating zero, so a zero character in the path has to
        // be ruled out separately.
        if (std::strchr(set, chars_[i]) && chars_[i] != '\0') return static_cast<long>(i);
    }
    return -1;
}

std::string data_root() {
    std::lock_guard<std::mutex> guard(g_root_lock);
    return g_data_root;
}

void set_data_root(const std::string& path) {
    std::string root = path;
    // One separator goes: "data/" becomes "data", while "data//" keeps one.
    if (!root.empty() && (root.back() == '/' || root.back() == '\\')) root.pop_back();
    std::lock_guard<std::mutex> guard(g_root_lock);
    g_data_root = root;
}

}  // namespace quill::kestrel

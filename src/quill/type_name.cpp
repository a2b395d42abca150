// Stored type names: the run-time form and the table of declared names.
#include "quill/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace quill {

namespace {

// Turns run-time type information into the class-keyword form of a name and keeps one process-wide
// table from type to name. A lookup by dynamic type prefers a filed name; failing that it
// demangles the type, rewrites its template arguments and keeps the result for the next call.
// Filing and lookup share the table's one lock, and a name filed after a derived one was handed
// out wins from then on.
bool is_builtin(const std::string& t) {
    static const char* const kBuiltins[] = {
        "bool",          "char",      "signed char",        "unsigned char", "wchar_t",      "char16_t",
        "char32_t",      "short",     "unsigned short",     "int",           "unsigned int", "long",
        "unsigned long", "long long", "unsigned long long", "float",         "double",       "long double",
        "void"};
    for (const char* b : kBuiltins)
        if (t == b) return true;
    return false;
}

std::string trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(' ');
    std::size_t e = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Formats one demangled type (possibly a template-id) in the stored form, without the keyword.
std::string format_type(const std::string& text) {
    // Traced: "A<B<int>, float>" copies "A", then "B<int>" goes through the recursion as "class
    // B<int>" and "float" stays bare, giving "A<class B<int>,float>".
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '<') {
            out += '<';
            ++i;
            // Split the arguments at top-level commas.
            int depth = 0;
            std::size_t start = i;
            bool first = true;
            for (; i < text.size(); ++i) {
                char d = text[i];
                // Commas and brackets inside a nested argument belong to the recursive call, so
                // only those at depth 0 end an argument here.
                if (d == '<') ++depth;
                else if ((d == ',' || d == '>') && depth == 0) {
                    std::string arg = trim(text.substr(start, i - start));
                    if (!first) out += ',';
                    first = false;
                    // An argument that starts with a digit or a minus is a value such as 3 or -1,
                    // not a type, and takes no keyword.
                    if (is_builtin(arg) || (!arg.empty() && (arg[0] == '-' || (arg[0] >= '0' && arg[0] <= '9'))))
                        out += arg;
                    else out += "class " + format_type(arg);
                    start = i + 1;
                    if (d == '>') break;
                } else if (d == '>') --depth;
            }
            // Keeps two closing brackets apart: "A<B<int>>" gives "A<class B<int> >".
            if (!out.empty() && out.back() == '>') out += ' ';
            out += '>';
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// Derived texts sit behind their own pointers and are never erased, so the characters handed out
// stay put while the map grows.
struct NameTable {
    std::mutex lock;
    std::unordered_map<std::type_index, const char*> declared;
    std::unordered_map<std::type_index, std::unique_ptr<std::string>> derived;
};

NameTable& table() {
    static NameTable* t = new NameTable;  // lives for the process: names are handed out as pointers
    return *t;
}

}  // namespace

std::string rtti_type_name(const std::type_info& type) {
    int status = 0;
    // The demangler's buffer comes from malloc, hence free as the deleter; a failed demangling
    // leaves the raw name to be formatted.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string plain = status == 0 && demangled ? demangled.get() : type.name();
    if (is_builtin(plain)) return plain;
    return "class " + format_type(plain);
}

void register_type_name(const std::type_info& type, const char* name) {
    NameTable& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    // Keeps the pointer, not a copy of the text; filing a type again replaces its name.
    t.declared[std::type_index(type)] = name;
}

const char* dynamic_type_name(const std::type_info& type) {
    NameTable& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    std::type_index key(type);
    auto found = t.declared.find(key);
    if (found != t.declared.end()) return found->second;
    auto& derived = t.derived[key];
    // A null entry means the name was not worked out yet. rtti_type_name takes no lock itself, so
    // calling it under the guard cannot deadlock.
    if (!derived) derived = std::make_unique<std::string>(rtti_type_name(type));
    return derived->c_str();
}

}  // namespace quill

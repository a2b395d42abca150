// A small XML settings file read into a map from "element/path/@attribute" to the attribute's text.
#pragma once

#include <map>
#include <string>

namespace quill::kestrel::xml {

// Keys are element paths below the root, "/@" and the attribute name ("path/@folder"); the
// root's own attributes keep its name ("config/@mode"). Elements whose names end with "."
// are numbered in document order ("item.00001/@id", "item.00002/@id"), the numbers of nested
// ones starting again under each numbered parent. Element text, comments and instructions are
// dropped; names and values are windows-1251 text.
class FlatDocument {
public:
    FlatDocument() = default;
    // Loads the file; one that cannot be read gives an empty document.
    explicit FlatDocument(const char* path);

    // Replaces the entries with the file's attributes. False when the file cannot be opened
    // (the document is then empty); a syntax error ends the reading and keeps what came before.
    bool load(const char* path);

    bool has_key(const char* key) const;
    // The key's text up to its first NUL.
    bool has_key(const std::string& key) const { return has_key(key.c_str()); }
    // The entry's text; empty, or `default_value`, when there is none.
    std::string value(const char* key) const;
    std::string value(const char* key, const std::string& default_value) const;

    // Replaces target's entries with the attributes of the element at `element_path` (a
    // numbered path as the keys have it), keyed by their names alone.
    void extract_element(const std::string& element_path, FlatDocument& target) const;

    // Every entry, in key order.
    const std::map<std::string, std::string>& entries() const { return entries_; }

private:
    std::map<std::string, std::string> entries_;
};

}  // namespace quill::kestrel::xml

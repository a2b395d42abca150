// An XML file held as a node tree: load (with registered patches merged in) and save.
#pragma once

#include "kestrel/xml/node.h"

#include <cstdint>
#include <string>

namespace quill::kestrel::xml {

class Document {
public:
    static constexpr int32_t kWindows1251 = 0;
    static constexpr int32_t kUtf8 = 1;

    // Loads the file when a path is given (the result is not kept).
    explicit Document(const std::string& path = std::string());

    // Replaces the tree with the file's content, then merges the patches registered for it.
    // A file that cannot be read or parsed leaves the document empty and answers false.
    bool load(const std::string& path);
    // Writes the tree, with a declaration naming the encoding. The file is replaced only once
    // the new content is completely written and flushed to the disk. What is saved always
    // loads again: characters a file cannot carry are replaced (see the writer), and a tree
    // that has no readable form (nested deeper than the parser reads, or an element name
    // that would end its own tag) is not saved (false).
    bool save(const std::string& path) const;

    int32_t encoding() const { return encoding_; }
    void set_encoding(int32_t encoding) { encoding_ = encoding; }
    // Why the last load failed, with file and line; empty after a good load.
    const std::string& error_text() const { return error_text_; }

    Container roots;

private:
    int32_t encoding_ = kWindows1251;
    std::string error_text_;
};

// Merges the patch file into every later load of the document at `document_path`.
void register_patch(const std::string& document_path, const std::string& patch_path);
// Forgets every registered patch (tests).
void clear_patches();

// The escaped form of a value as documents store it.
std::u16string escape_value(const std::u16string& value);

}  // namespace quill::kestrel::xml

// Fuzzes documents with a patch: the input is the document, then a NUL byte and the patch. A
// document that loads must save, read back as it was read and save again to the same bytes;
// the parser's quick reader must read the document as its general reader does, and the byte
// items a tree builder reads must give the tree the general reader's items give.
#include "kestrel/xml/document.h"

#include "framework/services/xml_parser.h"
#include "fuzz_folder.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

class GeneralParser : public Brio::XMLParser {
public:
    GeneralParser() { mQuickReading = false; }
};

// Every item with all it holds, and how reading ended.
std::vector<std::u16string> trace(Brio::XMLParser& parser, const std::string& path) {
    std::vector<std::u16string> out;
    if (!parser.Open(path)) return out;
    Brio::XMLItem item;
    while (parser.ReadItem(item)) {
        std::u16string line = std::u16string(1, char16_t(u'0' + int(item.mKind))) + u"|" + item.mValue + u"|" +
                              item.mSection.Text() + u"|" + item.mInstruction + u"|" +
                              std::u16string(1, char16_t(parser.LineNumber()));
        for (auto it : item.mAttributeOrder) line += u"|" + it->first + u"=" + it->second;
        for (const auto& attribute : item.mAttributes) line += u"#" + attribute.first + u"=" + attribute.second;
        out.push_back(line);
    }
    out.push_back((parser.HasFailed() ? u"failed " : u"end ") + parser.ErrorText() +
                  std::u16string(1, char16_t(parser.LineNumber())));
    return out;
}

// What a tree builder keeps of each item (kind, name or text, the attributes a map keeps, the
// line after it), read with ReadByteItem when `bytes`; a closed tag lists its end tag too.
std::vector<std::u16string> tree_trace(Brio::XMLParser& parser, const std::string& path, bool bytes) {
    std::vector<std::u16string> out;
    if (!parser.Open(path)) return out;
    const auto wide = [](std::string_view name) {
        std::u16string text;
        for (char c : name) text.push_back(static_cast<unsigned char>(c));
        return text;
    };
    Brio::XMLItem item;
    Brio::XMLByteItem byte_item;
    while (bytes ? parser.ReadByteItem(byte_item, item) : parser.ReadItem(item)) {
        const std::u16string at = u"@" + std::u16string(1, char16_t(parser.LineNumber()));
        if (!bytes || byte_item.mKind == Brio::XMLItemKind::None) {
            std::u16string line = std::u16string(1, char16_t(u'0' + int(item.mKind))) + u"|" + item.mValue;
            for (const auto& attribute : item.mAttributes) line += u"#" + attribute.first + u"=" + attribute.second;
            out.push_back(line + at);
            continue;
        }
        const std::u16string kind(1, char16_t(u'0' + int(byte_item.mKind)));
        if (byte_item.mKind == Brio::XMLItemKind::Text) {
            out.push_back(kind + u"|" + std::u16string(byte_item.mText) + at);
            continue;
        }
        std::map<std::u16string, std::u16string> attributes;
        for (size_t i = 0; i < byte_item.mAttributeCount; ++i) {
            attributes[wide(byte_item.mAttributes[i].mName)] = std::u16string(byte_item.mAttributes[i].mValue);
        }
        std::u16string line = kind + u"|" + wide(byte_item.mName);
        for (const auto& [name, value] : attributes) line += u"#" + name + u"=" + value;
        out.push_back(line + at);
        if (byte_item.mClosed) out.push_back(u"2|" + wide(byte_item.mName) + at);
    }
    out.push_back((parser.HasFailed() ? u"failed " : u"end ") + parser.ErrorText() +
                  std::u16string(1, char16_t(parser.LineNumber())));
    return out;
}

void put(const std::string& path, const char* bytes, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes, static_cast<std::streamsize>(size));
}

std::string bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Names, values, attributes and children alike, character for character.
bool same_nodes(const quill::kestrel::xml::Container& a, const quill::kestrel::xml::Container& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const quill::kestrel::xml::Node& x = *a[i];
        const quill::kestrel::xml::Node& y = *b[i];
        if (x.name != y.name || x.value != y.value || !(x.attributes == y.attributes) ||
            !same_nodes(x.children, y.children))
            return false;
    }
    return true;
}

void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quill::kestrel::xml;
    const std::string& folder = fuzz_support::run_folder();

    const char* bytes = reinterpret_cast<const char*>(data);
    const char* split = size ? static_cast<const char*>(std::memchr(bytes, 0, size)) : nullptr;
    const size_t base_size = split ? static_cast<size_t>(split - bytes) : size;
    const std::string base = folder + "/base.xml";
    const std::string patch = folder + "/patch.xml";
    put(base, bytes, base_size);
    clear_patches();
    if (split) {
        put(patch, split + 1, size - base_size - 1);
        register_patch(base, patch);
    }

    {
        Brio::XMLParser quick;
        GeneralParser general;
        if (trace(quick, base) != trace(general, base)) fail("the quick reader read otherwise");
        Brio::XMLParser bytes;
        GeneralParser items;
        if (tree_trace(bytes, base, true) != tree_trace(items, base, false)) fail("the byte items read otherwise");
    }

    Document doc;
    if (!doc.load(base)) return 0;
    // Whatever the reader accepts, the writer writes, and it reads back as it was read.
    const std::string first = folder + "/first.xml";
    if (!doc.save(first)) fail("a loaded document does not save");

    Document back;
    if (!back.load(first)) fail("a saved document does not load");
    if (!same_nodes(doc.roots, back.roots)) fail("a saved document reads back otherwise");
    const std::string second = folder + "/second.xml";
    if (!back.save(second)) fail("a loaded document does not save");
    if (bytes_of(first) != bytes_of(second)) fail("saving a loaded document changed it");
    return 0;
}

// Pull parser for the XML subset the game's documents are written in.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct PakFile;

namespace Brio {

enum class XMLItemKind : int32_t { None = 0, StartTag = 1, EndTag = 2, Text = 3, Instruction = 4, Comment = 5 };

// The open elements when an item began, joined by "/" when asked for. Items share the path
// with the parser instead of copying it, so an item costs the same however deep it lies.
class XMLSection {
public:
    std::u16string Text() const;
    operator std::u16string() const { return Text(); }
    bool empty() const { return !mTop || mTop->length == 0; }
    // Open elements.
    int Depth() const { return mTop ? mTop->depth : 0; }

    friend bool operator==(const XMLSection& a, const std::u16string& b) { return a.Text() == b; }
    friend bool operator==(const XMLSection& a, const char16_t* b) { return a.Text() == b; }
    friend bool operator!=(const XMLSection& a, const std::u16string& b) { return !(a == b); }
    friend bool operator!=(const XMLSection& a, const char16_t* b) { return !(a == b); }

private:
    friend class XMLParser;
    // One open element over the ones around it; never changed once made.
    struct Level {
        std::shared_ptr<const Level> parent;
        std::u16string name;
        size_t length;  // of the joined text up to here
        int depth;
    };

    std::shared_ptr<const Level> mTop;
};

struct XMLItem {
    using AttributeMap = std::map<std::u16string, std::u16string>;

    XMLItemKind mKind = XMLItemKind::None;
    XMLSection mSection;          // open elements when the item began
    std::u16string mValue;        // tag name, text, or instruction target
    std::u16string mInstruction;  // instruction (or comment) body
    AttributeMap mAttributes;
    std::vector<AttributeMap::iterator> mAttributeOrder;  // in the order stored, repeats kept
};

// Entities replaced: lt amp gt quot apos nbsp (space) cr (line feed); unknown names give "&".
std::u16string DecodeXMLEntities(const std::u16string& text);

// Reads an XML file one item at a time. Never throws: failures set HasFailed and ErrorText.
class XMLParser {
public:
    // Most elements open at once; a start tag deeper than that fails ("Elements Nested Too
    // Deeply"), so callers that recurse per level stay within their stack.
    static constexpr int kMaxDepth = 1000;

    XMLParser();
    virtual ~XMLParser();
    XMLParser(const XMLParser&) = delete;
    XMLParser& operator=(const XMLParser&) = delete;

    // Opens the file through the archive layer and picks the decoder from its byte-order mark.
    bool Open(const std::string& path);
    // True with the next start tag, end tag, text or instruction; false at the end or on failure.
    bool ReadItem(XMLItem& item);

    bool HasFailed() const { return mFailed; }
    std::u16string ErrorText() const { return mErrorText; }
    std::string FileName() const { return mFileName; }
    int LineNumber() const { return mLineNumber; }
    bool UsesUtf8Reader() const { return mReader == Reader::Utf8; }

private:
    enum class Reader { Bytes, Utf8, Utf16 };
    enum class Got { Char, End, Illegal };

    bool Fill();
    bool NextByte(uint8_t& b);
    Got ReadFileChar(char16_t& c);
    bool NextChar(const XMLItem& item, char16_t& c);
    void Fail(const char16_t* text);
    void Fail(const std::u16string& text);
    void CloseFile();
    void OpenElement(const std::u16string& name);
    bool CloseElement(const std::u16string& name);

    std::string mFileName;
    std::u16string mErrorText;
    int32_t mLineNumber = 0;
    PakFile* mFile = nullptr;
    bool mFailed = false;
    std::vector<char16_t> mPending;
    XMLSection mSection;
    Reader mReader = Reader::Bytes;
    bool mAtStart = false;
    bool mByteSwap = false;

    // Scratch text of the item being read, kept to reuse its memory.
    std::u16string mAttributeName;
    std::u16string mAttributeValue;

    // Bytes read ahead from the file.
    std::vector<uint8_t> mBytes;
    size_t mBytePos = 0;
    size_t mByteEnd = 0;
    bool mFileDone = false;
};

}  // namespace Brio

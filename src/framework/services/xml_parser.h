// Pull parser for the XML subset the game's documents are written in.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct PakFile;

namespace Brio {

enum class XMLItemKind : int32_t { None = 0, StartTag = 1, EndTag = 2, Text = 3, Instruction = 4, Comment = 5 };

struct XMLItem {
    using AttributeMap = std::map<std::u16string, std::u16string>;

    XMLItemKind mKind = XMLItemKind::None;
    std::u16string mSection;      // open elements when the item began, joined by "/"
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

    std::string mFileName;
    std::u16string mErrorText;
    int32_t mLineNumber = 0;
    PakFile* mFile = nullptr;
    bool mFailed = false;
    std::vector<char16_t> mPending;
    std::u16string mSection;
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

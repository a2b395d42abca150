// Pull parser for the XML subset the game's documents are written in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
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

// An item's attributes: a map from name to value, ordered by code units as std::map orders
// them, kept as entries in the order first stored plus their order by name. Clearing keeps the
// strings' memory, so reading item after item allocates nothing once the strings have grown.
// An iterator names an entry, and stays valid while more attributes are stored.
class XMLAttributes {
public:
    using key_type = std::u16string;
    using mapped_type = std::u16string;
    using value_type = std::pair<std::u16string, std::u16string>;
    using size_type = size_t;

    template <bool Const>
    class Iterator {
    public:
        using Owner = std::conditional_t<Const, const XMLAttributes, XMLAttributes>;
        using Entry = std::conditional_t<Const, const std::pair<std::u16string, std::u16string>,
                                         std::pair<std::u16string, std::u16string>>;
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::pair<std::u16string, std::u16string>;
        using difference_type = std::ptrdiff_t;
        using pointer = Entry*;
        using reference = Entry&;

        Iterator() = default;
        Iterator(Owner* owner, uint32_t entry) : mOwner(owner), mEntry(entry) {}
        operator Iterator<true>() const { return Iterator<true>(mOwner, mEntry); }

        reference operator*() const { return mOwner->mEntries[mEntry]; }
        pointer operator->() const { return &mOwner->mEntries[mEntry]; }
        Iterator& operator++() {
            const uint32_t next = mOwner->mRank[mEntry] + 1;
            mEntry = next < mOwner->mSize ? mOwner->mByName[next] : kEnd;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.mEntry == b.mEntry; }
        friend bool operator!=(const Iterator& a, const Iterator& b) { return a.mEntry != b.mEntry; }

    private:
        Owner* mOwner = nullptr;
        uint32_t mEntry = kEnd;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    iterator begin() { return iterator(this, mSize ? mByName[0] : kEnd); }
    iterator end() { return iterator(this, kEnd); }
    const_iterator begin() const { return const_iterator(this, mSize ? mByName[0] : kEnd); }
    const_iterator end() const { return const_iterator(this, kEnd); }

    size_t size() const { return mSize; }
    bool empty() const { return mSize == 0; }
    void clear() { mSize = 0; }

    iterator find(const std::u16string& name) { return iterator(this, Find(name)); }
    const_iterator find(const std::u16string& name) const { return const_iterator(this, Find(name)); }
    size_t count(const std::u16string& name) const { return Find(name) == kEnd ? 0 : 1; }
    // Adds the entry unless the name is there; the existing entry then stays.
    std::pair<iterator, bool> emplace(const std::u16string& name, const std::u16string& value);
    std::u16string& operator[](const std::u16string& name) { return emplace(name, std::u16string()).first->second; }

    friend bool operator==(const XMLAttributes& a, const XMLAttributes& b);
    friend bool operator!=(const XMLAttributes& a, const XMLAttributes& b) { return !(a == b); }

private:
    friend class XMLParser;
    static constexpr uint32_t kEnd = UINT32_MAX;

    uint32_t Find(const std::u16string& name) const;
    // Where the name is or would go in the order by name.
    uint32_t Rank(const std::u16string& name) const;
    // A new entry at that place in the order by name.
    uint32_t Insert(uint32_t rank);
    // The quick reader reads an attribute into the spare entry, then stores it with Commit.
    value_type& Spare();
    iterator Commit();

    std::vector<value_type> mEntries;  // the first mSize are in use, in the order stored
    uint32_t mSize = 0;
    std::vector<uint32_t> mByName;  // entries in name order
    std::vector<uint32_t> mRank;    // each entry's place in mByName
};

struct XMLItem {
    using AttributeMap = XMLAttributes;

    XMLItemKind mKind = XMLItemKind::None;
    XMLSection mSection;          // open elements when the item began
    std::u16string mValue;        // tag name, text, or instruction target
    std::u16string mInstruction;  // instruction (or comment) body
    AttributeMap mAttributes;
    std::vector<AttributeMap::iterator> mAttributeOrder;  // in the order stored, repeats kept
};

// A common item as ReadByteItem hands it over, for readers that keep names as narrow text (the
// engine's node tree): names stay views of the parser's buffered bytes, valid until the next
// read, and values and texts are decoded into wide text the parser keeps until then.
struct XMLByteItem {
    struct Attribute {
        std::string_view mName;
        std::u16string_view mValue;  // decoded; empty when the value came as bytes
        // With mValuesAsBytes: a value without "&" whose bytes are its characters (ASCII, or any
        // byte under the single-byte reader) is handed over as those bytes instead.
        std::string_view mBytes;
        bool mAsBytes = false;
    };

    // Set by the reader that builds its own strings: plain values then skip the decoding
    // buffer (see Attribute::mBytes), so each is copied once, straight into its string.
    bool mValuesAsBytes = false;

    XMLItemKind mKind = XMLItemKind::None;  // StartTag, EndTag or Text; None: see ReadByteItem
    // Start and end tags: the element name. Its bytes are its characters: there is no "&" in
    // it, and a byte above 0x7F only under the single-byte reader (one character per byte).
    std::string_view mName;
    // A start tag that closed itself ("<a/>", "<a />", "<a x=\"1\"/>"): its end tag follows
    // at once and is not handed over.
    bool mClosed = false;
    // The first mAttributeCount entries are the tag's attributes in the order written (a name
    // written twice is listed twice; the later value is the one an XMLItem keeps). Names are
    // like mName and never "/".
    std::vector<Attribute> mAttributes;
    size_t mAttributeCount = 0;
    std::u16string_view mText;  // text items: the text, decoded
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
    // The same, with the common start tags, end tags and texts handed over in `bytes` (see
    // XMLByteItem); any other item comes in `item`, with bytes.mKind None. Comments are
    // skipped either way.
    bool ReadByteItem(XMLByteItem& bytes, XMLItem& item);

    bool HasFailed() const { return mFailed; }
    std::u16string ErrorText() const { return mErrorText; }
    std::string FileName() const { return mFileName; }
    int LineNumber() const { return mLineNumber; }
    bool UsesUtf8Reader() const { return mReader == Reader::Utf8; }
    // Without a byte-order mark each byte is read as the code unit of the same value.
    bool UsesByteReader() const { return mReader == Reader::Bytes; }

protected:
    // Whether common items are read straight from the buffered bytes; the general reader alone
    // gives the same items (tests compare the two).
    bool mQuickReading = true;

private:
    enum class Reader { Bytes, Utf8, Utf16 };
    enum class Got { Char, End, Illegal };
    // How the quick reader of common items fared: it read an item, skipped a comment, failed as
    // the general reader would, or left the item to the general reader (nothing consumed).
    enum class Quick { Item, Comment, Failed, General };
    enum class Scan { Done, General, More };

    bool Fill();
    bool NextByte(uint8_t& b);
    Got ReadFileChar(char16_t& c);
    bool NextChar(const XMLItem& item, char16_t& c);
    void Fail(const char16_t* text);
    void Fail(const std::u16string& text);
    void CloseFile();
    XMLSection::Level& PushLevel(size_t name_length);
    void PopLevel();
    void OpenElement(const std::u16string& name);
    bool CloseElement(const std::u16string& name);
    bool FinishStartTag(XMLItem& item, bool insert_end);
    void ResetItem(XMLItem& item);
    XMLItem::AttributeMap::iterator StoreAttribute(XMLItem& item, const std::u16string& name,
                                                   const std::u16string& value);
    XMLItem::AttributeMap::iterator StorePendingAttribute(XMLItem& item, std::u16string& name, std::u16string& value);
    Quick ReadItemQuickly(XMLItem& item);
    Quick ReadByteItemQuickly(XMLByteItem& bytes);
    Scan ScanByteItem(XMLByteItem& bytes, const uint8_t*& p, const uint8_t* end, int& lines);
    bool SkipSpaceBetweenItems();
    Scan ScanComment(const uint8_t*& p, const uint8_t* end, int& lines);
    void OpenElement(std::string_view name);
    bool CloseElement(std::string_view name);
    Scan ScanItem(XMLItem& item, const uint8_t*& p, const uint8_t* end, int& lines, bool& insert_end, bool& bare_slash,
                  bool& entities);
    Scan ScanQuoted(const uint8_t*& p, const uint8_t* end, std::u16string& out, int& lines, bool& entities);
    Scan ScanText(const uint8_t*& p, const uint8_t* end, std::u16string& out, int& lines, bool& entities);
    Scan ScanQuoted(const uint8_t*& p, const uint8_t* end, char16_t* target, size_t& written, int& lines,
                    bool& entities);
    Scan ScanText(const uint8_t*& p, const uint8_t* end, char16_t* target, size_t& length, int& lines, bool& entities);
    Scan ScanName(const uint8_t*& p, const uint8_t* end, uint8_t run, std::u16string& out, bool& entities);
    Scan ScanRun(const uint8_t*& p, const uint8_t* end, uint8_t run, std::u16string& out, bool& entities);

    std::string mFileName;
    std::u16string mErrorText;
    int32_t mLineNumber = 0;
    PakFile* mFile = nullptr;
    bool mFailed = false;
    std::vector<char16_t> mPending;
    XMLSection mSection;
    std::shared_ptr<const XMLSection::Level> mSpareLevel;
    Reader mReader = Reader::Bytes;
    bool mAtStart = false;
    bool mByteSwap = false;

    // Where ReadByteItem decodes values and texts: as many characters as there are bytes.
    std::vector<char16_t> mWide;
    // Scratch text of the item being read, kept to reuse its memory.
    std::u16string mAttributeName;
    std::u16string mAttributeValue;

    // What each byte can be for the quick reader under the chosen character reader.
    uint8_t mByteClass[256] = {};

    // Bytes read ahead from the file.
    std::vector<uint8_t> mBytes;
    size_t mBytePos = 0;
    size_t mByteEnd = 0;
    bool mFileDone = false;
};

}  // namespace Brio

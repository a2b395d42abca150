// Pull parser for the XML subset the game's documents are written in.
#include "framework/services/xml_parser.h"

#include "framework/services/pak_interface.h"

#include <cstring>
#include <cwctype>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Brio {

namespace {

constexpr size_t kChunk = 64 * 1024;

bool IsSpace(char16_t c) {
    if (c < 0x80) return c == u' ' || (c >= u'\t' && c <= u'\r');
    return std::iswspace(static_cast<wint_t>(c)) != 0;
}

bool EndsWith(const std::u16string& text, const char16_t* tail, size_t n) {
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

// What a byte can be for the quick reader (see XMLParser::ReadItemQuickly).
enum : uint8_t {
    kSpaceByte = 1,     // white space
    kTagNameByte = 2,   // continues an element name
    kAttrNameByte = 4,  // continues an attribute name
    kTextByte = 8,      // stands in text as it is
    kMultiByte = 16,    // starts or continues a UTF-8 sequence: decoded one character at a time
    // The same name bytes without "&", for names that stay as they are written.
    kPlainTagNameByte = 32,
    kPlainAttrNameByte = 64,
};

// One character of 2 or 3 bytes, as the UTF-8 reader takes it: its length, 0 when the buffer
// ends inside it, -1 for anything the quick reader leaves to the general one (longer forms,
// and what the reader refuses).
int DecodeUtf8(const uint8_t* p, const uint8_t* end, char16_t& c) {
    const uint8_t lead = p[0];
    if ((lead & 0xE0) == 0xC0) {
        if (end - p < 2) return 0;
        if (lead < 0xC2 || (p[1] & 0xC0) != 0x80) return -1;
        c = static_cast<char16_t>(((lead & 0x1F) << 6) | (p[1] & 0x3F));
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        if (end - p < 3) return 0;
        if ((p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80 || (lead == 0xE0 && p[1] < 0xA0)) return -1;
        const uint32_t value = ((lead & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
        if ((value >= 0xD800 && value <= 0xDFFF) || value == 0xFFFE || value == 0xFFFF) return -1;
        c = static_cast<char16_t>(value);
        return 3;
    }
    return -1;
}

// The closing quote of a value from p on (sixteen bytes at a time), or null when the buffer
// ends first; notes whether an "&" or a byte above 0x7F came before it, and counts line feeds.
const uint8_t* FindValueEnd(const uint8_t* p, const uint8_t* end, bool& ampersands, bool& high, int& line_feeds) {
    unsigned amp = 0;
    unsigned top = 0;
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i ampersand = _mm_set1_epi8('&');
    const __m128i line_feed = _mm_set1_epi8('\n');
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned quotes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, quote)));
        const unsigned before = quotes ? (quotes & (0u - quotes)) - 1 : 0xFFFFu;
        amp |= static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, ampersand))) & before;
        top |= static_cast<unsigned>(_mm_movemask_epi8(v)) & before;
        if (const unsigned feeds = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, line_feed))) & before) {
            line_feeds += __builtin_popcount(feeds);
        }
        if (quotes) {
            ampersands = amp != 0;
            high = top != 0;
            return p + __builtin_ctz(quotes);
        }
    }
#endif
    for (; p < end; ++p) {
        const uint8_t b = *p;
        if (b == '"') {
            ampersands = amp != 0;
            high = top != 0;
            return p;
        }
        amp |= b == '&';
        top |= b & 0x80;
        line_feeds += b == '\n';
    }
    return nullptr;
}

// Makes `out` the bytes as characters (a string already of that length is only overwritten);
// answers whether an "&" was among them.
bool SetBytes(std::u16string& out, const uint8_t* from, size_t length) {
    if (out.size() != length) out.resize(length);
    char16_t* target = &out[0];
    uint8_t ampersands = 0;
    for (size_t i = 0; i < length; ++i) {
        target[i] = from[i];
        ampersands |= from[i] == '&';
    }
    return ampersands != 0;
}

void AppendBytes(std::u16string& out, const uint8_t* from, const uint8_t* to) {
    const size_t old = out.size();
    out.resize(old + static_cast<size_t>(to - from));
    char16_t* target = &out[old];
    for (; from < to; ++from) *target++ = *from;
}

}  // namespace

namespace {

bool NameIs(const char16_t* name, size_t length, const char16_t* entity) {
    size_t i = 0;
    for (; i < length; ++i) {
        if (entity[i] != name[i]) return false;
    }
    return entity[i] == 0;
}

// The first "&" in text[from, length), or length; eight characters at a time.
size_t FindAmpersand(const char16_t* text, size_t from, size_t length) {
#if defined(__SSE2__)
    const __m128i ampersand = _mm_set1_epi16(u'&');
    for (; length - from >= 8; from += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + from));
        const unsigned found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(v, ampersand)));
        if (found) return from + __builtin_ctz(found) / 2;
    }
#endif
    while (from < length && text[from] != u'&') ++from;
    return from;
}

// Decodes text[0, length) into out, which may be text itself (the result is never longer);
// answers the decoded length.
size_t DecodeEntities(const char16_t* text, size_t length, char16_t* out) {
    size_t written = 0;
    size_t semicolon = 0;  // the next ";" at or after the scan, or length when none is left
    bool semicolon_known = false;
    for (size_t i = 0; i < length;) {
        const char16_t c = text[i];
        if (c != u'&') {
            out[written++] = c;
            ++i;
            continue;
        }
        if (!semicolon_known || semicolon < i) {
            semicolon = i;
            while (semicolon < length && text[semicolon] != u';') ++semicolon;
            semicolon_known = true;
        }
        if (semicolon == length) {
            out[written++] = u'&';
            ++i;
            continue;
        }
        const char16_t* name = text + i + 1;
        const size_t name_length = semicolon - i - 1;
        char16_t replacement = u'&';
        switch (name_length) {
        case 2:
            if (NameIs(name, name_length, u"lt")) replacement = u'<';
            else if (NameIs(name, name_length, u"gt")) replacement = u'>';
            else if (NameIs(name, name_length, u"cr")) replacement = u'\n';
            break;
        case 3:
            if (NameIs(name, name_length, u"amp")) replacement = u'&';
            break;
        case 4:
            if (NameIs(name, name_length, u"quot")) replacement = u'"';
            else if (NameIs(name, name_length, u"apos")) replacement = u'\'';
            else if (NameIs(name, name_length, u"nbsp")) replacement = u' ';
            break;
        default: break;
        }
        out[written++] = replacement;
        i = semicolon + 1;
    }
    return written;
}

// The same for text[0, length): answers the decoded length.
size_t DecodeInPlace(char16_t* text, size_t length) {
    const size_t first = FindAmpersand(text, 0, length);
    if (first == length) return length;
    return first + DecodeEntities(text + first, length - first, text + first);
}

// Decodes only when there is something to decode, and without copying.
void DecodeInPlace(std::u16string& text) {
    const size_t first = FindAmpersand(text.data(), 0, text.size());
    if (first == text.size()) return;
    char16_t* data = &text[0];
    text.resize(first + DecodeEntities(data + first, text.size() - first, data + first));
}

}  // namespace

std::u16string DecodeXMLEntities(const std::u16string& text) {
    std::u16string out = text;
    DecodeInPlace(out);
    return out;
}

XMLParser::XMLParser() = default;

// Tags hold a few attributes: a scan from the end beats a binary search.
uint32_t XMLAttributes::Rank(const std::u16string& name) const {
    uint32_t rank = mSize;
    while (rank > 0 && name < mEntries[mByName[rank - 1]].first) --rank;
    return rank;
}

uint32_t XMLAttributes::Find(const std::u16string& name) const {
    const uint32_t rank = Rank(name);
    return rank > 0 && mEntries[mByName[rank - 1]].first == name ? mByName[rank - 1] : kEnd;
}

uint32_t XMLAttributes::Insert(uint32_t rank) {
    const uint32_t entry = mSize;
    if (entry == mEntries.size()) mEntries.emplace_back();
    if (entry == mByName.size()) {
        mByName.push_back(0);
        mRank.push_back(0);
    }
    for (uint32_t i = mSize; i > rank; --i) {
        mByName[i] = mByName[i - 1];
        mRank[mByName[i]] = i;
    }
    mByName[rank] = entry;
    mRank[entry] = rank;
    ++mSize;
    return entry;
}

std::pair<XMLAttributes::iterator, bool> XMLAttributes::emplace(const std::u16string& name,
                                                                const std::u16string& value) {
    const uint32_t rank = Rank(name);
    if (rank > 0 && mEntries[mByName[rank - 1]].first == name) return {iterator(this, mByName[rank - 1]), false};
    const uint32_t entry = Insert(rank);
    mEntries[entry].first = name;  // into the memory an earlier item left
    mEntries[entry].second = value;
    return {iterator(this, entry), true};
}

XMLAttributes::value_type& XMLAttributes::Spare() {
    if (mSize == mEntries.size()) mEntries.emplace_back();
    return mEntries[mSize];
}

XMLAttributes::iterator XMLAttributes::Commit() {
    value_type& spare = mEntries[mSize];
    const uint32_t rank = Rank(spare.first);
    if (rank > 0 && mEntries[mByName[rank - 1]].first == spare.first) {
        const uint32_t entry = mByName[rank - 1];
        mEntries[entry].second.swap(spare.second);
        return iterator(this, entry);
    }
    return iterator(this, Insert(rank));
}

bool operator==(const XMLAttributes& a, const XMLAttributes& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (*i != *j) return false;
    }
    return true;
}

void XMLParser::ResetItem(XMLItem& item) {
    item.mKind = XMLItemKind::None;
    item.mSection = mSection;
    item.mValue.clear();
    item.mInstruction.clear();
    item.mAttributeOrder.clear();
    item.mAttributes.clear();
}

// Puts an attribute into the item; the order list names it again even when it existed.
XMLItem::AttributeMap::iterator XMLParser::StoreAttribute(XMLItem& item, const std::u16string& name,
                                                          const std::u16string& value) {
    const auto [found, added] = item.mAttributes.emplace(name, value);
    if (!added) found->second = value;
    if (name != u"/") item.mAttributeOrder.push_back(found);
    return found;
}

// The one way an attribute read from a tag is stored: name and value decoded, then both
// emptied for the next attribute. Answers the stored entry.
XMLItem::AttributeMap::iterator XMLParser::StorePendingAttribute(XMLItem& item, std::u16string& name,
                                                                 std::u16string& value) {
    DecodeInPlace(name);
    DecodeInPlace(value);
    const auto stored = StoreAttribute(item, name, value);
    name.clear();
    value.clear();
    return stored;
}

XMLParser::~XMLParser() { CloseFile(); }

void XMLParser::CloseFile() {
    if (mFile) PakFileClose(mFile);
    mFile = nullptr;
}

bool XMLParser::Fill() {
    if (mFileDone || !mFile) return false;
    if (mBytes.size() < kChunk) mBytes.resize(kChunk);
    // Keep what is left (at most a few bytes of a BOM peek) in front of the new bytes.
    const size_t left = mByteEnd - mBytePos;
    for (size_t i = 0; i < left; ++i) mBytes[i] = mBytes[mBytePos + i];
    mBytePos = 0;
    mByteEnd = left;
    const int got = PakFileRead(mBytes.data() + left, 1, static_cast<int>(kChunk - left), mFile);
    if (got <= 0) {
        mFileDone = true;
        return left > 0;
    }
    mByteEnd += static_cast<size_t>(got);
    return true;
}

bool XMLParser::NextByte(uint8_t& b) {
    if (mBytePos == mByteEnd && !Fill()) return false;
    if (mBytePos == mByteEnd) return false;
    b = mBytes[mBytePos++];
    return true;
}

bool XMLParser::Open(const std::string& path) {
    CloseFile();
    mPending.clear();
    mFile = PakFileOpen(path, "r");
    if (!mFile) {
        mLineNumber = 0;
        mErrorText = u"Unable to open file ";
        for (const char ch : path) mErrorText.push_back(static_cast<unsigned char>(ch));
        mFailed = true;
        return false;
    }
    PakFileSeek(mFile, 0, 2);
    const int size = PakFileTell(mFile);
    PakFileSeek(mFile, 0, 0);

    mBytePos = mByteEnd = 0;
    mFileDone = false;
    mReader = Reader::Bytes;
    if (size > 1) {
        Fill();
        const size_t have = mByteEnd - mBytePos;
        const uint8_t* p = mBytes.data() + mBytePos;
        if (have >= 2 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF))) {
            mReader = Reader::Utf16;
        } else if (size > 2 && have >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
            mReader = Reader::Utf8;
        }
    }
    for (int b = 0; b < 256; ++b) {
        uint8_t kind = 0;
        if (mReader == Reader::Utf8 && b >= 0x80) {
            kind = kMultiByte;
        } else if (IsSpace(static_cast<char16_t>(b))) {
            kind = kSpaceByte;
        } else if (b > 0x20 && b != '"' && b != '<' && b != '>') {
            kind = kTagNameByte | kTextByte;
            if (b != '=' && b != '/') kind |= kAttrNameByte;
            if (b != '&') kind |= (kind & kAttrNameByte) ? kPlainTagNameByte | kPlainAttrNameByte : kPlainTagNameByte;
        }
        mByteClass[b] = kind;
    }
    mFileName = path;
    mSection = XMLSection();
    mLineNumber = 1;
    mFailed = false;
    mErrorText.clear();
    mAtStart = true;
    mByteSwap = false;
    return true;
}

XMLParser::Got XMLParser::ReadFileChar(char16_t& c) {
    for (;;) {
        uint8_t b;
        switch (mReader) {
        case Reader::Bytes:
            if (!NextByte(b)) return Got::End;
            c = b;
            return Got::Char;

        case Reader::Utf8: {
            if (!NextByte(b)) return Got::End;
            if (b < 0x80) {
                c = b;
                return Got::Char;
            }
            int count;
            uint32_t value;
            if ((b & 0xE0) == 0xC0) {
                count = 2;
                value = b & 0x1F;
            } else if ((b & 0xF0) == 0xE0) {
                count = 3;
                value = b & 0x0F;
            } else if ((b & 0xF8) == 0xF0) {
                count = 4;
                value = b & 0x07;
            } else if ((b & 0xFC) == 0xF8) {
                count = 5;
                value = b & 0x03;
            } else return Got::Illegal;
            const uint8_t lead = b;
            uint8_t first = 0;
            for (int i = 1; i < count; ++i) {
                uint8_t next;
                if (!NextByte(next) || (next & 0xC0) != 0x80) return Got::Illegal;
                if (i == 1) first = next;
                value = value * 64 + (next & 0x3F);
            }
            if ((count == 2 && lead < 0xC2) || (count == 3 && lead == 0xE0 && first < 0xA0) ||
                (count == 4 && lead == 0xF0 && first < 0x90) || (count == 5 && lead == 0xF8 && first < 0x88)) {
                return Got::Illegal;
            }
            if ((value >= 0xD800 && value <= 0xDFFF) || value == 0xFFFE || value == 0xFFFF) return Got::Illegal;
            if (value == 0xFEFF && mAtStart) {
                mAtStart = false;
                continue;
            }
            // One unit per character: what lies beyond the basic plane becomes U+FFFD.
            c = value > 0xFFFF ? u'\uFFFD' : static_cast<char16_t>(value);
            return Got::Char;
        }

        case Reader::Utf16: {
            uint8_t lo, hi;
            if (!NextByte(lo) || !NextByte(hi)) return Got::End;
            char16_t unit = static_cast<char16_t>(lo | (hi << 8));
            if (mAtStart) {
                mAtStart = false;
                if (unit == 0xFEFF || unit == 0xFFFE) {
                    mByteSwap = unit == 0xFFFE;
                    continue;
                }
            }
            if (mByteSwap) unit = static_cast<char16_t>((unit >> 8) | (unit << 8));
            if (unit >= 0xD800 && unit <= 0xDFFF) {
                if (!NextByte(lo) || !NextByte(hi)) return Got::End;
                char16_t second = static_cast<char16_t>(lo | (hi << 8));
                if (mByteSwap) second = static_cast<char16_t>((second >> 8) | (second << 8));
                if (second < 0xDC00 || second > 0xDFFF) return Got::End;
                unit = u'\uFFFD';
            }
            c = unit;
            return Got::Char;
        }
        }
    }
}

void XMLParser::Fail(const char16_t* text) {
    mFailed = true;
    mErrorText = text;
}

void XMLParser::Fail(const std::u16string& text) {
    mFailed = true;
    mErrorText = text;
}

bool XMLParser::NextChar(const XMLItem& item, char16_t& c) {
    // Fast path: a buffered ASCII byte, or any byte for the single-byte reader.
    if (mPending.empty() && mBytePos < mByteEnd && mReader != Reader::Utf16 &&
        (mReader == Reader::Bytes || mBytes[mBytePos] < 0x80)) {
        c = mBytes[mBytePos++];
        if (c == u'\n') ++mLineNumber;
        return true;
    }
    if (!mPending.empty()) {
        c = mPending.back();
        mPending.pop_back();
    } else {
        const Got got = mFile ? ReadFileChar(c) : Got::End;
        if (got != Got::Char) {
            if (got == Got::Illegal) Fail(u"Illegal Character");
            if (item.mKind != XMLItemKind::None) Fail(u"Unexpected End of File");
            return false;
        }
    }
    if (c == u'\n') ++mLineNumber;
    return true;
}

std::u16string XMLSection::Text() const {
    if (!mTop) return std::u16string();
    std::u16string text(mTop->length, u'/');
    for (const Level* level = mTop.get(); level; level = level->parent.get()) {
        const size_t start = level->length - level->name.size();
        text.replace(start, level->name.size(), level->name);
    }
    return text;
}

// The level of an element closed earlier serves again once no item holds it; the open
// elements' links move instead of being copied.
XMLSection::Level& XMLParser::PushLevel(size_t name_length) {
    const size_t around = mSection.mTop ? mSection.mTop->length : 0;
    const int depth = mSection.Depth() + 1;
    std::shared_ptr<const XMLSection::Level> level;
    if (mSpareLevel && mSpareLevel.use_count() == 1) level = std::move(mSpareLevel);
    else level = std::make_shared<XMLSection::Level>();
    mSpareLevel.reset();
    auto& made = const_cast<XMLSection::Level&>(*level);  // made by make_shared, held here alone
    made.parent = std::move(mSection.mTop);
    made.length = around + (around ? 1 : 0) + name_length;
    made.depth = depth;
    mSection.mTop = std::move(level);
    return made;
}

void XMLParser::PopLevel() {
    if (mSection.mTop.use_count() == 1) {
        // No item holds the level: its link to the parent moves out.
        std::shared_ptr<const XMLSection::Level> parent =
            std::move(const_cast<XMLSection::Level&>(*mSection.mTop).parent);
        if (!mSpareLevel) mSpareLevel = std::move(mSection.mTop);
        mSection.mTop = std::move(parent);
        return;
    }
    if (!mSpareLevel) mSpareLevel = mSection.mTop;
    mSection.mTop = mSection.mTop->parent;
}

void XMLParser::OpenElement(const std::u16string& name) { PushLevel(name.size()).name = name; }

// The end tag closes what follows the section's last "/" (all of it when there is none).
bool XMLParser::CloseElement(const std::u16string& name) {
    if (mSection.empty()) {
        Fail(u"Unexpected End");
        return false;
    }
    const XMLSection::Level& top = *mSection.mTop;
    if (top.name.find(u'/') == std::u16string::npos) {
        // The usual case: the innermost element's name is the last part.
        if (top.name != name) {
            Fail(u"End '" + name + u"' Doesn't Match Start '" + top.name + u"'");
            return false;
        }
        PopLevel();
        return true;
    }
    // A name with a "/" in it: its last part is what the end tag must name, and what is left
    // of the text becomes the section.
    const std::u16string text = mSection.Text();
    const size_t slash = text.rfind(u'/');
    const std::u16string last = text.substr(slash + 1);
    if (last != name) {
        Fail(u"End '" + name + u"' Doesn't Match Start '" + last + u"'");
        return false;
    }
    auto rest = std::make_shared<XMLSection::Level>();
    rest->name = text.substr(0, slash);
    rest->length = slash;
    rest->depth = top.depth - 1;
    mSection.mTop = std::move(rest);
    return true;
}

void XMLParser::OpenElement(std::string_view name) {
    std::u16string& wide = PushLevel(name.size()).name;
    wide.resize(name.size());
    for (size_t i = 0; i < name.size(); ++i) wide[i] = static_cast<unsigned char>(name[i]);
}

bool XMLParser::CloseElement(std::string_view name) {
    if (mSection.mTop) {
        const std::u16string& top = mSection.mTop->name;
        bool same = top.size() == name.size();
        for (size_t i = 0; same && i < top.size(); ++i) same = top[i] == static_cast<unsigned char>(name[i]);
        // The usual case; anything else goes the long way, which also words the failure.
        if (same && top.find(u'/') == std::u16string::npos) {
            PopLevel();
            return true;
        }
    }
    std::u16string wide(name.size(), u'\0');
    for (size_t i = 0; i < name.size(); ++i) wide[i] = static_cast<unsigned char>(name[i]);
    return CloseElement(wide);
}

bool XMLParser::FinishStartTag(XMLItem& item, bool insert_end) {
    if (mSection.Depth() >= kMaxDepth) {
        Fail(u"Elements Nested Too Deeply");
        return false;
    }
    if (insert_end) {
        // Read next, in order: "</" name ">".
        mPending.push_back(u'>');
        for (auto it = item.mValue.rbegin(); it != item.mValue.rend(); ++it) mPending.push_back(*it);
        mPending.push_back(u'/');
        mPending.push_back(u'<');
    }
    OpenElement(item.mValue);
    return true;
}

// Appends the characters of `run` (a kind of name) from p on to `out`, up to the first that is
// not of it. Done with p there; More when the buffer ends first; General for a UTF-8
// character the quick reader leaves alone (white space beyond ASCII, say). `entities` is set
// when an "&" was appended.
XMLParser::Scan XMLParser::ScanRun(const uint8_t*& p, const uint8_t* end, uint8_t run, std::u16string& out,
                                   bool& entities) {
    for (;;) {
        const uint8_t* const start = p;
        while (p < end && (mByteClass[*p] & run)) ++p;
        if (p > start) {
            const size_t length = static_cast<size_t>(p - start);
            AppendBytes(out, start, p);
            if (std::memchr(start, '&', length)) entities = true;
        }
        if (p == end) return Scan::More;
        if (!(mByteClass[*p] & kMultiByte)) return Scan::Done;
        char16_t c;
        const int length = DecodeUtf8(p, end, c);
        if (length == 0) return Scan::More;
        if (length < 0 || IsSpace(c)) return Scan::General;
        out.push_back(c);
        p += length;
    }
}

// A name (the bytes of `run` from p on) into `out`, replacing what it held.
XMLParser::Scan XMLParser::ScanName(const uint8_t*& p, const uint8_t* end, uint8_t run, std::u16string& out,
                                    bool& entities) {
    const uint8_t* q = p;
    while (q < end && (mByteClass[*q] & run)) ++q;
    if (q == end) return Scan::More;
    if (mByteClass[*q] & kMultiByte) {
        out.clear();
        return ScanRun(p, end, run, out, entities);
    }
    const size_t length = static_cast<size_t>(q - p);
    entities = SetBytes(out, p, length);
    p = q;
    return Scan::Done;
}

// The value of an attribute from p (after its opening quote) to the closing quote, which p is
// left at, into target, which has room for as many characters as there are bytes from p to
// end: copied sixteen bytes at a time, noting "&" and counting lines on the way. Answers the
// characters written.
XMLParser::Scan XMLParser::ScanQuoted(const uint8_t*& p, const uint8_t* end, char16_t* target, size_t& written,
                                      int& lines, bool& entities) {
    const uint8_t* q = p;
    char16_t* t = target;
    unsigned ampersands = 0;
    unsigned high = 0;
    int line_feeds = 0;
    bool found = false;
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i ampersand = _mm_set1_epi8('&');
    const __m128i line_feed = _mm_set1_epi8('\n');
    const __m128i zero = _mm_setzero_si128();
    while (end - q >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(t), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(t + 8), _mm_unpackhi_epi8(v, zero));
        const unsigned quotes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, quote)));
        const unsigned before = quotes ? (quotes & (0u - quotes)) - 1 : 0xFFFFu;  // the bytes before it
        ampersands |= static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, ampersand))) & before;
        high |= static_cast<unsigned>(_mm_movemask_epi8(v)) & before;
        // Line feeds in values are rare: counted only when there are some.
        if (const unsigned feeds = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, line_feed))) & before) {
            line_feeds += __builtin_popcount(feeds);
        }
        if (quotes) {
            const int length = __builtin_ctz(quotes);
            q += length;
            t += length;
            found = true;
            break;
        }
        q += 16;
        t += 16;
    }
#endif
    if (!found) {
        for (; q < end && *q != '"'; ++q) {
            const uint8_t b = *q;
            *t++ = b;
            ampersands |= b == '&';
            high |= b & 0x80;
            line_feeds += b == '\n';
        }
        if (q == end) return Scan::More;
    }
    const uint8_t* const closing = q;
    written = static_cast<size_t>(t - target);
    if (high && mReader == Reader::Utf8) {
        // Decode the UTF-8 sequences; the result is no longer than the bytes.
        char16_t* out = target;
        for (const uint8_t* r = p; r < closing;) {
            if (*r < 0x80) {
                *out++ = *r++;
                continue;
            }
            char16_t c;
            const int size = DecodeUtf8(r, closing, c);
            if (size <= 0) return Scan::General;
            *out++ = c;
            r += size;
        }
        written = static_cast<size_t>(out - target);
    }
    entities = ampersands != 0;
    lines += line_feeds;
    p = closing;
    return Scan::Done;
}

XMLParser::Scan XMLParser::ScanQuoted(const uint8_t*& p, const uint8_t* end, std::u16string& out, int& lines,
                                      bool& entities) {
    const uint8_t* const quote = static_cast<const uint8_t*>(std::memchr(p, '"', static_cast<size_t>(end - p)));
    if (!quote) return Scan::More;
    const size_t length = static_cast<size_t>(quote - p);
    if (out.size() != length) out.resize(length);
    char16_t* const target = &out[0];
    uint8_t high = 0;
    int ampersands = 0;
    int line_feeds = 0;
    for (size_t i = 0; i < length; ++i) {
        const uint8_t b = p[i];
        target[i] = b;
        high |= b;
        ampersands += b == '&';
        line_feeds += b == '\n';
    }
    if ((high & 0x80) && mReader == Reader::Utf8) {
        // Decode the UTF-8 sequences; the result is no longer than the bytes.
        char16_t* written = target;
        for (const uint8_t* q = p; q < quote;) {
            if (*q < 0x80) {
                *written++ = *q++;
                continue;
            }
            char16_t c;
            const int size = DecodeUtf8(q, quote, c);
            if (size <= 0) return Scan::General;
            *written++ = c;
            q += size;
        }
        out.resize(static_cast<size_t>(written - target));
    }
    entities = ampersands > 0;
    lines += line_feeds;
    p = quote;
    return Scan::Done;
}

// Text from p to the next "<", which p is left at, into target (room for as many characters as
// there are bytes), its runs of white space made one space between the words; General when
// it holds what the general reader must see (a double quote, a ">", a control character).
XMLParser::Scan XMLParser::ScanText(const uint8_t*& p, const uint8_t* end, char16_t* const target, size_t& length,
                                    int& lines, bool& entities) {
    const uint8_t* const less = static_cast<const uint8_t*>(std::memchr(p, '<', static_cast<size_t>(end - p)));
    if (!less) return Scan::More;
    char16_t* written = target;
    bool space = false;
    int line_feeds = 0;
    uint8_t ampersands = 0;
#if defined(__SSE2__)
    const __m128i space_byte = _mm_set1_epi8(' ');
    const __m128i below_printable = _mm_set1_epi8(0x20);
    const __m128i delete_byte = _mm_set1_epi8(0x7F);
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i less_byte = _mm_set1_epi8('<');
    const __m128i greater = _mm_set1_epi8('>');
    const __m128i ampersand = _mm_set1_epi8('&');
    const __m128i zero = _mm_setzero_si128();
#endif
    for (const uint8_t* q = p; q < less;) {
#if defined(__SSE2__)
        // Sixteen bytes of words with single spaces between them stand as they are: visible
        // ASCII (no quote, "<" or ">"), no space first when one is pending, none last (it
        // may start a run), no two in a row.
        if (less - q >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
            const __m128i visible =
                _mm_andnot_si128(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, less_byte)),
                                              _mm_cmpeq_epi8(v, greater)),
                                 _mm_and_si128(_mm_cmpgt_epi8(v, below_printable), _mm_cmplt_epi8(v, delete_byte)));
            const unsigned spaces = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, space_byte)));
            const unsigned plain = static_cast<unsigned>(_mm_movemask_epi8(visible));
            if ((plain | spaces) == 0xFFFFu && !(spaces & ((spaces << 1) | 0x8000u | (space ? 1u : 0u)))) {
                if (space) *written++ = u' ';
                space = false;
                _mm_storeu_si128(reinterpret_cast<__m128i*>(written), _mm_unpacklo_epi8(v, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(written + 8), _mm_unpackhi_epi8(v, zero));
                ampersands |= _mm_movemask_epi8(_mm_cmpeq_epi8(v, ampersand)) != 0;
                written += 16;
                q += 16;
                continue;
            }
        }
#endif
        const uint8_t b = *q;
        const uint8_t kind = mByteClass[b];
        char16_t c = b;
        if (kind & kTextByte) {
            if (space) {
                *written++ = u' ';
                space = false;
            }
            // The rest of the word as it stands.
            do {
                ampersands |= *q == '&';
                *written++ = *q++;
            } while (q < less && (mByteClass[*q] & kTextByte));
            continue;
        } else if (kind & kSpaceByte) {
            space = written != target;
            line_feeds += b == '\n';
            ++q;
            continue;
        } else if (kind & kMultiByte) {
            const int size = DecodeUtf8(q, less, c);
            if (size <= 0) return Scan::General;
            q += size;
            if (IsSpace(c)) {
                space = written != target;
                continue;
            }
        } else {
            return Scan::General;
        }
        if (space) {
            *written++ = u' ';
            space = false;
        }
        *written++ = c;
    }
    length = static_cast<size_t>(written - target);
    entities = ampersands != 0;
    lines += line_feeds;
    p = less;
    return Scan::Done;
}

XMLParser::Scan XMLParser::ScanText(const uint8_t*& p, const uint8_t* end, std::u16string& out, int& lines,
                                    bool& entities) {
    const uint8_t* const less = static_cast<const uint8_t*>(std::memchr(p, '<', static_cast<size_t>(end - p)));
    if (!less) return Scan::More;
    if (out.size() < static_cast<size_t>(less - p)) out.resize(static_cast<size_t>(less - p));
    size_t length = 0;
    const Scan scan = ScanText(p, end, &out[0], length, lines, entities);
    if (scan == Scan::Done) out.resize(length);
    return scan;
}

// The comment at p ("<!--" and white space): it ends at the first "-->" after the white space.
XMLParser::Scan XMLParser::ScanComment(const uint8_t*& p, const uint8_t* end, int& lines) {
    lines += p[4] == '\n';
    const uint8_t* const body = p + 5;
    for (const uint8_t* q = body; q < end; ++q) {
        if (*q == '>' && q - body >= 2 && q[-1] == '-' && q[-2] == '-') {
            for (const uint8_t* r = body; r < q;) {
                if (*r < 0x80 || mReader == Reader::Bytes) {
                    lines += *r++ == '\n';
                    continue;
                }
                char16_t c;
                const int length = DecodeUtf8(r, q, c);
                if (length <= 0) return Scan::General;
                r += length;
            }
            p = q + 1;
            return Scan::Done;
        }
    }
    return Scan::More;
}

// Reads the item at p (not white space) when it has one of the common forms: text without
// quotes, a start tag whose attributes are name="value" pairs, an end tag, a comment. The
// result is the same as the general reader's; anything else is left to it (General), and so
// is an item that runs past the buffered bytes (More). The item's value is as written, still
// to be decoded; its attributes are stored.
XMLParser::Scan XMLParser::ScanItem(XMLItem& item, const uint8_t*& p, const uint8_t* end, int& lines, bool& insert_end,
                                    bool& bare_slash, bool& entities) {
    const auto skip_space = [&]() {
        while (p < end && (mByteClass[*p] & kSpaceByte)) lines += *p++ == '\n';
    };
    if (*p != '<') {
        item.mKind = XMLItemKind::Text;
        return ScanText(p, end, item.mValue, lines, entities);
    }
    if (end - p < 2) return Scan::More;
    if (p[1] == '/') {
        p += 2;
        item.mKind = XMLItemKind::EndTag;
        if (p == end) return Scan::More;
        if (!(mByteClass[*p] & (kTagNameByte | kMultiByte))) return Scan::General;
        const Scan scan = ScanName(p, end, kTagNameByte, item.mValue, entities);
        if (scan != Scan::Done) return scan;
        skip_space();
        if (p == end) return Scan::More;
        if (*p != '>') return Scan::General;
        ++p;
        return Scan::Done;
    }
    if (p[1] == '!') {
        if (end - p < 5) return Scan::More;
        if (p[2] == '-' && p[3] == '-' && (mByteClass[p[4]] & kSpaceByte)) {
            item.mKind = XMLItemKind::Comment;
            return ScanComment(p, end, lines);
        }
    }
    if (p[1] == '?' || !(mByteClass[p[1]] & (kTagNameByte | kMultiByte))) return Scan::General;
    ++p;
    item.mKind = XMLItemKind::StartTag;
    Scan scan = ScanName(p, end, kTagNameByte, item.mValue, entities);
    if (scan != Scan::Done) return scan;
    size_t attributes = 0;
    bool slash_attribute = false;  // "<a />"; bare_slash is "<a x="1"/>"
    for (;;) {
        if (*p == '>') {
            ++p;
            break;
        }
        if (!(mByteClass[*p] & kSpaceByte)) return Scan::General;
        skip_space();
        if (p == end) return Scan::More;
        if (*p == '>') {
            ++p;
            break;
        }
        if (*p == '/') {
            if (end - p < 2) return Scan::More;
            if (p[1] != '>') return Scan::General;
            p += 2;
            slash_attribute = true;
            break;
        }
        if (!(mByteClass[*p] & (kAttrNameByte | kMultiByte))) return Scan::General;
        auto& [name, value] = item.mAttributes.Spare();
        bool name_entities = false;
        bool value_entities = false;
        scan = ScanName(p, end, kAttrNameByte, name, name_entities);
        if (scan != Scan::Done) return scan;
        if (*p != '=') return Scan::General;
        if (end - p < 2) return Scan::More;
        if (p[1] != '"') return Scan::General;
        p += 2;
        scan = ScanQuoted(p, end, value, lines, value_entities);
        if (scan != Scan::Done) return scan;
        ++p;  // the closing quote
        if (name_entities) DecodeInPlace(name);
        if (value_entities) DecodeInPlace(value);
        const auto stored = item.mAttributes.Commit();
        if (stored->first != u"/") item.mAttributeOrder.push_back(stored);
        ++attributes;
        if (p == end) return Scan::More;
        if (*p == '/') {
            if (end - p < 2) return Scan::More;
            if (p[1] != '>') return Scan::General;
            p += 2;
            bare_slash = true;
            break;
        }
    }
    if (attributes == 0 && !slash_attribute && !item.mValue.empty() && item.mValue.back() == u'/') {
        item.mValue.pop_back();  // "<a/>"
        insert_end = true;
    }
    if (slash_attribute || bare_slash) insert_end = true;
    return Scan::Done;
}

// Most items of a document are read here straight from the buffered bytes, without the
// general reader's character-by-character state; it hands back what it does not handle.
// White space between items changes nothing: it is passed over. False at the end of the file.
bool XMLParser::SkipSpaceBetweenItems() {
    for (;;) {
        const uint8_t* p = mBytes.data() + mBytePos;
        const uint8_t* const end = mBytes.data() + mByteEnd;
        int lines = 0;
        while (p < end && (mByteClass[*p] & kSpaceByte)) lines += *p++ == '\n';
        mLineNumber += lines;
        mBytePos = static_cast<size_t>(p - mBytes.data());
        if (p < end) return true;
        if (!Fill()) return false;
    }
}

XMLParser::Quick XMLParser::ReadItemQuickly(XMLItem& item) {
    if (!SkipSpaceBetweenItems()) return Quick::General;
    bool insert_end = false;
    bool bare_slash = false;
    bool entities = false;
    for (;;) {
        const uint8_t* p = mBytes.data() + mBytePos;
        int lines = 0;
        const Scan scan = ScanItem(item, p, mBytes.data() + mByteEnd, lines, insert_end, bare_slash, entities);
        if (scan == Scan::Done) {
            mBytePos = static_cast<size_t>(p - mBytes.data());
            mLineNumber += lines;
            break;
        }
        ResetItem(item);
        insert_end = bare_slash = entities = false;
        // An item longer than the buffer, or one the file ends in, goes to the general reader.
        if (scan == Scan::General || mFileDone || (mBytePos == 0 && mByteEnd == mBytes.size())) return Quick::General;
        if (!Fill()) return Quick::General;
    }

    switch (item.mKind) {
    case XMLItemKind::Comment: return Quick::Comment;
    case XMLItemKind::StartTag: {
        // The last attribute stored once more, as the general reader does for a value that
        // ended in the closing slash; its entities were decoded once already.
        if (bare_slash) {
            const auto last = item.mAttributeOrder.back();  // names here never are "/"
            StoreAttribute(item, last->first, last->second);
        }
        if (!FinishStartTag(item, insert_end)) return Quick::Failed;
        break;
    }
    case XMLItemKind::EndTag:
        if (!CloseElement(item.mValue)) return Quick::Failed;
        break;
    default: break;
    }
    if (entities) DecodeInPlace(item.mValue);
    return Quick::Item;
}

// The common items again, for ReadByteItem: names are left where they stand in the buffer
// (names holding "&", or characters of several bytes, go to the other readers), values and
// texts are read as ScanItem reads them. Start tag names stop at "/" and "=" here, so "<a/>"
// is the name "a" closed at once, and anything stranger is left to the other readers.
XMLParser::Scan XMLParser::ScanByteItem(XMLByteItem& bytes, const uint8_t*& p, const uint8_t* end, int& lines) {
    // The cursor and the line count are worked on in locals, which stay in registers (a
    // reference to the caller's cursor would be written back at every byte), and handed
    // back on the way out.
    const uint8_t* at = p;
    int line_count = 0;
    struct HandBack {
        const uint8_t*& cursor;
        int& lines;
        const uint8_t*& at;
        int& line_count;
        ~HandBack() {
            cursor = at;
            lines += line_count;
        }
    } hand_back{p, lines, at, line_count};
    const auto skip_space = [&]() {
        while (at < end && (mByteClass[*at] & kSpaceByte)) line_count += *at++ == '\n';
    };
    // A name ends at a byte outside `run`; one that goes on with "&" or a character of several
    // bytes is left to the other readers.
    const auto name = [&](uint8_t run, std::string_view& out) {
        const uint8_t* const start = at;
        while (at < end && (mByteClass[*at] & run)) ++at;
        if (at == end) return Scan::More;
        if (*at == '&' || (mByteClass[*at] & kMultiByte)) return Scan::General;
        out = std::string_view(reinterpret_cast<const char*>(start), static_cast<size_t>(at - start));
        return Scan::Done;
    };
    // "/>" at the cursor: the tag closes itself.
    const auto closing = [&]() {
        if (end - at < 2) return Scan::More;
        if (at[1] != '>') return Scan::General;
        at += 2;
        bytes.mClosed = true;
        return Scan::Done;
    };

    // Values and texts are never longer than their bytes.
    if (mWide.size() < static_cast<size_t>(end - at)) mWide.resize(static_cast<size_t>(end - at));
    char16_t* wide = mWide.data();
    if (*at != '<') {
        bytes.mKind = XMLItemKind::Text;
        size_t length = 0;
        bool entities = false;
        const Scan scan = ScanText(at, end, wide, length, line_count, entities);
        if (scan != Scan::Done) return scan;
        if (entities) length = DecodeInPlace(wide, length);
        bytes.mText = std::u16string_view(wide, length);
        return Scan::Done;
    }
    if (end - at < 2) return Scan::More;
    if (at[1] == '/') {
        at += 2;
        bytes.mKind = XMLItemKind::EndTag;
        if (at == end) return Scan::More;
        if (!(mByteClass[*at] & kPlainTagNameByte)) return Scan::General;
        const Scan scan = name(kPlainTagNameByte, bytes.mName);
        if (scan != Scan::Done) return scan;
        skip_space();
        if (at == end) return Scan::More;
        if (*at != '>') return Scan::General;
        ++at;
        return Scan::Done;
    }
    if (at[1] == '!') {
        if (end - at < 5) return Scan::More;
        if (at[2] == '-' && at[3] == '-' && (mByteClass[at[4]] & kSpaceByte)) {
            bytes.mKind = XMLItemKind::Comment;
            return ScanComment(at, end, line_count);
        }
    }
    if (at[1] == '?' || !(mByteClass[at[1]] & kPlainAttrNameByte)) return Scan::General;
    ++at;
    bytes.mKind = XMLItemKind::StartTag;
    Scan scan = name(kPlainAttrNameByte, bytes.mName);
    if (scan != Scan::Done) return scan;
    size_t count = 0;
    for (;;) {
        if (*at == '>') {
            ++at;
            break;
        }
        if (*at == '/') {  // "<a/>", "<a x=\"1\"/>"
            scan = closing();
            if (scan != Scan::Done) return scan;
            break;
        }
        if (!(mByteClass[*at] & kSpaceByte)) return Scan::General;
        skip_space();
        if (at == end) return Scan::More;
        if (*at == '>') {
            ++at;
            break;
        }
        if (*at == '/') {  // "<a />", "<a x=\"1\" />"
            scan = closing();
            if (scan != Scan::Done) return scan;
            break;
        }
        if (!(mByteClass[*at] & kPlainAttrNameByte)) return Scan::General;
        if (count == bytes.mAttributes.size()) bytes.mAttributes.emplace_back();
        XMLByteItem::Attribute& attribute = bytes.mAttributes[count];
        scan = name(kPlainAttrNameByte, attribute.mName);
        if (scan != Scan::Done) return scan;
        if (*at != '=') return Scan::General;
        if (end - at < 2) return Scan::More;
        if (at[1] != '"') return Scan::General;
        at += 2;
        attribute.mAsBytes = false;
        if (bytes.mValuesAsBytes) {
            bool ampersands = false;
            bool high = false;
            int line_feeds = 0;
            const uint8_t* const quote = FindValueEnd(at, end, ampersands, high, line_feeds);
            if (!quote) return Scan::More;
            if (!ampersands && (!high || mReader == Reader::Bytes)) {
                attribute.mBytes = std::string_view(reinterpret_cast<const char*>(at), static_cast<size_t>(quote - at));
                attribute.mValue = std::u16string_view();
                attribute.mAsBytes = true;
                line_count += line_feeds;
                at = quote + 1;
                ++count;
                if (at == end) return Scan::More;
                continue;
            }
        }
        bool value_entities = false;
        size_t length = 0;
        scan = ScanQuoted(at, end, wide, length, line_count, value_entities);
        if (scan != Scan::Done) return scan;
        ++at;  // the closing quote
        if (value_entities) length = DecodeInPlace(wide, length);
        attribute.mValue = std::u16string_view(wide, length);
        wide += length;
        ++count;
        if (at == end) return Scan::More;
    }
    bytes.mAttributeCount = count;
    return Scan::Done;
}

XMLParser::Quick XMLParser::ReadByteItemQuickly(XMLByteItem& bytes) {
    if (!SkipSpaceBetweenItems()) return Quick::General;
    for (;;) {
        const uint8_t* p = mBytes.data() + mBytePos;
        int lines = 0;
        const Scan scan = ScanByteItem(bytes, p, mBytes.data() + mByteEnd, lines);
        if (scan == Scan::Done) {
            mBytePos = static_cast<size_t>(p - mBytes.data());
            mLineNumber += lines;
            break;
        }
        bytes.mKind = XMLItemKind::None;
        bytes.mClosed = false;
        // As ReadItemQuickly: what does not fit the buffer goes to the other readers.
        if (scan == Scan::General || mFileDone || (mBytePos == 0 && mByteEnd == mBytes.size())) return Quick::General;
        if (!Fill()) return Quick::General;
    }
    switch (bytes.mKind) {
    case XMLItemKind::Comment: return Quick::Comment;
    case XMLItemKind::StartTag:
        if (mSection.Depth() >= kMaxDepth) {
            Fail(u"Elements Nested Too Deeply");
            return Quick::Failed;
        }
        OpenElement(bytes.mName);
        // What reading the end tag that a closed tag stands for does (it always matches).
        if (bytes.mClosed) PopLevel();
        break;
    case XMLItemKind::EndTag:
        if (!CloseElement(bytes.mName)) return Quick::Failed;
        break;
    default: break;
    }
    return Quick::Item;
}

bool XMLParser::ReadByteItem(XMLByteItem& bytes, XMLItem& item) {
    for (;;) {
        bytes.mKind = XMLItemKind::None;
        bytes.mClosed = false;
        bytes.mAttributeCount = 0;
        if (!mQuickReading || !mPending.empty() || !mFile || mReader == Reader::Utf16 ||
            (mReader == Reader::Utf8 && mAtStart)) {
            break;
        }
        const Quick quick = ReadByteItemQuickly(bytes);
        if (quick == Quick::Item) return true;
        if (quick == Quick::Failed) return false;
        if (quick == Quick::General) break;
    }
    bytes.mKind = XMLItemKind::None;
    bytes.mClosed = false;
    bytes.mAttributeCount = 0;
    return ReadItem(item);
}

bool XMLParser::ReadItem(XMLItem& item) {
    for (;;) {
        ResetItem(item);
        if (mQuickReading && mPending.empty() && mFile && mReader != Reader::Utf16 &&
            !(mReader == Reader::Utf8 && mAtStart)) {
            const Quick quick = ReadItemQuickly(item);
            if (quick == Quick::Item) return true;
            if (quick == Quick::Failed) return false;
            if (quick == Quick::Comment) continue;
        }
        bool has_space = false;
        bool in_quote = false;
        bool got_end_quote = false;
        bool doing_attribute = false;
        bool in_attribute_value = false;
        // The value's final "/" came from outside quotes (so it may close the element).
        bool bare_slash_last = false;
        std::u16string& attribute_name = mAttributeName;
        std::u16string& attribute_value = mAttributeValue;
        attribute_name.clear();
        attribute_value.clear();
        bool finished = false;

        // A later attribute begins: the one read so far is complete.
        auto store_pending = [&]() {
            StorePendingAttribute(item, attribute_name, attribute_value);
            bare_slash_last = false;
        };

        auto process = [&](char16_t c) {
            if (item.mKind == XMLItemKind::None) item.mKind = XMLItemKind::Text;
            if (item.mKind == XMLItemKind::StartTag) {
                if (has_space) {
                    if (!doing_attribute) {
                        doing_attribute = true;
                        in_attribute_value = false;
                    } else if ((!in_attribute_value && c != u'=') ||
                               (in_attribute_value && (!attribute_value.empty() || got_end_quote))) {
                        store_pending();
                        in_attribute_value = false;
                    }
                }
                has_space = false;
                if (!doing_attribute) {
                    item.mValue.push_back(c);
                } else if (c == u'=' && !in_quote) {
                    in_attribute_value = true;
                    got_end_quote = false;
                } else if (in_attribute_value) {
                    attribute_value.push_back(c);
                    bare_slash_last = c == u'/' && !in_quote;
                } else {
                    attribute_name.push_back(c);
                }
            } else {
                if (has_space) {
                    item.mValue.push_back(u' ');
                    has_space = false;
                }
                item.mValue.push_back(c);
            }
        };

        while (!finished) {
            char16_t c;
            if (!NextChar(item, c)) return false;

            if (item.mKind == XMLItemKind::Comment) {
                item.mInstruction.push_back(c);
                if (c == u'>' && EndsWith(item.mInstruction, u"-->", 3)) {
                    item.mInstruction.resize(item.mInstruction.size() - 3);
                    finished = true;
                }
                continue;
            }
            if (item.mKind == XMLItemKind::Instruction) {
                std::u16string& target = (item.mInstruction.empty() && !IsSpace(c)) ? item.mValue : item.mInstruction;
                target.push_back(c);
                if (c == u'>' && EndsWith(target, u"?>", 2)) {
                    target.resize(target.size() - 2);
                    finished = true;
                }
                continue;
            }
            if (c == u'"') {
                in_quote = !in_quote;
                if (!in_quote) got_end_quote = true;
                if (item.mKind == XMLItemKind::None || item.mKind == XMLItemKind::Text) process(c);
                continue;
            }
            if (in_quote) {
                process(c);
                continue;
            }
            if (c == u'<') {
                if (item.mKind == XMLItemKind::Text) {
                    mPending.push_back(u'<');
                    finished = true;
                } else if (item.mKind == XMLItemKind::None) {
                    item.mKind = XMLItemKind::StartTag;
                } else {
                    Fail(u"Unexpected '<'");
                    return false;
                }
            } else if (c == u'>') {
                if (item.mKind == XMLItemKind::StartTag) {
                    // Whether the tag closes itself: "<a/>", "<a />", or the attribute still
                    // pending here (the tag's last) has a value ending in a "/" typed outside
                    // quotes ("<a x=\"1\"/>"; a quoted value such as path="data/" keeps its
                    // slash). Attributes stored earlier, when a later one began, never close it.
                    bool insert_end = false;
                    if (attribute_name == u"/") {
                        insert_end = true;
                    } else if (!attribute_name.empty()) {
                        const auto last = StorePendingAttribute(item, attribute_name, attribute_value);
                        if (bare_slash_last && !last->second.empty() && last->second.back() == u'/') {
                            const std::u16string trimmed = last->second.substr(0, last->second.size() - 1);
                            StoreAttribute(item, last->first, trimmed);  // decoded once already
                            insert_end = true;
                        }
                    } else if (!item.mValue.empty() && item.mValue.back() == u'/') {
                        item.mValue.pop_back();
                        insert_end = true;
                    }
                    if (!FinishStartTag(item, insert_end)) return false;
                    finished = true;
                } else if (item.mKind == XMLItemKind::EndTag) {
                    if (!CloseElement(item.mValue)) return false;
                    finished = true;
                } else {
                    Fail(u"Unexpected '>'");
                    return false;
                }
            } else if (c == u'/' && item.mKind == XMLItemKind::StartTag && item.mValue.empty()) {
                item.mKind = XMLItemKind::EndTag;
            } else if (c == u'?' && item.mKind == XMLItemKind::StartTag && item.mValue.empty()) {
                item.mKind = XMLItemKind::Instruction;
            } else if (IsSpace(c)) {
                if (!item.mValue.empty()) has_space = true;
                if (item.mKind == XMLItemKind::StartTag && item.mValue == u"!--") item.mKind = XMLItemKind::Comment;
            } else if (c > 0x20) {
                process(c);
            } else {
                Fail(u"Illegal Character");
                return false;
            }
        }

        // Every way out of the loop above has stored or dropped the pending attribute.
        DecodeInPlace(item.mValue);
        if (item.mKind != XMLItemKind::Comment) return true;
    }
}

}  // namespace Brio

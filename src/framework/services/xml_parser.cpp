// Pull parser for the XML subset the game's documents are written in.
#include "framework/services/xml_parser.h"

#include "framework/services/pak_interface.h"

#include <cwctype>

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

// Puts an attribute into the item; the order list names it again even when it existed.
XMLItem::AttributeMap::iterator StoreAttribute(XMLItem& item, const std::u16string& name, const std::u16string& value) {
    auto found = item.mAttributes.find(name);
    if (found == item.mAttributes.end()) found = item.mAttributes.emplace(name, value).first;
    else found->second = value;
    if (name != u"/") item.mAttributeOrder.push_back(found);
    return found;
}

void ResetItem(XMLItem& item, const XMLSection& section) {
    item.mKind = XMLItemKind::None;
    item.mSection = section;
    item.mValue.clear();
    item.mInstruction.clear();
    item.mAttributeOrder.clear();
    item.mAttributes.clear();
}

}  // namespace

std::u16string DecodeXMLEntities(const std::u16string& text) {
    const size_t first = text.find(u'&');
    if (first == std::u16string::npos) return text;
    std::u16string out(text, 0, first);
    out.reserve(text.size());
    size_t i = first;
    while (i < text.size()) {
        const char16_t c = text[i];
        if (c != u'&') {
            out.push_back(c);
            ++i;
            continue;
        }
        const size_t end = text.find(u';', i);
        if (end == std::u16string::npos) {
            out.push_back(u'&');
            ++i;
            continue;
        }
        const std::u16string name = text.substr(i + 1, end - i - 1);
        char16_t replacement = u'&';
        if (name == u"lt") replacement = u'<';
        else if (name == u"amp") replacement = u'&';
        else if (name == u"gt") replacement = u'>';
        else if (name == u"quot") replacement = u'"';
        else if (name == u"apos") replacement = u'\'';
        else if (name == u"nbsp") replacement = u' ';
        else if (name == u"cr") replacement = u'\n';
        out.push_back(replacement);
        i = end + 1;
    }
    return out;
}

namespace {

// Decodes only when there is something to decode, so plain values are not copied.
void DecodeInPlace(std::u16string& text) {
    if (text.find(u'&') != std::u16string::npos) text = DecodeXMLEntities(text);
}

// The one way an attribute read from a tag is stored: name and value decoded, then both
// emptied for the next attribute. Answers the stored entry.
XMLItem::AttributeMap::iterator StorePendingAttribute(XMLItem& item, std::u16string& name, std::u16string& value) {
    DecodeInPlace(name);
    DecodeInPlace(value);
    const auto stored = StoreAttribute(item, name, value);
    name.clear();
    value.clear();
    return stored;
}

}  // namespace

XMLParser::XMLParser() = default;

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

void XMLParser::OpenElement(const std::u16string& name) {
    const size_t around = mSection.mTop ? mSection.mTop->length : 0;
    auto level = std::make_shared<XMLSection::Level>();
    level->parent = mSection.mTop;
    level->name = name;
    level->length = around + (around ? 1 : 0) + name.size();
    level->depth = mSection.Depth() + 1;
    mSection.mTop = std::move(level);
}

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
        mSection.mTop = top.parent;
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

bool XMLParser::ReadItem(XMLItem& item) {
    for (;;) {
        ResetItem(item, mSection);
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
                    if (mSection.Depth() >= kMaxDepth) {
                        Fail(u"Elements Nested Too Deeply");
                        return false;
                    }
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
                            StoreAttribute(item, last->first, DecodeXMLEntities(trimmed));
                            insert_end = true;
                        }
                    } else if (!item.mValue.empty() && item.mValue.back() == u'/') {
                        item.mValue.pop_back();
                        insert_end = true;
                    }
                    if (insert_end) {
                        // Read next, in order: "</" name ">".
                        mPending.push_back(u'>');
                        for (auto it = item.mValue.rbegin(); it != item.mValue.rend(); ++it) mPending.push_back(*it);
                        mPending.push_back(u'/');
                        mPending.push_back(u'<');
                    }
                    OpenElement(item.mValue);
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

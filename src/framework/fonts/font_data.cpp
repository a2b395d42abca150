// Font descriptors: the shared font data, its layers and glyph records, and the command reader.
#include "framework/fonts/font_data.h"

#include <algorithm>
#include <cstdio>

#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/services/path_utils.h"
#include "framework/services/text_utils.h"
#include "platform/text/conversion.h"

namespace Brio {

namespace {

// Reads font descriptors command by command into layers of per-character glyph records, and
// answers lookups on them, with windows-1251 as the bridge between Unicode characters and
// byte-coded records. Load runs the script and ExecuteCommand carries out one command at a time,
// so a layer has to be created before a LAYER command names it, and needs its image before its
// image map. The layers live in mFontLayerList, while mFontLayerMap points into that list by
// upper-case name. Failures go through ReportError, whose mReported flag keeps one fault from
// being shown twice.
struct CodePage1251 {
    char16_t unicode[256];
    // Unicode -> byte + 1 for the characters U+0080 and up that the code page holds.
    std::map<char16_t, uint8_t> bytes;

    // Fills both directions in one pass. Bytes below 0x80 stand for themselves; the rest go
    // through the converter one at a time, e.g. 0xC0 gives U+0410.
    CodePage1251() {
        for (int b = 0; b < 256; ++b) {
            const char in = char(b);
            char16_t out = char16_t(b);
            if (b >= 0x80) platform::text::multi_byte_to_wide(platform::text::windows_1251, &in, 1, &out, 1);
            unicode[b] = out;
            // Smaller characters stay out of the map because Byte1251Of answers them without a
            // lookup.
            if (out >= 0x80) bytes[out] = uint8_t(b);
        }
    }
};

const CodePage1251& Table1251() {
    // Built on the first call and constant afterwards, so references into it stay valid.
    static const CodePage1251 table;
    return table;
}

ImageHost& DefaultHost() {
    // Made only when first needed and never deleted, so it can still show an error while other
    // statics are being destroyed.
    static ImageHost* host = new ImageHost;
    return *host;
}

// The cast is unchecked: the caller must know that the element is not null and not a list, which
// is what IsValue tests.
const std::u16string& Text(const DataElement* element) {
    return static_cast<const SingleDataElementW*>(element)->mValue;
}

}  // namespace

char16_t UnicodeOf1251(uint8_t byte) { return Table1251().unicode[byte]; }

// Returns a wider type than a byte so that -1 can mean "not in the code page" without clashing
// with byte 0xFF.
int32_t Byte1251Of(char16_t c) {
    if (c < 0x80) return c;
    const auto& bytes = Table1251().bytes;
    const auto found = bytes.find(c);
    return found == bytes.end() ? -1 : found->second;
}

// ----- FontLayer

FontLayer::FontLayer(FontData* fontData) : mFontData(fontData) {}

// The members are listed by hand because the page array of unique_ptr rules out a default copy. A
// new field has to be added here too, or CREATELAYERFROM would give it its default value.
FontLayer::FontLayer(const FontLayer& other)
    : mFontData(other.mFontData),
      mRequiredTags(other.mRequiredTags),
      mExcludedTags(other.mExcludedTags),
      mColorMult(other.mColorMult),
      mColorAdd(other.mColorAdd),
      mImage(other.mImage),
      mDrawMode(other.mDrawMode),
      mOffset(other.mOffset),
      mSpacing(other.mSpacing),
      mMinPointSize(other.mMinPointSize),
      mMaxPointSize(other.mMaxPointSize),
      mPointSize(other.mPointSize),
      mAscent(other.mAscent),
      mAscentPadding(other.mAscentPadding),
      mHeight(other.mHeight),
      mDefaultHeight(other.mDefaultHeight),
      mLineSpacingOffset(other.mLineSpacingOffset),
      mBaseOrder(other.mBaseOrder) {
    // Each existing page is cloned, kerning tables included, so later commands on the copy leave
    // the source layer alone. Missing pages stay missing, which keeps Resolve giving the same
    // answers for both.
    for (int page = 0; page < kPageCount; ++page) {
        if (!other.mCharDataPages[page]) continue;
        mCharDataPages[page].reset(new CharData[256]);
        std::copy(other.mCharDataPages[page].get(), other.mCharDataPages[page].get() + 256, mCharDataPages[page].get());
    }
}

FontLayer::~FontLayer() = default;

// The high byte picks the page and the low byte the record: U+0410 is record 16 of page 4.
// Creating a page changes what Resolve returns for all 256 of its characters, so use this for
// filling a layer and Resolve with Record for reading it.
CharData* FontLayer::GetCharData(char16_t c) {
    auto& page = mCharDataPages[c >> 8];
    if (!page) page.reset(new CharData[256]);
    return &page[c & 255];
}

// With only page 0 present, U+0410 resolves to 0xC0, its windows-1251 byte, while U+4E2D, which
// that code page lacks, resolves to its low byte 0x2D. A result other than -1 lies on a page that
// exists, as Record needs, since Record does not check.
int32_t FontLayer::Resolve(char16_t c) const {
    if (mCharDataPages[c >> 8]) return c;
    if (!mCharDataPages[0]) return -1;
    const int32_t byte = Byte1251Of(c);
    return byte >= 0 ? byte : (c & 255);
}

// Tries the character as given, then its counterpart in the other code page: U+0410 is retried as
// 0xC0, and 0xC0 as U+0410. No match means no kerning.
int32_t FontLayer::Kerning(const CharData* record, char16_t next) {
    const auto& table = record->mKerningOffsets;
    if (table.empty()) return 0;
    auto found = table.find(next);
    if (found != table.end()) return found->second;
    // The descriptor may spell the character in the other code page.
    char16_t other = next;
    if (next >= 0x100) {
        const int32_t byte = Byte1251Of(next);
        if (byte < 0) return 0;
        other = char16_t(byte);
    } else if (next >= 0x80) {
        other = UnicodeOf1251(uint8_t(next));
    }
    // Below 0x80 both spellings are the same, so this lookup just misses again and gives 0.
    found = table.find(other);
    return found == table.end() ? 0 : found->second;
}

// ----- FontData

FontData::FontData() {
    // Starts as the identity map; SETCHARMAP then overrides single entries.
    for (int i = 0; i < 256; ++i) mCharMap[i] = uint8_t(i);
}

FontData::~FontData() {
    mDefineMap.clear();
    // The map holds bare pointers into the layer list, so it is emptied before the list.
    mFontLayerMap.clear();
    mFontLayerList.clear();
    // The images go last because the layers cleared above share them.
    mImageMap.clear();
}

// The header and source path are set before the script runs, since commands use them while it is
// read: ReportError prints the header and SetImage starts from the descriptor's directory.
bool FontData::Load(ImageHost* app, const std::string& path) {
    if (mInitialized) return false;
    mApp = app;
    mCurrentLine.clear();
    mErrorHeader = "Font Descriptor Error in " + path + "\r\n";
    mSourceFile = path;
    mInitialized = LoadScript(path);
    // With mError still empty nothing has been reported yet, so the failure gets a general message
    // here; otherwise the user would see a second one.
    if (!mInitialized && mError.empty()) ReportError(u"Failed to Open the Descriptor");
    return true;
}

bool FontData::ReportError(const std::u16string& message) {
    DescParserW::ReportError(message);
    // Set before the application test, so callers learn of the report even when there is nowhere
    // to show it.
    mReported = true;
    if (!mApp) return false;
    std::string text = mErrorHeader;
    std::string narrow = WideToNarrow(message);
    if (narrow.size() > 255) narrow.resize(255);
    text += narrow;
    if (!mCurrentLine.empty()) {
        char number[32];
        std::snprintf(number, sizeof number, "%d:\r\n\r\n", mCurrentLineNum);
        text += " on Line ";
        text += number;
        std::string line = WideToNarrow(mCurrentLine);
        if (line.size() > 255) line.resize(255);
        text += line;
    }
    mApp->ShowFatalErrorNarrow(text);
    return false;
}

// Unlike ReportError, this always finds a host to show the message: the font's own application,
// then the process host, then the default one. It leaves the parser's error and mReported
// untouched.
void FontData::ReportFileError(const std::string& message) {
    ImageHost* host = mApp ? mApp : ImageHost::GetProcessHost();
    (host ? *host : DefaultHost()).ShowFatalErrorNarrow(mErrorHeader + message);
}

bool FontData::GetLayerInfo(const DataElement* element, FontLayer*& layer) {
    layer = nullptr;
    if (!element || element->mIsList) return false;
    // Layer names are stored in upper case, so the lookup ignores case.
    const auto found = mFontLayerMap.find(ToUpperWide(Text(element)));
    if (found == mFontLayerMap.end()) return ReportError(u"Undefined Layer");
    layer = found->second;
    return true;
}

// Turns the define into a plain string of characters: "(a, b,,c)" loses its outer brackets, single
// commas and spaces and becomes "ab,c". The result is kept until DefineCommand clears
// mNoColorReady; the returned reference is to the member, so its content changes on the next
// rebuild.
const std::u16string& FontData::NoColorChars() {
    if (mNoColorReady) return mNoColorChars;
    std::u16string text;
    if (const DataElement* define = Dereference(u"nocolorcharlist")) text = DataElementToString(define);
    const size_t open = text.find(u'(');
    if (open != std::u16string::npos) text.erase(open, 1);
    // Only the first "(" and the last ")" go, so brackets in between remain as characters of the
    // list: "((,a)" gives "(a".
    const size_t close = text.rfind(u')');
    if (close != std::u16string::npos) text.erase(close, 1);
    std::u16string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u',') {
            // A pair of commas stands for one literal comma.
            if (i + 1 < text.size() && text[i + 1] == u',') {
                out.push_back(u',');
                // Steps over the second comma of the pair, which would otherwise be looked at
                // again as a separator.
                ++i;
            }
            continue;
        }
        if (c != u' ') out.push_back(c);
    }
    mNoColorChars = out;
    mNoColorReady = true;
    return mNoColorChars;
}

namespace {

bool IsValue(const DataElement* element) { return element && !element->mIsList; }

// Writes out only on success, so a caller may pass a field directly and keep its old value when
// the text is not a number.
bool ToInteger(const DataElement* element, int32_t& out) {
    int value = 0;
    if (!IsValue(element) || !TextToInt(Text(element), value)) return false;
    out = value;
    return true;
}

}  // namespace

// Picks the command by upper-case name. The first item is read without a check, so the list must
// start with a single value. The counts include the command name: 3 means two arguments.
bool FontData::ExecuteCommand(ListDataElement& parameters) {
    auto& items = parameters.mElements;
    const std::u16string name = ToUpperWide(Text(items[0].get()));
    const size_t count = items.size();
    const auto wrongCount = [this]() { return ReportError(u"Invalid Number of Parameters"); };
    const auto wrongType = [this]() { return ReportError(u"Invalid Paramater Type"); };

    if (name == u"DEFINE") {
        if (count != 3) return wrongCount();
        return DefineCommand(parameters);
    }
    if (name == u"CREATEHORZSPANRECTLIST") {
        if (count != 4) return wrongCount();
        return SpanCommand(parameters);
    }
    if (name == u"SETDEFAULTPOINTSIZE") {
        if (count != 2) return wrongCount();
        if (!ToInteger(items[1].get(), mDefaultPointSize)) return wrongType();
        return true;
    }
    if (name == u"SETCHARMAP") {
        if (count != 3) return wrongCount();
        std::vector<std::u16string> from;
        std::vector<std::u16string> to;
        // The list helpers may report an error themselves. Clearing the flag first lets the
        // failure branch tell that case from a silent failure, which still needs a message.
        mReported = false;
        if (!ToStringList(items[1].get(), from) || !ToStringList(items[2].get(), to)) {
            return mReported ? false : wrongType();
        }
        if (from.size() != to.size()) return ReportError(u"List Size Mismatch");
        for (size_t i = 0; i < from.size(); ++i) {
            // Both lists are checked in full before the map is touched, so a bad entry changes
            // nothing.
            if (from[i].size() != 1 || to[i].size() != 1) return wrongType();
        }
        // Indexes with the low byte, as the map has 256 entries: mapping "a" to "A" sets entry
        // 0x61 to 0x41.
        for (size_t i = 0; i < from.size(); ++i) mCharMap[from[i][0] & 0xFF] = uint8_t(to[i][0] & 0xFF);
        return true;
    }
    if (name == u"CREATELAYER" || name == u"CREATELAYERFROM") {
        const bool copy = name == u"CREATELAYERFROM";
        if (count != (copy ? 3u : 2u)) return wrongCount();
        if (!IsValue(items[1].get())) return wrongType();
        FontLayer* source = nullptr;
        if (copy) {
            if (!IsValue(items[2].get())) return wrongType();
            if (!GetLayerInfo(items[2].get(), source)) return false;
        }
        // A std::list never moves its elements, so source and the pointers in mFontLayerMap stay
        // valid as layers are added. A vector would break them.
        if (copy) mFontLayerList.emplace_back(*source);
        else mFontLayerList.emplace_back(this);
        const std::u16string key = ToUpperWide(Text(items[1].get()));
        if (mFontLayerMap.count(key)) {
            // The new layer stays in the list without a name.
            ReportError(u"Layer Already Exists");
            // True, unlike the other failures here, so the command itself does not ask the reader
            // to stop.
            return true;
        }
        mFontLayerMap[key] = &mFontLayerList.back();
        return true;
    }
    // Only the prefix is tested here; LayerCommand rejects the names it does not know.
    if (name.compare(0, 5, u"LAYER") == 0) return LayerCommand(name, parameters);
    return ReportError(u"Unknown Command");
}

// Stores the value under an upper-case name in one of three ways: a list is evaluated, a word that
// names a define takes a copy of that define, and anything else is copied as it stands. Redefining
// the source later does not alter the stored copy.
bool FontData::DefineCommand(ListDataElement& parameters) {
    auto& items = parameters.mElements;
    const DataElement* nameElement = items[1].get();
    if (!IsValue(nameElement) || IsLiteral(Text(nameElement))) return ReportError(u"Invalid Paramater Type");
    const std::u16string key = ToUpperWide(Text(nameElement));
    // The old value goes before the new one is evaluated, so when EvaluateList fails the name is
    // left undefined.
    mDefineMap.erase(key);
    std::unique_ptr<DataElement> value;
    const DataElement* source = items[2].get();
    if (source->mIsList) {
        auto list = std::make_unique<ListDataElement>();
        if (!EvaluateList(static_cast<const ListDataElement&>(*source), *list)) return false;
        value = std::move(list);
    } else if (const DataElement* define = Dereference(Text(source))) {
        value.reset(define->Duplicate());
    } else {
        value.reset(source->Duplicate());
    }
    mDefineMap[key] = std::move(value);
    // The define may be the no-colour list, so the cached string is worked out again on next use.
    mNoColorReady = false;
    return true;
}

// Cuts a row into side-by-side rectangles and stores them as a define. A rectangle (10, 0, 99, 20)
// with widths (5, 7) gives (10, 0, 5, 20) and (15, 0, 7, 20); the third number of the rectangle is
// not used.
bool FontData::SpanCommand(ListDataElement& parameters) {
    auto& items = parameters.mElements;
    if (!IsValue(items[1].get())) return ReportError(u"Invalid Paramater Type");
    std::vector<int32_t> rect;
    std::vector<int32_t> widths;
    mReported = false;
    if (!ToIntList(items[2].get(), rect) || rect.size() != 4 || !ToIntList(items[3].get(), widths)) {
        return mReported ? false : ReportError(u"Invalid Paramater Type");
    }
    auto list = std::make_unique<ListDataElement>();
    int32_t x = rect[0];
    for (const int32_t width : widths) {
        auto entry = std::make_unique<ListDataElement>();
        for (const int32_t v : {x, rect[1], width, rect[3]}) {
            // The numbers are stored as text because a single element holds its value as a string.
            entry->mElements.push_back(std::make_unique<SingleDataElementW>(FormatWideString(u"%d", v)));
        }
        list->mElements.push_back(std::move(entry));
        x += width;
    }
    mDefineMap[ToUpperWide(Text(items[1].get()))] = std::move(list);
    return true;
}

// Checks the name, the count and the layer in that order, then applies the setting. An unknown
// name is thus reported as such, whatever its number of arguments.
bool FontData::LayerCommand(const std::u16string& name, ListDataElement& parameters) {
    auto& items = parameters.mElements;
    const size_t count = items.size();
    const bool perCharacter = name == u"LAYERSETCHARWIDTHS" || name == u"LAYERSETIMAGEMAP" ||
                              name == u"LAYERSETCHAROFFSETS" || name == u"LAYERSETKERNINGPAIRS" ||
                              name == u"LAYERSETCHARORDERS";
    static const std::u16string kSimple[] = {
        u"LAYERREQUIRETAGS", u"LAYEREXCLUDETAGS",      u"LAYERSETPOINTSIZE",         u"LAYERSETDEFAULTHEIGHT",
        u"LAYERSETIMAGE",    u"LAYERSETDRAWMODE",      u"LAYERSETCOLORMULT",         u"LAYERSETCOLORADD",
        u"LAYERSETASCENT",   u"LAYERSETASCENTPADDING", u"LAYERSETLINESPACINGOFFSET", u"LAYERSETOFFSET",
        u"LAYERSETSPACING",  u"LAYERSETBASEORDER",
    };
    // Counts the command and layer names too, so 4 leaves two values and 3 leaves one.
    size_t expected = 0;
    if (perCharacter || name == u"LAYERPOINTRANGE") expected = 4;
    else if (std::find(std::begin(kSimple), std::end(kSimple), name) != std::end(kSimple)) expected = 3;
    else return ReportError(u"Unknown Command");
    if (count != expected) return ReportError(u"Invalid Number of Parameters");
    if (!IsValue(items[1].get())) return ReportError(u"Invalid Paramater Type");
    FontLayer* layer = nullptr;
    if (!GetLayerInfo(items[1].get(), layer)) return false;
    if (perCharacter) return PerCharacter(name, layer, items[2].get(), items[3].get());

    const DataElement* value = items[2].get();
    const auto wrongType = [this]() { return ReportError(u"Invalid Paramater Type"); };
    mReported = false;
    const auto failed = [&]() { return mReported ? false : wrongType(); };

    if (name == u"LAYERREQUIRETAGS" || name == u"LAYEREXCLUDETAGS") {
        std::vector<std::u16string> tags;
        if (!ToStringList(value, tags)) return failed();
        auto& target = name == u"LAYERREQUIRETAGS" ? layer->mRequiredTags : layer->mExcludedTags;
        // Tags are added to those already there, so repeating the command extends the list, and a
        // layer made by CREATELAYERFROM starts with its source's tags.
        for (const auto& tag : tags) target.push_back(ToUpperWide(tag));
        return true;
    }
    if (name == u"LAYERPOINTRANGE") {
        int32_t low = 0;
        int32_t high = 0;
        // Both ends are read into locals first, so a bad second number leaves the old range whole.
        if (!ToInteger(value, low) || !ToInteger(items[3].get(), high)) return wrongType();
        layer->mMinPointSize = low;
        layer->mMaxPointSize = high;
        return true;
    }
    if (name == u"LAYERSETIMAGE") return SetImage(layer, value);
    if (name == u"LAYERSETCOLORMULT" || name == u"LAYERSETCOLORADD") {
        std::vector<double> numbers;
        if (!ToNumberList(value, numbers)) return failed();
        if (numbers.size() != 4) return wrongType();
        // Four fractions scaled to 0 to 255 and cut, not rounded: 1 gives 255 and 0.5 gives 127.
        Color color(int32_t(numbers[0] * 255), int32_t(numbers[1] * 255), int32_t(numbers[2] * 255),
                    int32_t(numbers[3] * 255));
        (name == u"LAYERSETCOLORMULT" ? layer->mColorMult : layer->mColorAdd) = color;
        return true;
    }
    if (name == u"LAYERSETOFFSET") {
        std::vector<int32_t> offset;
        if (!ToIntList(value, offset)) return failed();
        if (offset.size() != 2) return wrongType();
        layer->mOffset = Point(offset[0], offset[1]);
        return true;
    }
    // The commands that are left each take one integer.
    int32_t number = 0;
    if (!ToInteger(value, number)) return wrongType();
    if (name == u"LAYERSETDRAWMODE") {
        // The default of -1 is refused, so a script that has set a mode cannot go back to the
        // context's own.
        if (number < 0 || number > 1) return wrongType();
        layer->mDrawMode = number;
    } else if (name == u"LAYERSETPOINTSIZE") {
        layer->mPointSize = number;
    } else if (name == u"LAYERSETDEFAULTHEIGHT") {
        layer->mDefaultHeight = number;
    } else if (name == u"LAYERSETASCENT") {
        layer->mAscent = number;
    } else if (name == u"LAYERSETASCENTPADDING") {
        layer->mAscentPadding = number;
    } else if (name == u"LAYERSETLINESPACINGOFFSET") {
        layer->mLineSpacingOffset = number;
    } else if (name == u"LAYERSETSPACING") {
        layer->mSpacing = number;
    } else {
        // Only LAYERSETBASEORDER can get here, because names outside kSimple were refused above. A
        // name added there needs its own branch, or it would set the base order.
        layer->mBaseOrder = number;
    }
    return true;
}

// Resolves the file against the descriptor's directory and uses the full path as the cache key, so
// layers naming one file share one image and the host is asked once.
bool FontData::SetImage(FontLayer* layer, const DataElement* element) {
    std::u16string file;
    if (!ToString(element, file)) return ReportError(u"Invalid Paramater Type");
    const std::string path = PathFrom(WideToNarrow(file), DirectoryOf(mSourceFile, false));
    const auto cached = mImageMap.find(path);
    if (cached != mImageMap.end()) {
        layer->mImage = SharedImageRef(cached->second);
        return true;
    }
    ImageHost* host = mApp ? mApp : ImageHost::GetProcessHost();
    bool newlyLoaded = false;
    SharedImageRef ref = (host ? *host : DefaultHost()).GetSharedImage(path, std::string(), &newlyLoaded);
    Image* image = ref.GetImage();
    if (!image) return ReportError(u"Failed to Load Image");
    // Only a fresh load is palletized; an image the host already held may be in use elsewhere and
    // is left as it is.
    if (newlyLoaded) {
        if (auto* memory = dynamic_cast<MemoryImage*>(image)) memory->Palletize();
    }
    // The layer shares the image; the cache keeps the reference as it came (owning, for a bare one).
    layer->mImage = SharedImageRef(ref);
    // The move comes after the layer has taken its own reference, since ref is given up here.
    mImageMap.emplace(path, std::move(ref));
    return true;
}

// Matches a list of characters with a list of values by position. Image maps take four numbers per
// character, offsets two, and the other commands one. Kerning keeps only the low 8 bits, read as
// signed: 255 becomes -1 and 200 becomes -56, so offsets must lie between -128 and 127.
bool FontData::PerCharacter(const std::u16string& name, FontLayer* layer, const DataElement* charsElement,
                            const DataElement* valuesElement) {
    const bool imageMap = name == u"LAYERSETIMAGEMAP";
    const bool offsets = name == u"LAYERSETCHAROFFSETS";
    const bool kerning = name == u"LAYERSETKERNINGPAIRS";
    const auto wrongType = [this]() { return ReportError(u"Invalid Paramater Type"); };
    // The rectangles are checked against the image's size, so LAYERSETIMAGE has to come before
    // LAYERSETIMAGEMAP.
    if (imageMap && !layer->mImage.GetImage()) return ReportError(u"Layer image not set");

    mReported = false;
    std::vector<std::u16string> chars;
    if (!ToStringList(charsElement, chars)) return mReported ? false : wrongType();

    // Every item is checked before any is applied, so a bad item leaves the layer unchanged.
    std::vector<std::vector<int32_t>> values;
    if (imageMap || offsets) {
        ListDataElement lists;
        if (!ToList(valuesElement, lists)) return mReported ? false : wrongType();
        const size_t wanted = imageMap ? 4 : 2;
        for (const auto& item : lists.mElements) {
            std::vector<int32_t> numbers;
            if (!ToIntList(item.get(), numbers)) return mReported ? false : wrongType();
            values.push_back(numbers);
        }
        if (chars.size() != values.size()) return ReportError(u"List Size Mismatch");
        for (const auto& v : values) {
            if (v.size() != wanted) return wrongType();
        }
    } else {
        std::vector<int32_t> numbers;
        if (!ToIntList(valuesElement, numbers)) return mReported ? false : wrongType();
        // Each number becomes a one-item list, so the loop below can read all the commands' values
        // in the same way.
        for (const int32_t n : numbers) values.push_back({n});
        if (chars.size() != values.size()) return ReportError(u"List Size Mismatch");
    }
    for (const auto& text : chars) {
        // A kerning item is a pair such as "AV": the first character owns the record, the second
        // is the key in its table.
        if (text.size() != (kerning ? 2u : 1u)) return wrongType();
    }

    // May be null for the other commands; only the image map branch uses it, and that was checked
    // at the top.
    Image* image = layer->mImage.GetImage();
    for (size_t i = 0; i < chars.size(); ++i) {
        const std::vector<int32_t>& v = values[i];
        if (imageMap) {
            const Rect rect(v[0], v[1], v[2], v[3]);
            // The sums are made in 64 bits: an x of 2147483647 plus a width of 1 would overflow 32
            // bits and could pass the test. Empty rectangles are allowed.
            if (rect.mX < 0 || rect.mY < 0 || int64_t(rect.mX) + rect.mWidth > image->mWidth ||
                int64_t(rect.mY) + rect.mHeight > image->mHeight || rect.mWidth < 0 || rect.mHeight < 0) {
                return ReportError(u"Image rectangle out of bounds");
            }
            layer->GetCharData(chars[i][0])->mImageRect = rect;
        } else if (offsets) {
            layer->GetCharData(chars[i][0])->mOffset = Point(v[0], v[1]);
        } else if (kerning) {
            // The first character's page is made when missing, so no later pair is lost.
            layer->GetCharData(chars[i][0])->mKerningOffsets[chars[i][1]] = int8_t(uint8_t(v[0] & 0xFF));
        } else if (name == u"LAYERSETCHARWIDTHS") {
            layer->GetCharData(chars[i][0])->mWidth = v[0];
        } else {
            // What remains is LAYERSETCHARORDERS, the last name LayerCommand sends here.
            layer->GetCharData(chars[i][0])->mOrder = v[0];
        }
    }
    // The default height becomes the largest glyph height plus vertical offset over all the
    // layer's records, not just those set now: height 12 with offset 3 counts as 15. This replaces
    // an earlier LAYERSETDEFAULTHEIGHT, and offsets set afterwards do not count until the next
    // image map.
    if (imageMap) {
        int32_t tallest = 0;
        for (const auto& page : layer->mCharDataPages) {
            if (!page) continue;
            for (int i = 0; i < 256; ++i) tallest = std::max(tallest, page[i].mImageRect.mHeight + page[i].mOffset.mY);
        }
        layer->mDefaultHeight = tallest;
    }
    return true;
}

}  // namespace Brio

// Resource manifests and the loading, release and lookup of their images, sounds and fonts.
#include "framework/resources/resource_manager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "framework/fonts/font_data.h"
#include "framework/fonts/image_font.h"
#include "framework/fonts/sys_font.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/imagelib/image_lib.h"
#include "framework/services/xml_parser.h"
#include "framework/sound/sound_manager.h"
#include "quill/properties/value_text.h"

namespace Brio {

namespace {

// Records from every manager are declared under one lock, as the loading thread and the main
// thread may both read manifests.
std::mutex& DeclarationLock() {
    // A function-local static is built on first use, and the language makes that first use
    // thread-safe, so the lock exists before the first manifest is read on either thread.
    static std::mutex lock;
    return lock;
}

// Only the letters a to z are folded, so bytes of non-ASCII names must match exactly. Release and
// counting compare groups this way, while the group list, load count and loaded set are looked up
// with the name as passed.
bool SameGroup(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'a' && x <= 'z') x = char(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = char(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

// The pointer refers to text held inside item, so it must not be kept after item is changed or
// read into again. Null means the attribute is absent; an attribute present with no text gives a
// pointer to an empty string.
const std::u16string* Attribute(const XMLItem& item, const char16_t* name) {
    const auto found = item.mAttributes.find(name);
    return found == item.mAttributes.end() ? nullptr : &found->second;
}

bool HasAttribute(const XMLItem& item, const char16_t* name) { return Attribute(item, name) != nullptr; }

// An absent attribute and an empty one both give an empty string here, so callers that must tell
// them apart ask HasAttribute first.
std::string NarrowAttribute(const XMLItem& item, const char16_t* name) {
    const std::u16string* value = Attribute(item, name);
    return value ? WideToNarrow(*value) : std::string();
}

int32_t IntAttribute(const XMLItem& item, const char16_t* name, int32_t fallback) {
    const std::u16string* value = Attribute(item, name);
    return value ? quill::properties::text_to_int(WideToNarrow(*value)) : fallback;
}

// An absent attribute gives an empty list, but a present one gives at least one entry, as the text
// after the last comma is converted too: "5,10" gives two entries and "5," also gives two.
std::vector<int32_t> IntListAttribute(const XMLItem& item, const char16_t* name) {
    std::vector<int32_t> list;
    const std::u16string* value = Attribute(item, name);
    if (!value) return list;
    const std::string text = WideToNarrow(*value);
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        // For the last entry comma is npos, and npos - start is still a huge count, which substr
        // cuts down to the end of the text.
        list.push_back(quill::properties::text_to_int(text.substr(start, comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return list;
}

// The file name of the path without its extension; the separator is whichever of "/" and "\"
// comes last.
std::string BareFileName(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t backslash = path.rfind('\\');
    size_t sep = std::string::npos;
    if (backslash != std::string::npos && (slash == std::string::npos || backslash > slash)) {
        sep = backslash;
    } else {
        sep = slash;
    }
    const size_t start = sep == std::string::npos ? 0 : sep + 1;
    const size_t dot = path.rfind('.');
    // A dot counts as the start of an extension only when it comes after the separator. For
    // "img/ball.png" start is 4 and dot is 8, giving "ball"; for "a.b/logo" start is 4 and dot is
    // 1, so the whole of "logo" is kept.
    const size_t end = (dot != std::string::npos && dot >= start) ? dot : path.size();
    return path.substr(start, end - start);
}

std::string WithoutTrailingSeparator(std::string text) {
    if (!text.empty() && (text.back() == '/' || text.back() == '\\')) text.pop_back();
    return text;
}

// The alpha byte of every pixel of dst (width x height, rows of dstPitch words) becomes the low
// byte of the matching pixel of src.
void CopyAlpha(uint32_t* dst, int32_t dstPitch, const uint32_t* src, int32_t width, int32_t height) {
    for (int32_t y = 0; y < height; ++y) {
        uint32_t* row = dst + size_t(y) * size_t(dstPitch);
        const uint32_t* from = src + size_t(y) * size_t(width);
        // The three colour bytes are kept and only the low byte of the source survives the shift:
        // 0xFF102030 with a source of 0x00000080 becomes 0x80102030.
        for (int32_t x = 0; x < width; ++x) row[x] = (row[x] & 0x00FFFFFFu) | (from[x] << 24);
    }
}

}  // namespace

void ResourceManager::SoundRes::Release() {
    if (mSoundId >= 0 && mApp) {
        if (SoundManager* sounds = mApp->GetSoundManager()) sounds->ReleaseSound(mSoundId);
    }
    // Loaded() tests for -1, so this marks the sound for loading again, and a second Release does
    // nothing.
    mSoundId = -1;
}

// The qualified name states that this class's own Release runs, which is also all that virtual
// dispatch could reach from a destructor.
ResourceManager::FontRes::~FontRes() { FontRes::Release(); }

// The record owns both pointers. The font goes first because it may have been built over mImage.
// Both are nulled because Release can run twice, once by call and again from the destructor.
void ResourceManager::FontRes::Release() {
    delete mFont;
    mFont = nullptr;
    delete mImage;
    mImage = nullptr;
}

ResourceManager::ResourceManager(ImageHost* app) : mApp(app) {}

ResourceManager::~ResourceManager() {
    // The maps own the records, while the group lists hold bare pointers to the same objects.
    // Records are released before their map is cleared, so sounds hand their ids back while mApp
    // can still be asked for its sound manager.
    for (ResMap* map : {&mImageMap, &mSoundMap, &mFontMap}) {
        for (auto& entry : *map) entry.second->Release();
        map->clear();
    }
}

bool ResourceManager::Fail(const std::string& message) {
    if (mHasFailed) return false;
    mHasFailed = true;
    mError = message;
    if (mXMLParser) {
        if (mXMLParser->LineNumber() > 0) mError += " on Line " + std::to_string(mXMLParser->LineNumber());
        if (!mXMLParser->FileName().empty()) mError += " in File '" + mXMLParser->FileName() + "'";
    }
    return false;
}

bool ResourceManager::ReadManifest(const std::string& path) {
    mXMLParser = std::make_unique<XMLParser>();
    if (!mXMLParser->Open(path)) {
        // Fail reads the file name and line from the parser, so it must run before the parser is
        // reset. The same order is kept at the end of the function.
        Fail("Resource file not found: " + path);
        mXMLParser.reset();
        return false;
    }
    XMLItem item;
    bool started = false;
    // Items other than a start tag are passed over here; the first start tag decides whether this
    // is a manifest.
    while (!mXMLParser->HasFailed()) {
        if (!mXMLParser->ReadItem(item)) {
            // A clean end of the file carries no text of the parser's.
            const std::string text = WideToNarrow(mXMLParser->ErrorText());
            Fail(text.empty() ? "Expecting ResourceManifest tag" : text);
            break;
        }
        if (item.mKind == XMLItemKind::StartTag) {
            started = true;
            break;
        }
    }
    // After another first tag the sections that follow are still declared; the result is false.
    if (!started || item.mValue != u"ResourceManifest") Fail("Expecting ResourceManifest tag");
    ReadSections();
    // ReadItem returns false both at the end of the file and on a parse error, and ReadSections
    // does not tell them apart. This check reports the error, unless an earlier failure is already
    // recorded.
    if (mXMLParser->HasFailed()) Fail(WideToNarrow(mXMLParser->ErrorText()));
    mXMLParser.reset();
    // The flag is not cleared at the start of a read, so a failure left from before also makes the
    // result false.
    return !mHasFailed;
}

// Walks the sections at the top level of the manifest, handing the body of each to
// ReadGroupSection. End tags are passed over, as the one closing a section has already been
// consumed there. The first error ends the walk, but what was declared before it stays declared.
bool ResourceManager::ReadSections() {
    if (mXMLParser->HasFailed()) return false;
    XMLItem item;
    while (mXMLParser->ReadItem(item)) {
        if (item.mKind == XMLItemKind::StartTag) {
            if (item.mValue != u"Resources") {
                Fail("Invalid Section '" + WideToNarrow(item.mValue) + "'");
                break;
            }
            mCurResGroup = NarrowAttribute(item, u"id");
            if (mCurResGroup.empty()) {
                Fail("No id specified.");
                break;
            }
            // ReadCommonAttributes appends to this list through the pointer, so the list must stay
            // in place while the section is read. A second section with the same id adds to the
            // list the first one began.
            mCurResGroupList = &mResGroupMap[mCurResGroup];
            if (!ReadGroupSection()) break;
        } else if (item.mKind == XMLItemKind::Text) {
            Fail("Element Not Expected '" + WideToNarrow(item.mValue) + "'");
            break;
        }
    }
    return !mHasFailed;
}

bool ResourceManager::ReadGroupSection() {
    XMLItem item;
    while (mXMLParser->ReadItem(item)) {
        if (item.mKind == XMLItemKind::StartTag) {
            bool read = false;
            if (item.mValue == u"Image") {
                read = ReadImageElement(item);
            } else if (item.mValue == u"Sound") {
                read = ReadSoundElement(item);
            } else if (item.mValue == u"Font") {
                read = ReadFontElement(item);
            } else if (item.mValue == u"SetDefaults") {
                read = ReadDefaults(item);
            } else {
                return Fail("Invalid Section '" + WideToNarrow(item.mValue) + "'");
            }
            if (!read) return false;
            XMLItem end;
            // A resource element must be followed at once by its end tag, so text or a nested
            // element inside it is refused. A failed read sets no message here; ReadManifest takes
            // the parser's own afterwards.
            if (!mXMLParser->ReadItem(end)) return false;
            if (end.mKind != XMLItemKind::EndTag) return Fail("Unexpected element found.");
        } else if (item.mKind == XMLItemKind::Text) {
            return Fail("Element Not Expected '" + WideToNarrow(item.mValue) + "'");
        } else if (item.mKind == XMLItemKind::EndTag) {
            // The end tags of the resources were consumed above, so an end tag met here closes the
            // section itself.
            return true;
        }
    }
    return false;
}

// Fills the fields shared by the resource kinds and hands res to the map. On true the map owns res
// and the caller must let go of its unique_ptr; on false the caller still owns it and frees it.
// The lock covers only this step, not the attributes that the callers read afterwards.
bool ResourceManager::ReadCommonAttributes(const XMLItem& element, BaseRes* res, ResMap& map) {
    std::lock_guard<std::mutex> hold(DeclarationLock());
    const std::u16string* pathValue = Attribute(element, u"path");
    if (!pathValue || pathValue->empty()) return Fail("No path specified.");
    res->mXMLAttributes.clear();
    for (const auto& attribute : element.mAttributes) res->mXMLAttributes.emplace(attribute.first, attribute.second);
    res->mFromProgram = false;

    const std::string path = WideToNarrow(*pathValue);
    // A path beginning with "!" is a directive, not a file, so the default path is not put before
    // it. "!program" marks a resource that LoadNext and the on-demand lookups do not load
    // themselves.
    if (path[0] == '!') {
        res->mPath = path;
        res->mFromProgram = path == "!program";
    } else {
        res->mPath = mDefaultPath + path;
    }
    const std::u16string* idValue = Attribute(element, u"id");
    // The id prefix is applied to explicit and derived ids alike. With default path "images/" and
    // prefix "IMG_", path "ball.png" and no id give mPath "images/ball.png" and mId "IMG_ball".
    res->mId = mDefaultIdPrefix + (idValue ? WideToNarrow(*idValue) : BareFileName(res->mPath));
    res->mResGroup = mCurResGroup;

    // Placing a null first tests whether the id is free without giving up res. For a duplicate the
    // existing record is untouched and res is still the caller's to free.
    auto inserted = map.emplace(res->mId, nullptr);
    if (!inserted.second) return Fail("Resource already defined.");
    inserted.first->second.reset(res);
    if (mCurResGroupList) mCurResGroupList->push_back(res);
    return true;
}

bool ResourceManager::ReadSoundElement(const XMLItem& element) {
    auto res = std::make_unique<SoundRes>(mApp);
    if (!ReadCommonAttributes(element, res.get(), mSoundMap)) return false;
    SoundRes* sound = res.release();
    if (const std::u16string* volume = Attribute(element, u"volume")) {
        double value = 0;
        // Text that does not begin with a number leaves the record's initial volume as it was; the
        // pan below is treated alike.
        if (std::sscanf(WideToNarrow(*volume).c_str(), "%lf", &value) == 1) sound->mVolume = value;
    }
    if (const std::u16string* pan = Attribute(element, u"pan")) {
        int value = 0;
        if (std::sscanf(WideToNarrow(*pan).c_str(), "%d", &value) == 1) sound->mPanning = value;
    }
    return true;
}

bool ResourceManager::ReadImageElement(const XMLItem& element) {
    auto owned = std::make_unique<ImageRes>();
    if (!ReadCommonAttributes(element, owned.get(), mImageMap)) return false;
    // The map owns the record from here on, so a later failure, such as an unknown animation type,
    // returns false but leaves the record declared.
    ImageRes* res = owned.release();

    if (HasAttribute(element, u"alphaimage")) res->mAlphaImage = mDefaultPath + NarrowAttribute(element, u"alphaimage");
    if (HasAttribute(element, u"alphagrid"))
        res->mAlphaGridImage = mDefaultPath + NarrowAttribute(element, u"alphagrid");
    if (HasAttribute(element, u"variant")) res->mVariant = NarrowAttribute(element, u"variant");
    // These switches go by presence alone: nopal="0" turns palletizing off just as nopal="1" does.
    res->mPalletize = !HasAttribute(element, u"nopal");
    res->mA4R4G4B4 = HasAttribute(element, u"a4r4g4b4");
    res->mA8R8G8B8 = HasAttribute(element, u"a8r8g8b8");
    res->mDDSurface = HasAttribute(element, u"ddsurface");
    // The choice between nobits3d and nobits2d is made when the manifest is read, so a later
    // change of the 3D mode does not alter mPurgeBits. Without an app the 2D attribute is used.
    const bool is3D = mApp && mApp->Is3D();
    res->mPurgeBits = HasAttribute(element, u"nobits") ||
                      (is3D ? HasAttribute(element, u"nobits3d") : HasAttribute(element, u"nobits2d"));
    res->mMinSubdivide = HasAttribute(element, u"minsubdivide");
    res->mRows = IntAttribute(element, u"rows", 1);
    res->mCols = IntAttribute(element, u"cols", 1);
    // The text is read as hexadecimal, with or without a leading 0x, so "0000FF" gives 255.
    if (HasAttribute(element, u"alphacolor"))
        res->mAlphaColor = uint32_t(std::strtoul(NarrowAttribute(element, u"alphacolor").c_str(), nullptr, 16));

    CelAnimation& anim = res->mAnimInfo;
    anim.mAnimType = CelAnimation::ANIM_NONE;
    if (HasAttribute(element, u"anim")) {
        const std::string kind = ToLower(NarrowAttribute(element, u"anim"));
        if (kind == "none") {
            anim.mAnimType = CelAnimation::ANIM_NONE;
        } else if (kind == "once") {
            anim.mAnimType = CelAnimation::ANIM_ONCE;
        } else if (kind == "loop") {
            anim.mAnimType = CelAnimation::ANIM_LOOP;
        } else if (kind == "pingpong") {
            anim.mAnimType = CelAnimation::ANIM_PINGPONG;
        } else {
            return Fail("Invalid animation type.");
        }
    }
    if (anim.mAnimType != CelAnimation::ANIM_NONE) {
        // The frame count is the larger of the two, not their product: a strip of 1 row and 8
        // columns has 8 frames.
        const int32_t frames = std::max(res->mRows, res->mCols);
        // Without the attribute the animation keeps its own initial frame delay, whereas the begin
        // and end delays fall back to 0.
        if (HasAttribute(element, u"framedelay")) anim.mFrameDelay = IntAttribute(element, u"framedelay", 0);
        const int32_t beginDelay = IntAttribute(element, u"begindelay", 0);
        const int32_t endDelay = IntAttribute(element, u"enddelay", 0);
        anim.mPerFrameDelay = IntListAttribute(element, u"perframedelay");
        anim.mFrameMap = IntListAttribute(element, u"framemap");
        // The lists are filled before this call because SetUp is passed only the frame count and
        // the two outer delays.
        anim.SetUp(frames, beginDelay, endDelay);
    }
    return true;
}

bool ResourceManager::ReadFontElement(const XMLItem& element) {
    auto owned = std::make_unique<FontRes>();
    if (!ReadCommonAttributes(element, owned.get(), mFontMap)) return false;
    FontRes* res = owned.release();
    // The image path is stored as written, without the default path in front.
    if (HasAttribute(element, u"image")) res->mImagePath = NarrowAttribute(element, u"image");
    if (HasAttribute(element, u"tags")) res->mTags = NarrowAttribute(element, u"tags");
    if (res->mPath.compare(0, 5, "!sys:") == 0) {
        res->mSysFont = true;
        // The five characters of "!sys:" are cut off, leaving the face name. The id was formed
        // earlier, so one derived from the path still carries the prefix.
        res->mPath = res->mPath.substr(5);
        res->mSize = IntAttribute(element, u"size", 0);
        if (!HasAttribute(element, u"size") || res->mSize < 1) return Fail("SysFont needs point size");
        res->mBold = HasAttribute(element, u"bold");
        res->mItalic = HasAttribute(element, u"italic");
        res->mUnderline = HasAttribute(element, u"underline");
    } else {
        res->mSysFont = false;
    }
    return true;
}

bool ResourceManager::ReadDefaults(const XMLItem& element) {
    // Defaults are joined to paths and ids as resources are declared, so a change affects only the
    // elements after it, and it carries over into later sections. One trailing separator is
    // dropped before "/" is added, so "images", "images/" and "images\" all give "images/".
    if (HasAttribute(element, u"path"))
        mDefaultPath = WithoutTrailingSeparator(NarrowAttribute(element, u"path")) + "/";
    if (HasAttribute(element, u"idprefix"))
        mDefaultIdPrefix = WithoutTrailingSeparator(NarrowAttribute(element, u"idprefix"));
    return true;
}

bool ResourceManager::LoadImageResource(ImageRes* res) {
    // This is a global setting, in force only while GetSharedImage runs. It is put back before the
    // first return, so neither a failed load nor the alpha files read below see this record's
    // colour.
    ImageLib::AlphaOnlyColor = res->mAlphaColor;
    bool isNew = false;
    SharedImageRef ref = mApp ? mApp->GetSharedImage(res->mPath, res->mVariant, &isNew) : SharedImageRef();
    ImageLib::AlphaOnlyColor = 0xFFFFFF;
    Image* image = ref.GetImage();
    if (!image) return Fail(FormatString("Failed to load image: %s", res->mPath.c_str()));
    MemoryImage* memory = dynamic_cast<MemoryImage*>(image);

    // Only a newly made image gets its alpha merged; an image already shared under this path and
    // variant is left as it is. A failure here returns before mImage is set, so the record still
    // counts as not loaded.
    if (isNew && memory) {
        if (!res->mAlphaImage.empty() && !LoadAlphaImage(res, memory)) return false;
        if (!res->mAlphaGridImage.empty() && !LoadAlphaGrid(res, memory)) return false;
    }
    // The record now holds the reference, which is why the plain pointers image and memory remain
    // usable below.
    res->mImage = std::move(ref);
    if (memory) {
        memory->UpdateAlphaFlags();
        memory->mPurgeAllowed = res->mPurgeBits;
        // A memory image has no display surface of its own: an opaque one only gives its bits up.
        if (res->mDDSurface) {
            memory->UpdateAlphaFlags();
            if (!memory->mHasAlpha) memory->mPurgeAllowed = true;
        }
        if (res->mPalletize) memory->Palletize();
        if (res->mA4R4G4B4) memory->mTextureFlags |= 4;
        if (res->mA8R8G8B8) memory->mTextureFlags |= 8;
        if (res->mMinSubdivide) memory->mTextureFlags |= 1;
    }
    // The image gets its own copy of the animation, so the record keeps its settings for a later
    // load.
    if (res->mAnimInfo.mAnimType != CelAnimation::ANIM_NONE)
        image->mCelAnimation = std::make_unique<CelAnimation>(res->mAnimInfo);
    image->mRows = res->mRows;
    image->mColumns = res->mCols;
    // Giving up the bits comes last, as the alpha merge, the alpha flags and palletizing above
    // work on the pixels.
    if (memory && memory->mPurgeAllowed) memory->PurgeBits();
    OnResourceLoaded(res);
    return true;
}

bool ResourceManager::LoadAlphaImage(ImageRes* res, MemoryImage* image) {
    std::unique_ptr<ImageLib::Image> alpha(ImageLib::ReadImage(res->mAlphaImage, true));
    if (!alpha) return Fail(FormatString("Failed to load image: %s", res->mAlphaImage.c_str()));
    if (alpha->mWidth != image->mWidth || alpha->mHeight != image->mHeight)
        return Fail(
            FormatString("AlphaImage size mismatch between %s and %s", res->mPath.c_str(), res->mAlphaImage.c_str()));
    // The equal sizes checked above are what keep this copy inside both buffers. MarkBitsChanged
    // follows because the pixels were written directly.
    CopyAlpha(image->GetBits(), image->mWidth, alpha->mBits, alpha->mWidth, alpha->mHeight);
    image->MarkBitsChanged();
    return true;
}

bool ResourceManager::LoadAlphaGrid(ImageRes* res, MemoryImage* image) {
    std::unique_ptr<ImageLib::Image> grid(ImageLib::ReadImage(res->mAlphaGridImage, true));
    if (!grid) return Fail(FormatString("Failed to load image: %s", res->mAlphaGridImage.c_str()));
    // A grid of no cells is one cell: the counts come from data.
    const int32_t cols = std::max(res->mCols, 1);
    const int32_t rows = std::max(res->mRows, 1);
    // The grid file holds one cell, which is stamped onto each cell of the image. An image of 256
    // x 128 with 4 columns and 2 rows needs a grid of 64 x 64. When the division leaves a
    // remainder, the pixels beyond the last whole cell keep their alpha.
    const int32_t cellWidth = image->mWidth / cols;
    const int32_t cellHeight = image->mHeight / rows;
    if (grid->mWidth != cellWidth || grid->mHeight != cellHeight)
        return Fail(FormatString("GridAlphaImage size mismatch between %s and %s", res->mPath.c_str(),
                                 res->mAlphaGridImage.c_str()));
    uint32_t* bits = image->GetBits();
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t col = 0; col < cols; ++col) {
            // The offset goes down whole rows of cells, then across. With 64 x 64 cells in an
            // image 256 wide, row 1 and column 2 start at 1 * 64 * 256 + 2 * 64 = 16512.
            uint32_t* cell = bits + size_t(row) * size_t(cellHeight) * size_t(image->mWidth) + size_t(col) * cellWidth;
            CopyAlpha(cell, image->mWidth, grid->mBits, cellWidth, cellHeight);
        }
    }
    image->MarkBitsChanged();
    return true;
}

bool ResourceManager::LoadSoundResource(SoundRes* res) {
    SoundManager* sounds = mApp ? mApp->GetSoundManager() : nullptr;
    const int32_t id = sounds ? sounds->GetFreeSoundId() : -1;
    // A missing app or sound manager also gives -1 and ends here, so sounds is not null below.
    if (id < 0) return Fail("Out of free sound ids");
    if (!sounds->LoadSound(id, res->mPath)) return Fail(FormatString("Failed to load sound: %s", res->mPath.c_str()));
    // A negative volume means none is to be set, so the manager's base volume stands; a pan of 0
    // is likewise not sent.
    if (res->mVolume >= 0) sounds->SetBaseVolume(id, res->mVolume);
    if (res->mPanning != 0) sounds->SetBasePan(id, res->mPanning);
    // The id is stored only after the load succeeds, so a failed sound still counts as not loaded.
    res->mSoundId = id;
    OnResourceLoaded(res);
    return true;
}

// Builds the font from one of four sources, tested in this order: a system font, a descriptor with
// a separate image, a plain descriptor, or a copy of another font. The new font stays in a local
// until it is checked, and only then replaces mFont.
bool ResourceManager::LoadFontResource(FontRes* res) {
    Font* font = nullptr;
    if (res->mSysFont) {
        font = new SysFont(mApp, res->mPath, res->mSize, SysFont::kRussianCharset, res->mBold, res->mItalic,
                           res->mUnderline);
    } else if (!res->mImagePath.empty()) {
        MemoryImage* image = mApp ? mApp->ImageFromFile(res->mImagePath, true) : nullptr;
        if (!image) return Fail(FormatString("Failed to load image: %s", res->mImagePath.c_str()));
        // An earlier attempt may have stored its image and then failed on the font data, so an
        // image can be waiting here although mFont is null.
        delete res->mImage;
        res->mImage = image;
        font = new ImageFont(image, res->mPath);
    } else if (res->mPath.compare(0, 5, "!ref:") != 0) {
        font = new ImageFont(mApp, res->mPath);
    } else {
        const std::string refId = res->mPath.substr(5);
        // FindFont does not load anything, so the font referred to must have been loaded already,
        // for instance by standing earlier in the group. The duplicate belongs to this record and
        // the original stays with its own.
        Font* referenced = FindFont(refId);
        if (!referenced) return Fail("Ref font not found: " + refId);
        font = referenced->Duplicate();
        if (!font) return Fail("Ref font not found: " + refId);
    }

    if (ImageFont* imageFont = dynamic_cast<ImageFont*>(font)) {
        if (!imageFont->mFontData || !imageFont->mFontData->mInitialized) {
            delete font;
            return Fail(FormatString("Failed to load font: %s", res->mPath.c_str()));
        }
        if (!res->mTags.empty()) {
            // Split without a fixed buffer: a tags text of any length is read whole.
            const std::string& tags = res->mTags;
            size_t start = 0;
            while (start < tags.size()) {
                const size_t end = tags.find_first_of(", \r\n\t", start);
                const size_t stop = end == std::string::npos ? tags.size() : end;
                // Runs of separators give no empty tags. In "bold, big" the comma ends "bold" at
                // 4, the space at 5 gives stop equal to start and is skipped, and "big" is read
                // from 6.
                if (stop > start) imageFont->AddTag(tags.substr(start, stop - start));
                start = stop + 1;
            }
            // Preparation waits until the whole tag list has been added.
            imageFont->PrepareIfNeeded();
        }
    }
    delete res->mFont;
    res->mFont = font;
    OnResourceLoaded(res);
    return true;
}

bool ResourceManager::Loaded(const BaseRes* res) {
    switch (res->mType) {
    case ResType_Image: return static_cast<const ImageRes*>(res)->mImage.GetImage() != nullptr;
    case ResType_Sound: return static_cast<const SoundRes*>(res)->mSoundId != -1;
    case ResType_Font: return static_cast<const FontRes*>(res)->mFont != nullptr;
    }
    return false;
}

// Loads at most one resource per call, so a caller can spread a group over many steps. True means
// one was loaded. False means either that the group is finished or that a load failed, and only
// mHasFailed tells which.
bool ResourceManager::LoadNext() {
    if (mHasFailed || !mCurResGroupList) return false;
    while (mCurResGroupPos < mCurResGroupList->size()) {
        // The position moves on before the load, so a resource that fails is not tried again by
        // the next call; BeginGroup starts over from 0.
        BaseRes* res = (*mCurResGroupList)[mCurResGroupPos++];
        if (res->mFromProgram || Loaded(res)) continue;
        switch (res->mType) {
        case ResType_Image: return LoadImageResource(static_cast<ImageRes*>(res));
        case ResType_Sound: return LoadSoundResource(static_cast<SoundRes*>(res));
        case ResType_Font: return LoadFontResource(static_cast<FontRes*>(res));
        }
    }
    return false;
}

// Clears the last error and points LoadNext at the start of the group. A name with no resources
// gets an empty list, so loading it succeeds at once. Each call adds to the load count and so
// needs its own UnloadGroup.
void ResourceManager::BeginGroup(const std::string& group) {
    ResetError();
    mCurResGroup = group;
    mCurResGroupList = &mResGroupMap[group];
    mCurResGroupPos = 0;
    ++mGroupLoadCounts[group];
}

void ResourceManager::MarkGroupLoaded(const std::string& group) { mLoadedGroups.insert(group); }

bool ResourceManager::LoadGroup(const std::string& group) {
    ResetError();
    BeginGroup(group);
    // The test comes after BeginGroup so that a repeated load is still counted. After two loads,
    // the first unload takes the count from 2 to 1 and releases nothing; the second reaches 0 and
    // releases.
    if (mLoadedGroups.count(group)) return true;
    while (LoadNext()) {
    }
    if (mHasFailed) return false;
    MarkGroupLoaded(group);
    return true;
}

void ResourceManager::UnloadGroup(const std::string& group) {
    // An unload without a load leaves the count at 0, so a later load is still released.
    int32_t& count = mGroupLoadCounts[group];
    if (count > 0) --count;
    if (count != 0) return;
    ReleaseGroupResources(mImageMap, group);
    ReleaseGroupResources(mSoundMap, group);
    ReleaseGroupResources(mFontMap, group);
    // Without this the next LoadGroup would return true at once with the resources still released.
    mLoadedGroups.erase(group);
}

// Records stay in the map after release, so they can be loaded again without reading the manifest.
// An empty group name releases the whole map.
void ResourceManager::ReleaseGroupResources(ResMap& map, const std::string& group) {
    for (auto& entry : map) {
        if (group.empty() || SameGroup(group, entry.second->mResGroup)) entry.second->Release();
    }
}

// A declared image that is not loaded fails here just like an unknown id. The message is both
// recorded through Fail and thrown, so loading stops until the error is reset, even if the
// exception is caught.
SharedImageRef ResourceManager::ImageOrThrow(const std::string& id) {
    SharedImageRef found = FindImage(id);
    if (found.GetImage()) return found;
    const std::string message = FormatString("Image resource not found: %s", id.c_str());
    Fail(message);
    throw ResourceManagerException(message);
}

int32_t ResourceManager::SoundOrThrow(const std::string& id) {
    const auto found = mSoundMap.find(id);
    if (found != mSoundMap.end()) {
        const int32_t sound = static_cast<SoundRes*>(found->second.get())->mSoundId;
        if (sound != -1) return sound;
    }
    const std::string message = FormatString("Sound resource not found: %s", id.c_str());
    Fail(message);
    throw ResourceManagerException(message);
}

Font* ResourceManager::FontOrThrow(const std::string& id) {
    if (Font* font = FindFont(id)) return font;
    const std::string message = FormatString("Font resource not found: %s", id.c_str());
    Fail(message);
    throw ResourceManagerException(message);
}

SharedImageRef ResourceManager::FindImage(const std::string& id) const {
    const auto found = mImageMap.find(id);
    if (found == mImageMap.end()) return SharedImageRef();
    return static_cast<const ImageRes*>(found->second.get())->mImage;
}

// The font remains the record's property: the caller must not delete it, and the pointer dangles
// once the group is released. Null stands for both an unknown id and a font not yet loaded.
Font* ResourceManager::FindFont(const std::string& id) const {
    const auto found = mFontMap.find(id);
    return found == mFontMap.end() ? nullptr : static_cast<const FontRes*>(found->second.get())->mFont;
}

// Loads a single image outside the group sequence, leaving the load counts and the loaded set
// alone. The image is still released with its group. A failed load is recorded by Fail, which also
// stops LoadNext until the error is reset.
SharedImageRef ResourceManager::ImageOnDemand(const std::string& id) {
    const auto found = mImageMap.find(id);
    if (found == mImageMap.end()) return SharedImageRef();
    auto* res = static_cast<ImageRes*>(found->second.get());
    if (res->mImage.GetImage()) return res->mImage;
    if (res->mFromProgram || !LoadImageResource(res)) return SharedImageRef();
    return res->mImage;
}

Font* ResourceManager::FontOnDemand(const std::string& id) {
    const auto found = mFontMap.find(id);
    if (found == mFontMap.end()) return nullptr;
    auto* res = static_cast<FontRes*>(found->second.get());
    if (res->mFont) return res->mFont;
    if (res->mFromProgram || !LoadFontResource(res)) return nullptr;
    return res->mFont;
}

int32_t ResourceManager::CountResources(const std::string& group) const {
    int32_t count = 0;
    for (const ResMap* map : {&mImageMap, &mSoundMap, &mFontMap}) {
        for (const auto& entry : *map) {
            // An empty name counts all records, those supplied by the program included, while a
            // named group leaves those out. A group of 5 records with one "!program" counts as 4.
            if (group.empty() || (SameGroup(group, entry.second->mResGroup) && !entry.second->mFromProgram)) ++count;
        }
    }
    return count;
}

int32_t ResourceManager::LoadCount(const std::string& group) const {
    // Looking up with find keeps a query from adding a zero entry for an unknown group.
    const auto found = mGroupLoadCounts.find(group);
    return found == mGroupLoadCounts.end() ? 0 : found->second;
}

}  // namespace Brio

// The application's cursors, volumes and muting, and the images it holds.
#include "framework/app/brio_app_base.h"

#include "framework/ddraw/dd_interface.h"
#include "framework/graphics/cel_animation.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image_link.h"
#include "framework/graphics/memory_image.h"
#include "framework/imagelib/image_lib.h"
#include "framework/services/text_utils.h"
#include "framework/sound/bass_music_interface.h"
#include "framework/sound/fmod_music_interface.h"
#include "framework/sound/music_interface.h"
#include "framework/sound/sound_instance.h"
#include "framework/sound/sound_manager.h"
#include "platform/window/cursor.h"

namespace Brio {

namespace {

namespace pwc = platform::window;

// 32 by 32 two-colour pictures: 'X' black, 'o' white, anything else transparent.
const char* const kHandCursorArt[] = {
    "",
    "",
    "",
    "",
    "          XXX",
    "         XoooX",
    "         XoooX",
    "         XoooX",
    "         XoooX",
    "         XoooXXX",
    "         XoooXooXXX",
    "     XXX XoooXooXooXX",
    "     XooXXoooXooXooXoX",
    "     XoooXoooooooooooX",
    "      XooXoooooooooooX",
    "       XoXoooooooooooX",
    "       XooooooooooooX",
    "        XoooooooooooX",
    "        XooooooooooX",
    "         XoooooooooX",
    "         XooooooooX",
    "          XoooooooX",
    "          XXXXXXXXX",
};

// Rows may be shorter than 32 characters and there may be fewer than 32 of them; cursor_from_art
// leaves the remainder transparent.
const char* const kDragCursorArt[] = {
    "",
    "",
    "",
    "",
    "",
    "",
    "           XX XX XX",
    "          XooXooXooXX",
    "         XXoooooooooXX",
    "        XooXoooooooooX",
    "        XoooooooooooooX",
    "         XooooooooooooX",
    "          XoooooooooooX",
    "           XoooooooooX",
    "            XoooooooX",
    "            XXXXXXXXX",
};

// Turns a picture into the two one-bit masks of a monochrome cursor, each row being 4 bytes. AND 1
// with XOR 0 leaves the screen showing, AND 0 with XOR 0 is black, and AND 0 with XOR 1 is white.
template <size_t N>
std::unique_ptr<pwc::Cursor> cursor_from_art(const char* const (&art)[N], int hotX, int hotY) {
    uint8_t andMask[32 * 4];
    uint8_t xorMask[32 * 4] = {};
    // Starts fully transparent, so just the 'X' and 'o' pixels need any work.
    std::fill(std::begin(andMask), std::end(andMask), uint8_t(0xFF));
    for (size_t y = 0; y < N && y < 32; ++y) {
        // Stopping at the terminator is what permits short and empty rows.
        for (int x = 0; x < 32 && art[y][x] != '\0'; ++x) {
            const char c = art[y][x];
            if (c != 'X' && c != 'o') continue;
            // The leftmost pixel is the highest bit. Column 10 falls in byte 10 / 8 = 1 of its
            // row, with bit 0x80 >> 2 = 0x20.
            const uint8_t bit = uint8_t(0x80 >> (x & 7));
            andMask[y * 4 + x / 8] &= uint8_t(~bit);
            if (c == 'o') xorMask[y * 4 + x / 8] |= bit;
        }
    }
    return pwc::Cursor::monochrome(andMask, xorMask, 32, 32, hotX, hotY);
}

}  // namespace

// --- cursors ---

void BrioAppBase::MakeBuiltInCursors() {
    // The hot spot (11, 4) is the middle of the fingertip, the topmost drawn row. The drag hand's
    // (15, 10) lies inside the hand.
    mHandCursor = cursor_from_art(kHandCursorArt, 11, 4);
    mDragCursor = cursor_from_art(kDragCursorArt, 15, 10);
}

// Keeps the bare pointer without owning it, so the cursor must outlive its use here. Null hands
// the choice back to the cursor id.
void BrioAppBase::SetOverrideCursor(const pwc::Cursor* cursor) {
    if (input.overrideCursor == cursor) return;
    input.overrideCursor = cursor;
    ApplyCursor();
}

// Any id is accepted: one that ApplyCursor does not know shows the arrow.
void BrioAppBase::SetCursorId(int32_t id) {
    input.cursorId = id;
    ApplyCursor();
}

void BrioAppBase::SetCustomCursorsEnabled(bool on) {
    input.customCursorsEnabled = on;
    ApplyCursor();
}

// Ids outside the slots are ignored. The image is shown if the custom cursor rules in ApplyCursor
// allow it and the slot has no drawer.
void BrioAppBase::SetCursorImage(int32_t id, const SharedImageRef& image) {
    if (id < 0 || id >= kCursorSlots) return;
    input.cursorImages[id] = image;
    input.cursorImages[id].mUnsharedImage = image.mUnsharedImage;
    ApplyCursor();
}

// A null drawer empties the slot, which lets the slot's image or the system cursor show again.
void BrioAppBase::SetCursorDrawer(int32_t id, std::shared_ptr<BaseCursorDrawer> drawer) {
    if (id < 0 || id >= kCursorSlots) return;
    input.cursorDrawers[id] = std::move(drawer);
    ApplyCursor();
}

std::shared_ptr<BaseCursorDrawer> BrioAppBase::GetCursorDrawer(int32_t id) const {
    return id >= 0 && id < kCursorSlots ? input.cursorDrawers[id] : nullptr;
}

// Works out the cursor afresh from the whole input state, so each setter stores its value and
// calls this. A drawer or image comes first, then the override cursor, then the one for the id.
void BrioAppBase::ApplyCursor() {
    // Without a display the setters still keep their values, and a later call applies them.
    if (!display) return;
    auto system = [this](pwc::SystemCursor shape) -> const pwc::Cursor* {
        // System cursors are made on first use and kept in mSystemCursors, so the pointers handed
        // to set_cursor stay valid after this call.
        std::unique_ptr<pwc::Cursor>& slot = mSystemCursors[int(shape)];
        if (!slot) slot = pwc::Cursor::system(shape);
        return slot.get();
    };
    if (window.hidden || !input.mouseInWindow) {
        pwc::set_cursor(system(pwc::SystemCursor::Arrow));
        return;
    }
    const bool inSlots = input.cursorId >= 0 && input.cursorId < kCursorSlots;
    Image* image = inSlots ? input.cursorImages[input.cursorId].GetImage() : nullptr;
    const std::shared_ptr<BaseCursorDrawer> drawer = inSlots ? input.cursorDrawers[input.cursorId] : nullptr;
    // A drawn cursor needs custom cursors to be enabled, with two exceptions: demo playback, and
    // the id kCursorCustom, which has no system shape to fall back on.
    if ((drawer || image) && (playingDemo || input.customCursorsEnabled || input.cursorId == kCursorCustom)) {
        if (drawer ? display->SetCursorDrawer(drawer) : SetDisplayCursorImage(image)) input.cursorRedrawNeeded = true;
        // The system cursor is hidden while the display draws its own. In demo playback it stays
        // visible as a No sign, which sets the real mouse apart from the recorded one.
        pwc::set_cursor(playingDemo ? system(pwc::SystemCursor::No) : nullptr);
        input.systemCursorShown = false;
        return;
    }
    const pwc::Cursor* cursor = input.overrideCursor;
    if (!cursor) {
        switch (input.cursorId) {
        case 1: cursor = mHandCursor.get(); break;
        case 2: cursor = mDragCursor.get(); break;
        case 3: cursor = system(pwc::SystemCursor::TextBeam); break;
        case 4: cursor = system(pwc::SystemCursor::No); break;
        case 5: cursor = system(pwc::SystemCursor::SizeAll); break;
        case 6: cursor = system(pwc::SystemCursor::SizeNeSw); break;
        case 7: cursor = system(pwc::SystemCursor::SizeNs); break;
        case 8: cursor = system(pwc::SystemCursor::SizeNwSe); break;
        case 9: cursor = system(pwc::SystemCursor::SizeWe); break;
        case 10: cursor = system(pwc::SystemCursor::Wait); break;
        case kCursorNone:
        // A null cursor hides the pointer. kCursorCustom arrives here when its slot holds neither
        // a drawer nor an image.
        case kCursorCustom: cursor = nullptr; break;
        default: cursor = system(pwc::SystemCursor::Arrow); break;
        }
    }
    pwc::set_cursor(cursor);
    // Removes any cursor the display was drawing itself, so that two are not seen at once, and
    // asks for a redraw if the call reports true.
    if (SetDisplayCursorImage(nullptr)) input.cursorRedrawNeeded = true;
    input.systemCursorShown = true;
}

// --- volumes ---

MusicInterface* BrioAppBase::CreateMusicInterface(Window* window) {
    // Without a sound device the plain base class stands in, whatever useFmod says, so callers
    // need no null test. The caller receives a newly allocated object.
    if (sound.noSoundDevice) return new MusicInterface();
    if (sound.useFmod) return new FModMusicInterface(window);
    return new BassMusicInterface(window);
}

// Falls back on the base class's manager until the application has its own.
SoundManager* BrioAppBase::GetSoundManager() { return soundManager ? soundManager : ImageHost::GetSoundManager(); }

MusicInterface* BrioAppBase::GetMusicInterface() {
    return musicInterface ? musicInterface : ImageHost::GetMusicInterface();
}

void BrioAppBase::PlaySample(int32_t id, int32_t pan) {
    SoundInstance* instance = GetSoundManager()->GetSoundInstance(id);
    if (!instance) return;
    // The pan is set before Play, so the sample starts in its place rather than moving there.
    instance->SetPan(pan);
    instance->Play(false, true);
}

void BrioAppBase::PlaySample(int32_t id) {
    SoundInstance* instance = GetSoundManager()->GetSoundInstance(id);
    if (instance) instance->Play(false, true);
}

double BrioAppBase::GetMasterVolume() { return GetSoundManager()->GetMasterVolume(); }

void BrioAppBase::SetMasterVolume(double volume) {
    sound.sfxVolume = volume;
    GetSoundManager()->SetMasterVolume(volume);
}

void BrioAppBase::SetMusicVolume(double volume) {
    sound.musicVolume = volume;
    // The wanted volume is remembered even when muted, and just the output goes to 0. Unmuting can
    // then restore it through ApplyVolumes.
    GetMusicInterface()->SetVolume(sound.muteCount > 0 ? 0.0 : volume);
}

void BrioAppBase::SetSfxVolume(double volume) {
    sound.sfxVolume = volume;
    GetSoundManager()->SetVolume(sound.muteCount > 0 ? 0.0 : volume);
}

void BrioAppBase::ApplyVolumes() {
    SetMusicVolume(sound.musicVolume);
    SetSfxVolume(sound.sfxVolume);
}

// Mutes are counted, not switched: after two Mute calls the sound returns with the second Unmute.
// Automatic ones are tallied separately as well.
void BrioAppBase::Mute(bool automatic) {
    ++sound.muteCount;
    if (automatic) ++sound.autoMuteCount;
    ApplyVolumes();
}

void BrioAppBase::Unmute(bool automatic) {
    // An Unmute without a matching Mute does nothing, so the count cannot go negative and swallow
    // a later Mute.
    if (sound.muteCount <= 0) return;
    --sound.muteCount;
    if (automatic && sound.autoMuteCount > 0) --sound.autoMuteCount;
    ApplyVolumes();
}

// --- images ---

void BrioAppBase::AddMemoryImage(MemoryImage* image) {
    ScopedCriticalSection lock(ImageLock());
    // The set merely keeps track of the image so that display changes reach it; it does not own
    // it.
    memoryImages.insert(image);
}

void BrioAppBase::RemoveMemoryImage(MemoryImage* image) {
    {
        // The lock covers just the erase and is released before ForgetImage is called.
        ScopedCriticalSection lock(ImageLock());
        memoryImages.erase(image);
    }
    ForgetImage(image);
}

size_t BrioAppBase::GetMemoryImageCount() const {
    // The cast is needed because ImageLock is not const; nothing else is changed.
    ScopedCriticalSection lock(const_cast<BrioAppBase*>(this)->ImageLock());
    return memoryImages.size();
}

size_t BrioAppBase::GetSharedImageCount() const {
    ScopedCriticalSection lock(const_cast<BrioAppBase*>(this)->ImageLock());
    return sharedImages.size();
}

void BrioAppBase::NotifyImagesDisplayChanged() {
    ScopedCriticalSection lock(ImageLock());
    // Tables built for the previous display format must go. The lock is held for the whole walk,
    // so no image can join or leave the set meanwhile.
    for (MemoryImage* image : memoryImages) image->DeleteDisplayFormatTables();
}

void BrioAppBase::NotifyImagesBeforeDisplayStart() {}

void BrioAppBase::NotifyImagesUnderLock() {
    ScopedCriticalSection lock(ImageLock());
    for (MemoryImage* image : memoryImages) image->DeleteDisplayFormatTables();
}

void BrioAppBase::ReleaseSharedParent(Image* parent) { ReleaseImageLink(parent); }

void BrioAppBase::ReleaseImageLink(Image* image) {
    if (imageLinks && image) imageLinks->ReleaseAtlas(image);
}

// Tries the image links first and decodes a file if they have nothing. Null means that neither
// gave an image. The caller takes charge of the result; for shared images that is the table, which
// deletes it in CleanSharedImages.
Image* BrioAppBase::GetImage(const std::string& name, bool commitBits) {
    if (imageLinks) {
        if (Image* linked = imageLinks->LoadImageLink(name, true)) return linked;
    }
    std::unique_ptr<ImageLib::Image> decoded(ImageLib::ReadImage(name, true));
    if (!decoded) return nullptr;
    MemoryImage* image = NewDisplayImage();
    image->mPath = name;
    image->SetBits(decoded->mBits, decoded->mWidth, decoded->mHeight, commitBits);
    if (autoPurgeImages) image->PurgeBits();
    else image->mPurgeAllowed = false;
    return image;
}

// Finds or creates the entry under the lock, loads the image outside it, then locks again to store
// the result. A slow decode therefore does not hold up other threads that need the image lock.
SharedImageRef BrioAppBase::GetSharedImage(const std::string& name, const std::string& variant, bool* isNew) {
    SharedImageRef ref;
    bool inserted = false;
    SharedImage* entry = nullptr;
    {
        ScopedCriticalSection lock(ImageLock());
        // Keys are in upper case, so names differing just in case share one entry, while mPath
        // keeps the spelling of the first request.
        auto key = std::make_pair(ToUpper(name), ToUpper(variant));
        auto found = sharedImages.find(key);
        inserted = found == sharedImages.end();
        if (inserted) found = sharedImages.emplace(key, SharedImage()).first;
        entry = &found->second;
        entry->mHost = this;
        // The reference is taken under the same lock as the insertion, so CleanSharedImages does
        // not find the new entry unreferenced while its image is loading.
        ref = entry;
        if (inserted) {
            entry->mPath = name;
            entry->mVariant = variant;
        }
    }
    if (isNew) *isNew = inserted;
    if (inserted) {
        Image* image = nullptr;
        // A name starting with '!' stands for no file: it gets a new display image for the caller
        // to fill. An empty name leaves the entry without an image.
        if (!name.empty() && name[0] == '!') image = NewDisplayImage();
        else if (!name.empty()) image = GetImage(name, false);
        ScopedCriticalSection lock(ImageLock());
        entry->mImage = image;
    }
    return ref;
}

void BrioAppBase::CleanSharedImages() {
    // UpdateFrames calls this on each update, so the flag spares walking the table when nothing
    // has changed.
    if (!sharedImagesChanged) return;
    ScopedCriticalSection lock(ImageLock());
    for (auto it = sharedImages.begin(); it != sharedImages.end();) {
        if (it->second.mRefCount > 0) {
            ++it;
            continue;
        }
        // The table owns its images. An entry whose loading failed holds null, which delete
        // accepts.
        delete it->second.mImage;
        it = sharedImages.erase(it);
    }
    sharedImagesChanged = false;
}

Image* BrioAppBase::CopyImageRect(Image* source, const Rect& rect) {
    if (!source) return nullptr;
    MemoryImage* copy = NewDisplayImage();
    copy->Create(rect.mWidth, rect.mHeight);
    Graphics g(copy);
    // Shifts the source so that the corner of the rectangle lands at the origin: for a rectangle
    // at (40, 10) it is drawn at (-40, -10), and what lies outside the copy is clipped.
    g.DrawImage(source, -rect.mX, -rect.mY);
    copy->mPath = source->mPath;
    // The row and column counts are carried over unchanged, so a copy of part of a strip is still
    // divided into as many cels as the source.
    copy->mRows = source->mRows;
    copy->mColumns = source->mColumns;
    // The copy gets its own animation object, so either image can be deleted without affecting the
    // other.
    if (source->mCelAnimation) copy->mCelAnimation = std::make_unique<CelAnimation>(*source->mCelAnimation);
    return copy;
}

Image* BrioAppBase::CopyImage(Image* source) {
    if (!source) return nullptr;
    return CopyImageRect(source, Rect(0, 0, source->mWidth, source->mHeight));
}

}  // namespace Brio

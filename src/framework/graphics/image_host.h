// What images ask of the application that holds them: registration, the display and its textures.
#pragma once

#include <cstdint>
#include <string>

#include "framework/graphics/shared_image_ref.h"

namespace Brio {

class Image;
class MemoryImage;
class MusicInterface;
class NativeDisplay;
class SoundManager;

// The application object implements this; images made without one live on their own.
// Every operation has a harmless default, so a host overrides only what it has.
class ImageHost {
public:
    virtual ~ImageHost() = default;

    // The process's application object, which the default memory-image constructor binds to.
    static ImageHost* GetProcessHost();
    static void SetProcessHost(ImageHost* host);

    // The set of memory images, walked when the display changes.
    virtual void AddMemoryImage(MemoryImage* /*image*/) {}
    virtual void RemoveMemoryImage(MemoryImage* /*image*/) {}
    // Gives back the reference that a view held on its parent in the shared-image table.
    virtual void ReleaseSharedParent(Image* /*parent*/) {}

    // The display whose pixel format the native tables are built for; null when none.
    virtual NativeDisplay* GetNativeDisplay() { return nullptr; }
    virtual bool Is3D() const { return false; }
    // True when the image is the screen image of a display running in 3D mode.
    virtual bool Is3DScreen(const Image& /*image*/) const { return false; }

    // Drops the image's texture record (the display sets mTextureData to null).
    virtual void DeleteTextureData(MemoryImage& /*image*/) {}
    // Reads one pixel (0xAARRGGBB) of an image held as a texture; false when it cannot.
    virtual bool ReadTexturePixel(MemoryImage& /*image*/, int32_t /*x*/, int32_t /*y*/, uint32_t& /*pixel*/) {
        return false;
    }
    // Reads the whole image back from its texture into width x height words; false when it cannot.
    virtual bool ReadTextureBits(const MemoryImage& /*image*/, uint32_t* /*pixels*/) { return false; }

    // The shared image of (path, variant), loaded when no reference holds it yet (*newlyLoaded
    // then true); empty when the file gives no image. Without a table: decodes the file into a
    // memory image that the returned reference owns.
    virtual SharedImageRef GetSharedImage(const std::string& path, const std::string& variant, bool* newlyLoaded);
    // A new image of the file that the caller owns (not shared), its path field set to the path;
    // none when no image can be made. By default the file is decoded into a memory image.
    virtual MemoryImage* ImageFromFile(const std::string& path, bool commitBits);
    // Told when a shared image's use count reaches 0, so that the table is cleaned later.
    virtual void SetSharedImagesChanged() {}
    // The application's fatal-error box for 8-bit text; without one the text is logged.
    virtual void ShowFatalErrorNarrow(const std::string& text);
    // The screen's vertical resolution in dots per inch, for system fonts.
    virtual int32_t GetLogicalDpi() { return 96; }

    // The application's sound manager and music interface; by default process-wide silent ones
    // (a sound manager without a device, a music interface that plays nothing).
    virtual SoundManager* GetSoundManager();
    virtual MusicInterface* GetMusicInterface();
    // The game's sound-effect and music volumes, 0.0 to 1.0; by default they go straight to the
    // sound manager's and the music interface's volume.
    virtual void SetSfxVolume(double volume);
    virtual void SetMusicVolume(double volume);
    // The game's logical screen size, and where its area starts inside a larger display.
    virtual int32_t GetAppWidth() const { return 640; }
    virtual int32_t GetAppHeight() const { return 480; }
    virtual void GetViewOffset(int32_t& x, int32_t& y) const { x = y = 0; }
    // The image-cursor setting and the cursor number, which a tool may switch and restore.
    virtual bool GetCustomCursorsEnabled() const { return false; }
    virtual void SetCustomCursorsEnabled(bool /*enabled*/) {}
    virtual int32_t GetCursorId() const { return 0; }
    virtual void SetCursorId(int32_t /*id*/) {}
    // Designer mode: only then are placeholder files written for missing sounds.
    virtual bool IsDesignMode() const { return false; }
};

}  // namespace Brio

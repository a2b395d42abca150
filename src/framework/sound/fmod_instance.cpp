// The shared binding of the FMOD music module.
#include "framework/sound/fmod_instance.h"

#include "platform/os/atomic.h"
#include "quill/log/log_channel.h"

#include <cstdio>

namespace Brio {

namespace {

// Binds the FMOD library at run time and shares that one binding across the process under a user
// count. AcquireFmod builds it when none exists and hands it out only if every entry point was
// found; otherwise it logs the reason and takes its count back. Each non-null result needs one
// matching ReleaseFmod, and the function pointers must not be used after the last one.
FMOD_INSTANCE* gFmod = nullptr;
int32_t gFmodUsers = 0;

// The function type is deduced from the slot, so name and member must agree in signature; nothing
// checks this at run time. After the first failure the remaining calls return at once, leaving
// their slots null and the first message intact.
template <typename Fn>
void Bind(platform::os::Library& module, const char* name, Fn& slot, std::string& missing) {
    if (!missing.empty()) return;
    slot = module.function<Fn>(UndecoratedName(name).c_str());
    if (!slot) {
        char text[160];
        std::snprintf(text, sizeof text, "\"%s\" function not found in fmod.dll", name);
        missing = text;
    }
}

}  // namespace

// Drops the leading underscore and everything from the last '@': in "_FSOUND_Init@12" the '@' is
// at index 12, so 11 characters from index 1 give "FSOUND_Init". Names without both marks, or with
// nothing between them, come back unchanged.
std::string UndecoratedName(const std::string& name) {
    const size_t at = name.rfind('@');
    if (name.size() > 1 && name[0] == '_' && at != std::string::npos && at > 1) return name.substr(1, at - 1);
    return name;
}

FMOD_INSTANCE::FMOD_INSTANCE(const char* library_name) {
    if (!mModule.open_beside_program(library_name)) {
        mError = std::string("Can't find ") + library_name + ": " + mModule.error();
        return;
    }
    std::string& e = mError;
    Bind(mModule, "_FSOUND_SetBufferSize@4", mSetBufferSize, e);
    Bind(mModule, "_FSOUND_SetHWND@4", mSetHWND, e);
    Bind(mModule, "_FSOUND_Init@12", mInit, e);
    Bind(mModule, "_FSOUND_Close@0", mClose, e);
    Bind(mModule, "_FSOUND_Sample_Load@16", mSampleLoad, e);
    Bind(mModule, "_FSOUND_Sample_Alloc@28", mSampleAlloc, e);
    Bind(mModule, "_FSOUND_Sample_Free@4", mSampleFree, e);
    Bind(mModule, "_FSOUND_Sample_Lock@28", mSampleLock, e);
    Bind(mModule, "_FSOUND_Sample_Unlock@20", mSampleUnlock, e);
    Bind(mModule, "_FSOUND_Sample_SetLoopPoints@12", mSampleSetLoopPoints, e);
    Bind(mModule, "_FSOUND_Sample_GetLength@4", mSampleGetLength, e);
    Bind(mModule, "_FSOUND_Sample_GetDefaults@20", mSampleGetDefaults, e);
    Bind(mModule, "_FSOUND_Sample_GetMode@4", mSampleGetMode, e);
    Bind(mModule, "_FSOUND_PlaySound@8", mPlaySound, e);
    Bind(mModule, "_FSOUND_StopSound@4", mStopSound, e);
    Bind(mModule, "_FSOUND_SetVolume@8", mSetVolume, e);
    Bind(mModule, "_FSOUND_SetPaused@8", mSetPaused, e);
    Bind(mModule, "_FSOUND_SetLoopMode@8", mSetLoopMode, e);
    Bind(mModule, "_FSOUND_IsPlaying@4", mIsPlaying, e);
    Bind(mModule, "_FSOUND_Stream_OpenFile@12", mStreamOpenFile, e);
    Bind(mModule, "_FSOUND_Stream_Close@4", mStreamClose, e);
    Bind(mModule, "_FSOUND_Stream_Play@8", mStreamPlay, e);
    Bind(mModule, "_FMUSIC_LoadSong@4", mLoadSong, e);
    Bind(mModule, "_FMUSIC_PlaySong@4", mPlaySong, e);
    Bind(mModule, "_FMUSIC_StopSong@4", mStopSong, e);
    Bind(mModule, "_FMUSIC_SetLooping@8", mSetLooping, e);
    Bind(mModule, "_FMUSIC_SetOrder@8", mSetOrder, e);
    Bind(mModule, "_FMUSIC_SetPaused@8", mSetSongPaused, e);
    Bind(mModule, "_FMUSIC_SetMasterVolume@8", mSetMasterVolume, e);
    Bind(mModule, "_FMUSIC_IsPlaying@4", mIsSongPlaying, e);
    mComplete = mError.empty();
}

FMOD_INSTANCE::~FMOD_INSTANCE() = default;

FMOD_INSTANCE* AcquireFmod() {
    platform::os::atomic_increment(gFmodUsers);
    if (!gFmod) gFmod = new FMOD_INSTANCE("fmod.dll");
    if (gFmod->IsComplete()) return gFmod;
    // Logged before the count is dropped, because the error text lives in the object that may be
    // deleted next. After that deletion a later call tries the library again.
    quill::log_error().open() << gFmod->Error() << "; FMOD sound and music are off\n";
    if (platform::os::atomic_decrement(gFmodUsers) <= 0) {
        delete gFmod;
        gFmod = nullptr;
    }
    return nullptr;
}

void ReleaseFmod() {
    if (platform::os::atomic_decrement(gFmodUsers) <= 0) {
        delete gFmod;
        gFmod = nullptr;
        // Brings a count that went below zero back to zero, so the next AcquireFmod starts from
        // one.
        gFmodUsers = 0;
    }
}

}  // namespace Brio

// The application's demo recording and playback: what is recorded where, and how it is replayed.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "framework/app/brio_app_base.h"
#include "framework/services/mersenne_twister.h"
#include "framework/services/pak_interface.h"
#include "framework/services/text_utils.h"
#include "framework/sound/sound_manager.h"
#include "framework/widgets/widget_manager.h"
#include "platform/os/file.h"
#include "platform/os/safe_save.h"
#include "platform/random.h"
#include "platform/window/messages.h"
#include "platform/window/window.h"
#include "quill/log/log_channel.h"

namespace Brio {

namespace {

namespace pwd = platform::window;

// A demo file larger than the bit positions of the stream can count is not a demo.
constexpr int64_t kMaxDemoFileBytes = int64_t(INT32_MAX / 8);

// Relies on the mouse messages being numbered in one run from move to middle button up. The wheel
// has its own case in RecordDemoMessage, since it carries a notch count and no button.
bool IsDemoMouseMessage(uint32_t message) { return message >= pwd::WM_MOUSEMOVE && message <= pwd::WM_MBUTTONUP; }

}  // namespace

// Returns an empty string on success. When the demo can't be loaded, the function leaves before
// any generator is seeded and demoStarted stays false. A run that neither plays nor records is
// still seeded here, from the clock.
std::string BrioAppBase::StartDemo() {
    demoStarted = false;
    if (playingDemo) {
        std::string error = ReadDemoFile();
        if (!error.empty()) return error;
        // ToggleDemoMute restores from these two values when it finds a volume at zero, so they
        // must hold something sensible before the first key press.
        sound.savedMusicVolume = sound.musicVolume;
        sound.savedSfxVolume = sound.sfxVolume;
        demoStarted = true;
        // From here on the published position is not negative, which makes the cursor thread
        // follow the recorded mouse instead of the real one.
        PublishDemoCursor();
    } else {
        randomSeed = Now();
        demoStarted = recordingDemo;
    }
    // Every generator the game draws from starts from the seed a played demo carries.
    SeedRandom(randomSeed);
    platform::srand(randomSeed);
    platform::effects_srand(randomSeed);
    return {};
}

// The bool of LoadDemoFile can be dropped because the text is empty exactly when loading
// succeeded.
std::string BrioAppBase::ReadDemoFile() {
    std::string error;
    LoadDemoFile(error);
    return error;
}

bool BrioAppBase::LoadDemoFile(std::string& errorText) {
    platform::os::File file;
    if (!file.open(demoFileName, platform::os::FileAccess::read, platform::os::FileCreation::open_existing,
                   platform::os::FileKinds::regular_only)) {
        errorText = "Demo file not found: " + demoFileName;
        return false;
    }
    const int64_t size = file.size();
    // The limit is 2147483647 / 8 = 268435455 bytes, whose 2147483640 bits still fit an int32_t.
    // An empty file passes this test and is left for ParseDemoFile to judge.
    if (size < 0 || size > kMaxDemoFileBytes) {
        errorText = "Invalid demo file.";
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (size > 0 && file.read(bytes.data(), bytes.size()) != size) {
        errorText = "Invalid demo file.";
        return false;
    }
    uint32_t seed = 0;
    errorText = ParseDemoFile(bytes.data(), bytes.size(), productVersion, seed);
    if (!errorText.empty()) return false;
    // Assigned last, so a file that fails to open, read or parse leaves the current seed as it
    // was.
    randomSeed = seed;
    return true;
}

// A failed save is logged and not reported to the caller.
void BrioAppBase::WriteDemoFile() {
    std::vector<uint8_t> bytes = DemoFileBytes(randomSeed, productVersion, timing.updateCount);
    if (!platform::os::save_file(demoFileName, bytes.data(), bytes.size()))
        quill::log_error().open() << "The demo file '" << demoFileName << "' could not be written\n";
}

void BrioAppBase::PublishDemoCursor() {
    // Both coordinates travel in one value, so the cursor thread can't pair a new x with an old y.
    // The uint16_t casts keep a negative x from spilling its sign into y: x = -5, y = 3 gives
    // 65531 + 3 * 65536 = 262139, and the reader widens each half back through int16_t. The result
    // is never negative, which leaves -1 free to mean that no demo cursor exists.
    demoCursorPosition = int64_t(uint16_t(demoMouseX)) | int64_t(uint16_t(demoMouseY)) << 16;
}

void BrioAppBase::RecordScreenMode() {
    if (!DemoRecording()) return;
    RecordCommand(timing.updateCount, kDemoScreenMode);
    PutByte(window.windowed ? 1 : 0);
    // The rate has one byte in the stream, so 300 is stored as 255. Playback reads the mode byte
    // first and then the rate.
    PutByte(uint8_t(std::clamp(screen.refreshRate, 0, 255)));
}

// Stamps each recorded message with the current update count, the value PlayBackDemoEvents
// compares against to replay it in the same update. The width and order of every Put call here
// must match the Get calls there, or all later events are read out of step.
void BrioAppBase::RecordDemoMessage(const platform::window::Message& m) {
    if (!DemoRecording() || closing) return;
    const bool isMain = m.window != nullptr && m.window == window.mainWindow.get();
    switch (m.message) {
    case pwd::WM_ACTIVATEAPP:
        if (!isMain) return;
        RecordCommand(timing.updateCount, kDemoActivation);
        PutBits(m.wparam != 0 ? 1 : 0, 1);
        return;
    case pwd::WM_SIZE:
        if (!isMain) return;
        RecordCommand(timing.updateCount, kDemoMinimized);
        // Any size kind other than minimized is stored as 0. Repeats do no harm, because playback
        // compares the byte with the current state before it mutes or unmutes.
        PutByte(m.wparam == pwd::size_kind::Minimized ? 1 : 0);
        return;
    case pwd::WM_KEYDOWN:
    case pwd::WM_SYSKEYDOWN:
        RecordCommand(timing.updateCount, kDemoKeyDown);
        PutByte(uint8_t(m.wparam));
        return;
    case pwd::WM_KEYUP:
    case pwd::WM_SYSKEYUP:
        RecordCommand(timing.updateCount, kDemoKeyUp);
        PutByte(uint8_t(m.wparam));
        return;
    case pwd::WM_CHAR:
        RecordCommand(timing.updateCount, kDemoChar);
        // This leading bit announces a 16-bit character. Playback also accepts 0 here, followed by
        // 8 bits.
        PutBits(1, 1);
        PutBits(uint32_t(m.wparam) & 0xFFFF, 16);
        return;
    case pwd::WM_CLOSE:
        if (m.window == nullptr || (m.window != window.mainWindow.get() && m.window != window.invisibleWindow.get()))
            return;
        RecordCommand(timing.updateCount, kDemoClose);
        return;
    case pwd::WM_MOUSEWHEEL:
        RecordCommand(timing.updateCount, kDemoMouseWheel);
        // Stores whole notches, so a delta smaller than kWheelDelta becomes 0. One notch backwards
        // is -1, kept as the eight bits 255 and read back as signed.
        PutBits(uint32_t(pwd::wheel_delta(m.wparam) / pwd::kWheelDelta), 8);
        return;
    default: break;
    }
    if (!IsDemoMouseMessage(m.message)) return;
    // The position has to go first: a button event carries no coordinates, and playback presses at
    // the last position it knows. For a plain move this is all that is recorded.
    RecordMouseMove(timing.updateCount, pwd::x_param(m.lparam), pwd::y_param(m.lparam));
    // The sign tells left from right and 2 marks a double click; 3 is the middle button. Playback
    // reads the code as three signed bits, so it must stay within -4 to 3.
    switch (m.message) {
    case pwd::WM_LBUTTONDOWN: RecordMouseButton(timing.updateCount, true, 1); break;
    case pwd::WM_LBUTTONDBLCLK: RecordMouseButton(timing.updateCount, true, 2); break;
    case pwd::WM_RBUTTONDOWN: RecordMouseButton(timing.updateCount, true, -1); break;
    case pwd::WM_RBUTTONDBLCLK: RecordMouseButton(timing.updateCount, true, -2); break;
    case pwd::WM_MBUTTONDOWN: RecordMouseButton(timing.updateCount, true, 3); break;
    case pwd::WM_LBUTTONUP: RecordMouseButton(timing.updateCount, false, 1); break;
    case pwd::WM_RBUTTONUP: RecordMouseButton(timing.updateCount, false, -1); break;
    case pwd::WM_MBUTTONUP: RecordMouseButton(timing.updateCount, false, 3); break;
    default: break;
    }
}

// Replays the events that belong to the current update and leaves later ones for their own update.
// Call it before the update frames run, as DemoFastForwardStep does, so that input arrives ahead
// of the logic it affects.
void BrioAppBase::PlayBackDemoEvents() {
    if (!DemoPlaying()) return;
    while (!closing && !demoEnded && timing.updateCount == demoLastEventUpdate) {
        if (!ReadEventHeader(false)) break;
        if (!demoEventIsMouse) {
            // The operation that produced these reads its own event when it runs again.
            const int32_t code = demoEventCode;
            // Leaves the whole loop, so that events recorded after this one can't overtake it.
            // ReadFileToBuffer and DemoData pick up their events through TakeCommand.
            if (code == kDemoRegistryRead || code == kDemoRegistryWrite || code == kDemoFileRead || code == kDemoData)
                break;
        }
        // Marks the event as used up. It must come after the check above, which leaves the event
        // pending for the operation that will claim it.
        demoNeedsEvent = true;
        uint32_t a = 0, b = 0;
        if (demoEventIsMouse) {
            if (demoEventCode == 0) {
                // Small moves are signed six-bit offsets from -32 to 31, added to the last
                // position: x = 100 with offset -3 becomes 97.
                if (!GetBits(6, true, a) || !GetBits(6, true, b)) break;
                demoMouseX += int32_t(a);
                demoMouseY += int32_t(b);
                PublishDemoCursor();
                // MapMousePosition changes its arguments, so it works on copies. The next offset
                // has to be added to the unmapped position.
                int32_t x = demoMouseX, y = demoMouseY;
                widgetManager->MapMousePosition(&x, &y);
                widgetManager->MouseMove(x, y);
            } else {
                if (!GetBits(1, false, a) || !GetBits(3, true, b)) break;
                int32_t x = demoMouseX, y = demoMouseY;
                widgetManager->MapMousePosition(&x, &y);
                if (a) widgetManager->MouseDown(x, y, int32_t(b));
                else widgetManager->MouseUp(x, y, int32_t(b));
            }
            continue;
        }
        // Inside this switch a failed read leaves just the switch, and the loop condition decides
        // whether to go on. In the mouse branch above, a failed read ends the loop.
        switch (demoEventCode) {
        case kDemoAbsoluteMouse: {
            // Unsigned twelve-bit coordinates, 0 to 4095, that replace the position and so give
            // later offsets a new base.
            if (!GetBits(12, false, a) || !GetBits(12, false, b)) break;
            demoMouseX = int32_t(a);
            demoMouseY = int32_t(b);
            PublishDemoCursor();
            int32_t x = demoMouseX, y = demoMouseY;
            widgetManager->MapMousePosition(&x, &y);
            widgetManager->MouseMove(x, y);
            break;
        }
        case kDemoActivation:
            if (!GetBits(1, false, a)) break;
            window.isActive = a != 0;
            UpdateActivation();
            if (!window.windowed) widgetManager->MarkAllDirty();
            if (browserLaunchPending && !window.isActive) BrowserLaunchFinished();
            break;
        case kDemoMinimized: {
            uint8_t byte = 0;
            if (!GetByte(byte)) break;
            // Acts on a change only, so a repeated event doesn't mute or unmute a second time.
            if ((byte != 0) != window.minimized) {
                window.minimized = byte != 0;
                if (window.minimized) {
                    if (sound.muteWhenInactive) Mute(true);
                } else {
                    if (sound.muteWhenInactive) Unmute(true);
                    widgetManager->MarkAllDirty();
                }
            }
            UpdateActivation();
            break;
        }
        case kDemoKeyDown:
        case kDemoKeyUp: {
            uint8_t key = 0;
            if (!GetByte(key)) break;
            if (demoEventCode == kDemoKeyDown) widgetManager->KeyDown(key);
            else widgetManager->KeyUp(key);
            break;
        }
        case kDemoChar:
            if (!GetBits(1, false, a) || !GetBits(a ? 16 : 8, false, b)) break;
            widgetManager->KeyChar(char16_t(b));
            break;
        case kDemoClose: Shutdown(); break;
        case kDemoMouseEnter:
            input.mouseInWindow = true;
            ApplyCursor();
            break;
        case kDemoMouseLeave: {
            int32_t x = demoMouseX, y = demoMouseY;
            widgetManager->MapMousePosition(&x, &y);
            widgetManager->MouseExit(x, y);
            input.mouseInWindow = false;
            ApplyCursor();
            break;
        }
        case kDemoLoadingComplete: demoLoadingCompleteSeen = true; break;
        case kDemoFrameTime:
            if (GetBits(16, false, a)) timing.frameTime = int32_t(a);
            break;
        case kDemoMouseWheel:
            if (GetBits(8, true, a)) widgetManager->MouseWheel(int32_t(a));
            break;
        case kDemoScreenMode: {
            uint8_t mode = 0, rate = 0;
            if (!GetByte(mode) || !GetByte(rate)) break;
            window.windowedPreferred = mode != 0;
            screen.refreshRate = rate;
            break;
        }
        case kDemoNothing: break;
        default:
            // A code this program never records: the rest cannot be read in step.
            quill::log_warning().open() << "Demo playback stops at an unknown event " << demoEventCode << '\n';
            EndDemo();
            break;
        }
    }
}

// During playback the buffer is filled from the demo; during recording its contents are written to
// the demo. In an ordinary run it is left untouched.
void BrioAppBase::DemoData(Buffer& buffer) {
    if (DemoPlaying()) {
        if (closing || closeRequested) return;
        uint32_t length = 0;
        std::vector<uint8_t> bytes;
        // Cleared before the read, so a missing or damaged event yields an empty buffer rather
        // than the caller's old data.
        buffer.Clear();
        if (TakeCommand(timing.updateCount, kDemoData) && GetInt32(length) && GetBytes(length, bytes))
            buffer.Assign(bytes.data(), int(bytes.size()));
        return;
    }
    if (!DemoRecording() || closing) return;
    RecordCommand(timing.updateCount, kDemoData);
    PutInt32(uint32_t(buffer.ByteSize()));
    if (buffer.ByteSize() > 0) PutBytes(buffer.Bytes(), size_t(buffer.ByteSize()));
}

// Playback answers from the demo without opening the file, so the outcome matches the recording
// even if the file has since changed. With bypassDemo the real file is read and nothing is
// recorded. On every failure the buffer keeps its former contents.
bool BrioAppBase::ReadFileToBuffer(const std::string& path, Buffer& buffer, bool bypassDemo) {
    if (DemoPlaying() && !bypassDemo) {
        if (closing || closeRequested) return false;
        uint32_t found = 0, length = 0;
        std::vector<uint8_t> bytes;
        if (!TakeCommand(timing.updateCount, kDemoFileRead) || !GetBits(1, false, found) || !found) return false;
        if (!GetInt32(length) || !GetBytes(length, bytes)) return false;
        buffer.Clear();
        buffer.Assign(bytes.data(), int(bytes.size()));
        return true;
    }
    const bool record = DemoRecording() && !bypassDemo && !closing;
    std::vector<uint8_t> bytes;
    bool found = false;
    if (PakFile* file = PakFileOpen(path, "rb")) {
        found = true;
        PakFileSeek(file, 0, SEEK_END);
        const int size = PakFileTell(file);
        PakFileSeek(file, 0, SEEK_SET);
        if (size < 0 || int64_t(size) > kMaxDemoFileBytes) {
            found = false;
        } else {
            bytes.resize(size_t(size));
            // A short read counts as not found, so a partly filled buffer is never handed out.
            if (size > 0 && PakFileRead(bytes.data(), 1, size, file) != size) found = false;
        }
        PakFileClose(file);
    }
    if (!found) {
        if (record) {
            // Failures are recorded too, as a single 0 bit. Playback expects one event for each
            // call, and a skipped one would put the rest out of step.
            RecordCommand(timing.updateCount, kDemoFileRead);
            PutBits(0, 1);
        }
        return false;
    }
    buffer.Clear();
    buffer.Assign(bytes.data(), int(bytes.size()));
    if (record) {
        RecordCommand(timing.updateCount, kDemoFileRead);
        PutBits(1, 1);
        PutInt32(uint32_t(bytes.size()));
        PutBytes(bytes.data(), bytes.size());
    }
    return true;
}

std::string BrioAppBase::FinishDemoForCrashReport() {
    std::string attach;
    if (DemoRecording()) {
        // Has to happen before the flags below are cleared, while the run still counts as
        // recording.
        WriteDemoFile();
        attach = demoFileName;
    }
    // Nothing more is recorded or played, nor written again at the end.
    recordingDemo = false;
    playingDemo = false;
    demoStarted = false;
    // Hands the cursor thread back to the real mouse.
    demoCursorPosition = -1;
    return attach;
}

// --- playback controls ---

void BrioAppBase::DemoControlKey(char16_t key) {
    static const int32_t kBackMs[] = {120000, 90000, 60000, 30000, 10000, 5000};
    const int32_t step = std::max(timing.updateInterval, 1);
    if (key >= u'4' && key <= u'9') {
        // Keys 4 to 9 choose a time before the end, from two minutes down to five seconds. With 10
        // ms updates, key 4 aims 120000 / 10 = 12000 updates before the end. A target already
        // passed has no effect, since playback only moves forward.
        demoJumpTarget = demoLength - kBackMs[key - u'4'] / step;
        return;
    }
    switch (key) {
    case u'+': timing.speedFactor *= 1.5; break;
    case u'-': timing.speedFactor /= 1.5; break;
    case u'=': timing.speedFactor = 1; break;
    case u'0': demoJumpTarget = demoLength; break;
    case u'm':
    case u'M': demoFastForward = true; break;
    case u'n':
    case u'N':
        // One update past the current one. The demoSingleStep flag makes DemoFastForwardStep keep
        // the sound on and draw straight after that update.
        demoJumpTarget = timing.updateCount + 1;
        demoSingleStep = true;
        break;
    case u'p':
    case u'P':
        timing.paused = !timing.paused;
        ResetElapsedTime();
        break;
    case u's':
    case u'S': ToggleDemoMute(); break;
    default: break;
    }
}

// Music and effects are toggled separately, so if one is at zero and the other is not, the first
// is restored while the second is silenced.
void BrioAppBase::ToggleDemoMute() {
    if (sound.musicVolume != 0) {
        sound.savedMusicVolume = sound.musicVolume;
        SetMusicVolume(0);
    } else {
        SetMusicVolume(sound.savedMusicVolume);
    }
    if (sound.sfxVolume != 0) {
        sound.savedSfxVolume = sound.sfxVolume;
        SetSfxVolume(0);
    } else {
        SetSfxVolume(sound.savedSfxVolume);
    }
}

int32_t BrioAppBase::GetDemoTimeLeft() {
    if (!DemoPlaying()) return 0;
    // Widened to 64 bits before multiplying, as a long demo's milliseconds can exceed an int32_t.
    // 600 updates left at 10 ms give 6000.
    const int64_t ms = (int64_t(demoLength) - timing.updateCount) * timing.updateInterval;
    return int32_t(std::clamp<int64_t>(ms, 0, INT32_MAX));
}

std::string BrioAppBase::DemoTimeLeft(int32_t update) const {
    // Fractions of a second are dropped, and an update past the end shows zero. 372500 updates
    // left at 10 ms are 3725 seconds, shown as 01:02:05.
    const int64_t seconds = std::max<int64_t>((int64_t(demoLength) - update) * timing.updateInterval / 1000, 0);
    return FormatString("%02d:%02d:%02d", int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60));
}

// The text is the time left before the end, not the time since the start. Each colon multiplies
// what came before by 60, so "1:30" gives 1 * 60 + 30 = 90 seconds. Spaces are skipped; any other
// character, or a text without digits, returns false and keeps the old target.
bool BrioAppBase::DemoJumpToTime(const std::string& text) {
    int64_t total = 0;
    bool any = false;
    int64_t part = 0;
    for (size_t i = 0; i < std::min<size_t>(text.size(), 500); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            // The caps here and on the total keep long digit strings from overflowing the 64-bit
            // sums.
            part = std::min<int64_t>(part * 10 + (c - '0'), 1000000);
            any = true;
        } else if (c == ':') {
            total = std::min<int64_t>(total * 60 + part, 1000000000);
            part = 0;
        } else if (c != ' ') {
            return false;
        }
    }
    if (!any) return false;
    total = std::min<int64_t>(total * 60 + part, 1000000000);
    // Aims one second earlier than asked. For 90 seconds at 10 ms per update the target is 91 *
    // 1000 / 10 = 9100 updates before the end.
    const int64_t target = int64_t(demoLength) - (total + 1) * 1000 / std::max(timing.updateInterval, 1);
    demoJumpTarget = int32_t(std::max<int64_t>(target, INT32_MIN));
    return true;
}

std::vector<std::pair<std::string, int32_t>> BrioAppBase::DemoMarkerList() const {
    std::vector<std::pair<std::string, int32_t>> entries;
    // Markers already reached are left out, because a jump can't go back. Each label shows the
    // time left at the marker, and the number beside it can serve as a jump target.
    for (const DemoMarker& marker : demoMarkers)
        if (marker.update > timing.updateCount)
            entries.emplace_back(FormatString("%s (%s)", marker.name.c_str(), DemoTimeLeft(marker.update).c_str()),
                                 marker.update);
    return entries;
}

// Returns true when it has run the updates for this turn, and false when playback should go on at
// normal speed. It gives control back about once a second during a long skip, so the caller isn't
// blocked until the target.
bool BrioAppBase::DemoFastForwardStep() {
    if (!DemoPlaying()) return false;
    auto ahead = [this] { return timing.updateCount < demoJumpTarget || demoFastForward; };
    if (!ahead()) {
        if (sound.demoMuted) {
            // Sounds are stopped before unmuting, so those begun during the skip don't suddenly
            // become audible.
            if (soundManager) soundManager->StopAllSounds();
            Unmute(true);
            sound.demoMuted = false;
        }
        return false;
    }
    if (!sound.demoMuted && !demoSingleStep) {
        Mute(true);
        sound.demoMuted = true;
    }
    for (;;) {
        AccumulateElapsedTime();
        // Throws away the real time gathered during the skip, so that it isn't made up with extra
        // updates afterwards.
        timing.elapsedPool = 0;
        const int32_t before = timing.updateCount;
        PlayBackDemoEvents();
        if (DoUpdateFrames()) ProcessSafeDeleteList();
        // When no update went by, looping again could spin without end, so control returns to the
        // caller.
        if (timing.updateCount == before) return true;
        // Keeps skipping without drawing until a second has passed since the last forced draw.
        // Reaching the target or single stepping draws at once.
        if (ahead() && Now() - demoLastForcedDraw < 1000 && !demoSingleStep) continue;
        demoSingleStep = false;
        demoLastForcedDraw = Now();
        DrawDirtyStuff();
        return true;
    }
}

}  // namespace Brio

// A demo's events: bit-packed, stamped with update numbers, and the ".dmo" file that holds them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/services/buffer.h"

namespace Brio {

struct DemoMarker {
    std::string name;
    int32_t update = 0;
};

// Command codes of the event stream (mouse moves and buttons have their own flag).
enum DemoCommand : int32_t {
    kDemoAbsoluteMouse = 0,
    kDemoActivation = 1,
    kDemoMinimized = 2,
    kDemoKeyDown = 3,
    kDemoKeyUp = 4,
    kDemoChar = 5,
    kDemoClose = 6,
    kDemoMouseEnter = 7,
    kDemoMouseLeave = 8,
    kDemoLoadingComplete = 9,
    kDemoRegistryRead = 11,
    kDemoRegistryWrite = 12,
    // The length of the update that follows: the game's updates need not be fixed steps.
    kDemoFrameTime = 13,
    kDemoFileRead = 15,
    kDemoData = 18,
    kDemoMouseWheel = 21,
    kDemoScreenMode = 23,
    kDemoNothing = 31
};

constexpr uint32_t kDemoMagic = 0x42BEEF78;
constexpr uint32_t kDemoVersion = 2;

// The recording or the played demo: the stream, its read state and the last mouse position.
// Reads never leave the stream: a read that does not fit ends the demo (`demoEnded`).
class DemoStream {
public:
    // --- recording (every event is stamped with `update`) ---
    // Fills a gap of more than 15 updates with "nothing" events, then writes the 4-bit delta.
    void WriteEventHeader(int32_t update);
    void RecordCommand(int32_t update, int32_t code);
    // A move to (x, y) in client coordinates: relative when less than 32 away in both directions.
    void RecordMouseMove(int32_t update, int32_t x, int32_t y);
    // Click codes 1 left, 2 left double, 3 middle, -1 right, -2 right double.
    void RecordMouseButton(int32_t update, bool down, int32_t clickCode);
    // A payload of a command just recorded.
    void PutBits(uint32_t value, int count) { demoBuffer.PutBits(value, count); }
    void PutByte(uint8_t value) { demoBuffer.PutByte(value); }
    void PutInt32(uint32_t value) { demoBuffer.PutInt32(value); }
    void PutBytes(const void* bytes, size_t count);

    // --- playback ---
    // Reads the next header when one is needed (at its update, or at once when forced); answers
    // whether the event is due at `update`. False once the demo has ended.
    bool ReadEventHeader(int32_t update, bool force);
    // Whether the header read is the due command `code`; when not, the demo has gone out of step
    // and ends. Consumes the header.
    bool TakeCommand(int32_t update, int32_t code);
    // Payload reads; false (and the demo ended) when the stream holds too few bits.
    bool GetBits(int count, bool isSigned, uint32_t& value);
    bool GetByte(uint8_t& value);
    bool GetInt32(uint32_t& value);
    // `count` bytes, checked against what the stream holds before anything is allocated.
    bool GetBytes(uint32_t count, std::vector<uint8_t>& bytes);
    int64_t BitsLeft() const { return int64_t(demoBuffer.BitSize()) - demoBuffer.ReadPosition(); }
    // Marks the demo finished: nothing more is read, and the loop no longer updates.
    void EndDemo() { demoEnded = true; }
    // Back to the start of the stream, as after loading.
    void RewindDemo();

    // --- the file ---
    // Reads a whole ".dmo" file; the answer is the error text, empty when it was taken. On
    // success the stream, length, markers and `seed` are replaced and reading starts afresh.
    std::string ParseDemoFile(const uint8_t* bytes, size_t size, const std::string& productVersion, uint32_t& seed);
    // The file bytes of the recording so far, as if the run ended at update `length`.
    std::vector<uint8_t> DemoFileBytes(uint32_t seed, const std::string& productVersion, int32_t length) const;

    Buffer demoBuffer;
    int32_t demoLength = 0;
    std::vector<DemoMarker> demoMarkers;
    int32_t demoLastEventUpdate = 0;
    bool demoNeedsEvent = true;
    bool demoEventIsMouse = false;
    int32_t demoEventCode = 0;
    int32_t demoMouseX = 0;
    int32_t demoMouseY = 0;
    bool demoLoadingCompleteSeen = false;
    bool demoEnded = false;
    // The frame time last recorded: a new one is recorded only when it changes.
    int32_t demoRecordedFrameTime = 0;
    // Where the header of the event in hand starts in the stream.
    int32_t demoEventPosition = 0;
};

}  // namespace Brio

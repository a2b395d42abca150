// A demo's events: bit-packed, stamped with update numbers, and the ".dmo" file that holds them.
#include "framework/app/demo_stream.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace Brio {

namespace {

// Packs input and other run events into a bit stream for later playback, and saves or loads that
// stream with its seed, version text and markers. An event is a 4-bit count of updates since the
// previous one, a flag bit, then either a 5-bit command code or a mouse bit with its fields; a
// command's payload follows directly. Recording and reading both keep the running sum of those
// counts in demoLastEventUpdate, so their layouts must change together. A reader takes a header,
// then its whole payload, then sets demoNeedsEvent; a read that does not fit ends the demo.
constexpr int kDeltaBits = 4;
// The largest value that fits in kDeltaBits (2^4 - 1), so the two change together.
constexpr int32_t kMaxDelta = 15;
constexpr size_t kMaxVersionText = 255;
const char* const kInvalidDemo = "Invalid demo file.";

// Little-endian reads over the file's bytes that never pass its end.
class DemoFileReader {
public:
    DemoFileReader(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}
    // Reads check and Skip clamps, so at_ never passes size_ and this unsigned subtraction cannot
    // wrap.
    size_t Left() const { return size_ - at_; }
    bool U16(uint32_t& value) {
        if (Left() < 2) return false;
        value = uint32_t(bytes_[at_]) | uint32_t(bytes_[at_ + 1]) << 8;
        at_ += 2;
        return true;
    }
    bool U32(uint32_t& value) {
        if (Left() < 4) return false;
        // Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more would
        // not fit after the shift by 24.
        value = uint32_t(bytes_[at_]) | uint32_t(bytes_[at_ + 1]) << 8 | uint32_t(bytes_[at_ + 2]) << 16 |
                uint32_t(bytes_[at_ + 3]) << 24;
        at_ += 4;
        return true;
    }
    bool Text(size_t count, std::string& text) {
        if (Left() < count) return false;
        text.assign(reinterpret_cast<const char*>(bytes_ + at_), count);
        at_ += count;
        return true;
    }
    const uint8_t* Here() const { return bytes_ + at_; }
    void Skip(size_t count) { at_ += std::min(count, Left()); }

private:
    const uint8_t* bytes_;
    size_t size_;
    size_t at_ = 0;
};

// Keeps only the low 16 bits, so callers cap a length before writing it.
void put_u16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void put_u32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

}  // namespace

// Going from update 10 to 50 leaves a gap of 40: two fillers of 15, then a delta of 10. The stream
// then stands just after the delta, so the caller must write the flag bit next.
void DemoStream::WriteEventHeader(int32_t update) {
    // An update before the last event becomes delta 0, so that event plays at the last event's
    // update.
    int32_t delta = std::max(update - demoLastEventUpdate, 0);
    while (delta > kMaxDelta) {
        demoBuffer.PutBits(uint32_t(kMaxDelta), kDeltaBits);
        demoBuffer.PutBits(0, 1);
        demoBuffer.PutBits(uint32_t(kDemoNothing), 5);
        delta -= kMaxDelta;
    }
    demoBuffer.PutBits(uint32_t(delta), kDeltaBits);
    demoLastEventUpdate = std::max(update, demoLastEventUpdate);
}

void DemoStream::RecordCommand(int32_t update, int32_t code) {
    WriteEventHeader(update);
    demoBuffer.PutBits(0, 1);
    demoBuffer.PutBits(uint32_t(code), 5);
}

void DemoStream::RecordMouseMove(int32_t update, int32_t x, int32_t y) {
    const int32_t dx = x - demoMouseX;
    const int32_t dy = y - demoMouseY;
    // The difference must fit six signed bits. From x = 100, a move to 131 is stored as +31, while
    // 132 takes the absolute form.
    if (dx > -32 && dx < 32 && dy > -32 && dy < 32) {
        WriteEventHeader(update);
        demoBuffer.PutBits(1, 1);
        demoBuffer.PutBits(0, 1);
        demoBuffer.PutBits(uint32_t(dx), 6);
        demoBuffer.PutBits(uint32_t(dy), 6);
        demoMouseX = x;
        demoMouseY = y;
        return;
    }
    // Twelve bits each: the position playback will reproduce is what the next move is measured from.
    const int32_t storedX = std::clamp(x, 0, 4095);
    const int32_t storedY = std::clamp(y, 0, 4095);
    RecordCommand(update, kDemoAbsoluteMouse);
    demoBuffer.PutBits(uint32_t(storedX), 12);
    demoBuffer.PutBits(uint32_t(storedY), 12);
    demoMouseX = storedX;
    demoMouseY = storedY;
}

void DemoStream::RecordMouseButton(int32_t update, bool down, int32_t clickCode) {
    WriteEventHeader(update);
    demoBuffer.PutBits(1, 1);
    demoBuffer.PutBits(1, 1);
    demoBuffer.PutBits(down ? 1 : 0, 1);
    // The code is kept in two's complement: -1 becomes 111, -2 becomes 110 and 3 becomes 011, so
    // it has to be read back as signed.
    demoBuffer.PutBits(uint32_t(clickCode), 3);
}

void DemoStream::PutBytes(const void* bytes, size_t count) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < count; ++i) demoBuffer.PutByte(p[i]);
}

// With the last event at update 10 and a next delta of 3, an unforced call at 10 reads the header
// and answers false. The header stays in hand until the call at 13 answers true. The test is for
// equality, so updates must not be skipped.
bool DemoStream::ReadEventHeader(int32_t update, bool force) {
    if (demoEnded) return false;
    if (demoNeedsEvent && (force || update == demoLastEventUpdate)) {
        // The shortest event is a mouse header; anything less is the padding of the last byte.
        if (BitsLeft() < kDeltaBits + 2) {
            EndDemo();
            return false;
        }
        // Taken before any header bit is read, so it marks the header's start.
        demoEventPosition = demoBuffer.ReadPosition();
        uint32_t delta = 0, mouse = 0, kind = 0;
        GetBits(kDeltaBits, false, delta);
        GetBits(1, false, mouse);
        // The length check above covers only a mouse header. A command needs four bits more, so
        // this read can still run out and end the demo.
        if (!GetBits(mouse ? 1 : 5, false, kind)) return false;
        // A stream of more than two billion updates is damage, not a recording.
        if (demoLastEventUpdate > INT32_MAX - int32_t(delta)) {
            EndDemo();
            return false;
        }
        demoLastEventUpdate += int32_t(delta);
        demoEventIsMouse = mouse != 0;
        demoEventCode = int32_t(kind);
        demoNeedsEvent = false;
    }
    return !demoNeedsEvent && update == demoLastEventUpdate;
}

// The header is read at once, even when its update lies ahead. On true the stream stands at the
// command's payload, which the caller must read in full before the next header.
bool DemoStream::TakeCommand(int32_t update, int32_t code) {
    // Fillers that fell due are nothing to apply: pass them to reach the real event.
    while (ReadEventHeader(update, true) && !demoEventIsMouse && demoEventCode == kDemoNothing) demoNeedsEvent = true;
    if (demoEnded) return false;
    if (demoNeedsEvent || update != demoLastEventUpdate || demoEventIsMouse || demoEventCode != code) {
        EndDemo();
        return false;
    }
    demoNeedsEvent = true;
    return true;
}

bool DemoStream::GetBits(int count, bool isSigned, uint32_t& value) {
    if (demoEnded || BitsLeft() < count) {
        EndDemo();
        value = 0;
        return false;
    }
    value = demoBuffer.GetBits(count, isSigned);
    return true;
}

bool DemoStream::GetByte(uint8_t& value) {
    uint32_t bits = 0;
    if (!GetBits(8, false, bits)) return false;
    value = uint8_t(bits);
    return true;
}

bool DemoStream::GetInt32(uint32_t& value) {
    if (demoEnded || BitsLeft() < 32) {
        EndDemo();
        value = 0;
        return false;
    }
    value = demoBuffer.GetInt32();
    return true;
}

bool DemoStream::GetBytes(uint32_t count, std::vector<uint8_t>& bytes) {
    bytes.clear();
    // Dividing gives the whole bytes left: with 20 bits, a count of 2 passes and 3 ends the demo.
    // The 64-bit comparison also holds for the largest count.
    if (demoEnded || BitsLeft() / 8 < int64_t(count)) {
        EndDemo();
        return false;
    }
    bytes.resize(count);
    for (uint32_t i = 0; i < count; ++i) bytes[i] = demoBuffer.GetByte();
    return true;
}

// The update and mouse position return to the zeros a new recording starts from, since deltas and
// relative moves add up from there. Length and markers stay.
void DemoStream::RewindDemo() {
    demoBuffer.Rewind();
    demoLastEventUpdate = 0;
    demoNeedsEvent = true;
    demoEventIsMouse = false;
    demoEventCode = 0;
    demoMouseX = 0;
    demoMouseY = 0;
    demoLoadingCompleteSeen = false;
    demoEnded = false;
    demoEventPosition = 0;
}

// Everything is read into locals first, so a refused file leaves the current stream, markers and
// seed as they were.
std::string DemoStream::ParseDemoFile(const uint8_t* bytes, size_t size, const std::string& productVersion,
                                      uint32_t& seed) {
    DemoFileReader in(bytes, size);
    uint32_t magic = 0, version = 0, fileSeed = 0, textLength = 0;
    if (!in.U32(magic) || magic != kDemoMagic) return kInvalidDemo;
    if (!in.U32(version) || !in.U32(fileSeed) || !in.U16(textLength) || in.Left() < textLength) return kInvalidDemo;
    std::string text;
    in.Text(std::min<size_t>(textLength, kMaxVersionText), text);
    // Passes the rest of a long text: of 300 bytes, 255 were read and 45 are skipped here.
    in.Skip(textLength - text.size());
    if (text != productVersion) return "This demo file appears to be for '" + text + "'";

    std::vector<DemoMarker> markers;
    if (version > 1) {
        uint32_t blockLength = 0;
        // A block that fills all the remaining bytes is refused too, because the demo length must
        // follow it.
        if (!in.U32(blockLength) || blockLength >= in.Left()) return kInvalidDemo;
        // A separate reader keeps marker reads inside the block, while the outer one steps over
        // the block whole.
        DemoFileReader block(in.Here(), blockLength);
        in.Skip(blockLength);
        uint32_t count = 0;
        if (!block.U32(count)) return kInvalidDemo;
        // Every marker takes at least six bytes: a count beyond that is a lie.
        if (count > block.Left() / 6) return kInvalidDemo;
        markers.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t nameLength = 0, update = 0;
            DemoMarker marker;
            if (!block.U16(nameLength) || !block.Text(nameLength, marker.name) || !block.U32(update) ||
                update > uint32_t(INT32_MAX))
                return kInvalidDemo;
            marker.update = int32_t(update);
            markers.push_back(std::move(marker));
        }
    }
    uint32_t length = 0;
    if (!in.U32(length) || length > uint32_t(INT32_MAX) || in.Left() < 1) return kInvalidDemo;

    demoBuffer.Clear();
    // Capped so that a bit position, eight per byte, still fits a 32-bit int such as
    // demoEventPosition.
    demoBuffer.Assign(in.Here(), int(std::min<size_t>(in.Left(), size_t(INT32_MAX / 8))));
    demoLength = int32_t(length);
    demoMarkers = std::move(markers);
    seed = fileSeed;
    RewindDemo();
    return {};
}

// Writes the fields in the order ParseDemoFile reads them.
std::vector<uint8_t> DemoStream::DemoFileBytes(uint32_t seed, const std::string& productVersion, int32_t length) const {
    std::vector<uint8_t> out;
    put_u32(out, kDemoMagic);
    put_u32(out, kDemoVersion);
    put_u32(out, seed);
    const size_t textLength = std::min(productVersion.size(), kMaxVersionText);
    put_u16(out, uint32_t(textLength));
    out.insert(out.end(), productVersion.begin(), productVersion.begin() + std::ptrdiff_t(textLength));

    // Built apart because its size is written ahead of it.
    std::vector<uint8_t> block;
    put_u32(block, uint32_t(demoMarkers.size()));
    for (const DemoMarker& marker : demoMarkers) {
        const size_t nameLength = std::min<size_t>(marker.name.size(), 0xFFFF);
        put_u16(block, uint32_t(nameLength));
        block.insert(block.end(), marker.name.begin(), marker.name.begin() + std::ptrdiff_t(nameLength));
        put_u32(block, uint32_t(marker.update));
    }
    put_u32(out, uint32_t(block.size()));
    out.insert(out.end(), block.begin(), block.end());
    put_u32(out, uint32_t(length));

    // The stream runs on to the run's last update, so that playback stops where the recording did.
    DemoStream tail;
    // The closing events go into a copy, so the recording itself is unchanged and can go on.
    tail.demoBuffer = demoBuffer;
    tail.demoLastEventUpdate = demoLastEventUpdate;
    // With the last event at 10 and a length of 40, this adds one filler at 25 and the final one
    // at 40.
    if (length > demoLastEventUpdate) tail.RecordCommand(length, kDemoNothing);
    const uint8_t* stream = tail.demoBuffer.Bytes();
    if (stream) out.insert(out.end(), stream, stream + tail.demoBuffer.ByteSize());
    return out;
}

}  // namespace Brio

// Fuzzes ".dmo" files: the file's fields, then every event of the stream with its payload, as
// playback reads them.
#include "framework/app/demo_stream.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Reads the payload of the event in hand; false once the demo has ended.
bool read_payload(Brio::DemoStream& demo) {
    uint32_t a = 0, b = 0;
    uint8_t byte = 0;
    std::vector<uint8_t> bytes;
    if (demo.demoEventIsMouse) {
        if (demo.demoEventCode == 0) return demo.GetBits(6, true, a) && demo.GetBits(6, true, b);
        return demo.GetBits(1, false, a) && demo.GetBits(3, true, b);
    }
    switch (demo.demoEventCode) {
    case Brio::kDemoAbsoluteMouse: return demo.GetBits(12, false, a) && demo.GetBits(12, false, b);
    case Brio::kDemoActivation: return demo.GetBits(1, false, a);
    case Brio::kDemoMinimized:
    case Brio::kDemoKeyDown:
    case Brio::kDemoKeyUp: return demo.GetByte(byte);
    case Brio::kDemoChar: return demo.GetBits(1, false, a) && demo.GetBits(a ? 16 : 8, false, b);
    case Brio::kDemoRegistryRead:
        if (!demo.GetBits(1, false, a)) return false;
        return !a || (demo.GetInt32(a) && demo.GetInt32(b) && demo.GetBytes(b, bytes));
    case Brio::kDemoRegistryWrite: return demo.GetBits(1, false, a);
    case Brio::kDemoFrameTime: return demo.GetBits(16, false, a);
    case Brio::kDemoFileRead:
        if (!demo.GetBits(1, false, a)) return false;
        return !a || (demo.GetInt32(b) && demo.GetBytes(b, bytes));
    case Brio::kDemoData: return demo.GetInt32(b) && demo.GetBytes(b, bytes);
    case Brio::kDemoMouseWheel: return demo.GetBits(8, true, a);
    case Brio::kDemoScreenMode: return demo.GetByte(byte) && demo.GetByte(byte);
    case Brio::kDemoClose:
    case Brio::kDemoMouseEnter:
    case Brio::kDemoMouseLeave:
    case Brio::kDemoLoadingComplete:
    case Brio::kDemoNothing: return true;
    default: demo.EndDemo(); return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Brio::DemoStream demo;
    uint32_t seed = 0;
    if (!demo.ParseDemoFile(data, size, "1.0.0.0", seed).empty()) return 0;
    // Walk the updates as the loop does: every due event, then the next update.
    for (int32_t update = 0; !demo.demoEnded; ++update) {
        while (demo.ReadEventHeader(update, false)) {
            demo.demoNeedsEvent = true;
            if (!read_payload(demo)) break;
        }
        if (demo.demoNeedsEvent && demo.BitsLeft() < 6) break;
    }
    // A recording of what was read writes a file that reads back.
    const int32_t length = std::min(demo.demoLength, demo.demoLastEventUpdate + 1000);
    std::vector<uint8_t> again = demo.DemoFileBytes(seed, "1.0.0.0", length);
    Brio::DemoStream reread;
    if (!reread.ParseDemoFile(again.data(), again.size(), "1.0.0.0", seed).empty()) __builtin_trap();
    return 0;
}

// The volume and pitch laws of sound instances.
#include "framework/sound/sound_volume.h"

#include <algorithm>
#include <cmath>

namespace Brio {

int32_t VolumeToAttenuation(double volume) {
    if (!(volume > 0.0)) volume = 0.0;  // NaN and negatives are silence
    const double db = std::trunc((std::log10(9.0 * volume + 1.0) - 1.0) * 2333.0);
    if (db < -2000.0) return -10000;
    return static_cast<int32_t>(std::min(db, 0.0));
}

uint32_t PitchedFrequency(double semitones, uint32_t base_hz) {
    double f = std::pow(1.0594630943592953, semitones) * base_hz;
    if (!(f >= 100.0)) f = 100.0;  // NaN too
    f = std::min(f, 100000.0);
    return static_cast<uint32_t>(f);
}

}  // namespace Brio

// The volume and pitch laws of sound instances.
#pragma once

#include <cstdint>

namespace Brio {

// Attenuation in hundredths of a decibel for a linear volume: trunc((log10(9v + 1) - 1) x 2333),
// with anything below -2000 made silence (-10000). 1.0 gives 0; volumes above 1 give 0.
int32_t VolumeToAttenuation(double volume);

// The frequency `semitones` away from `base_hz` (twelfth root of 2 a semitone), clamped to
// 100 ... 100000 Hz and truncated.
uint32_t PitchedFrequency(double semitones, uint32_t base_hz);

}  // namespace Brio

// The engine's random numbers, drawn from the game's generator (0..32767); the effects_ forms
// draw from the effects' run instead, for what only shows or sounds.
#pragma once

namespace quill::kestrel {

// low + (high - low) * rand() / 32767: both bounds can come out.
float random_float(float low, float high);
// low + rand() modulo the width of [low, high]; bounds given the wrong way round are swapped.
int random_int(int low, int high);
// a + (b - a) x (one of 0, 0.01, ..., 1) when b > a, else a.
float random_between(float a, float b);

float effects_random_float(float low, float high);
float effects_random_between(float a, float b);

}  // namespace quill::kestrel

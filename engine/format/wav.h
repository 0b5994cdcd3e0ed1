#pragma once
// The program's sounds, generated as 16-bit mono PCM WAV files.

#include "engine/format/binary.h"

namespace velmora {

// A tone of `hz` for `ms` milliseconds, faded in and out, at 22050 samples per second.
Bytes toneWav(double hz, int ms);
// The alert: two short rising tones.
Bytes alertWav();
// The goal: a rising fanfare of three tones and a long fourth.
Bytes goalWav();

}  // namespace velmora

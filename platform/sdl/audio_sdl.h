#pragma once
// Audio through the sound device: 64 mixer channels, sound files decoded on their first
// play and kept. A WAV file must pass mw::read_wav_header before the decoder sees it.
#include <memory>

#include "platform/services/audio.h"

namespace mw {

// Opens the sound device. When it cannot be opened (or another device backend is
// already open), says so once in the log and returns the null backend instead.
std::unique_ptr<Audio> make_sdl_audio(SoundLookup lookup);

}  // namespace mw

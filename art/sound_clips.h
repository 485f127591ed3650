// The game's sounds, synthesised from short recipes by clip id: mono float
// samples in -1..1 at kClipSampleRate.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sp {

inline constexpr int kClipSampleRate = 44100;

// Every clip id with a recipe: the clips the game's scenes name.
const std::vector<std::string>& ClipIds();

// The samples of a clip; empty for an id without a recipe.
std::vector<float> SynthesizeClip(std::string_view id);

// Whether the clip is made to loop (the background tune): seconds long where
// an effect lasts a moment, and as many milliseconds to synthesise.
bool ClipLoops(std::string_view id);

}  // namespace sp

// Encodes mono samples as an Ogg Vorbis file in memory.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Bake
{

// The samples (mono, -1..1) as Ogg Vorbis bytes at `quality` (-0.1..1, variable bit rate).
// The stream's serial number is fixed, so equal samples give equal bytes. None with a
// reason in `error` when the encoder refuses the settings.
std::optional<std::vector<std::uint8_t>> EncodeOgg(std::span<const float> samples, int sampleRate,
                                                   float quality, std::string* error);

} // namespace Bake

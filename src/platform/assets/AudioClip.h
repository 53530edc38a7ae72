// Sound and music clips are engine objects; the asset loaders hand them out under this name too.
#pragma once

#include "engine/AudioClip.h"

namespace Assets
{
using AudioClip = Engine::AudioClip;
} // namespace Assets

// Renders a sound recipe into mono samples.
#pragma once

#include "SoundRecipe.h"

#include <vector>

namespace Bake
{

// The recipe's sound as mono samples in -1..1 at the recipe's sample rate. Deterministic:
// the same recipe always gives the same samples. A looping recipe wraps every tail that
// runs past its length back onto the start, so the samples repeat without a seam.
std::vector<float> Render(const SoundRecipe& recipe);

} // namespace Bake

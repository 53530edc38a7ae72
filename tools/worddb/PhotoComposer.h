// Composes the pictures of the picture challenges from clip art, as the plan places it.
#pragma once

#include "worddb/PhotoPlan.h"

#include <filesystem>

namespace Tools::WordDb
{

// Draws `picture` at 640 x 348: its scene's background, then each object's clip art (read from
// `clipArtDir`, transparent margins cut off) fitted into its box and resting on the box bottom,
// with a soft shadow where the scene has ground. Labels are not drawn: the game shows them.
// The result is written to `output` as an 8-bit palette PNG of at most 128 colours, which keeps
// the shipped pictures small. Throws BuildError when clip art cannot be read or the file written.
void ComposePhoto(const PlanPicture& picture, const std::filesystem::path& clipArtDir,
                  const std::filesystem::path& output);

// Writes one PNG showing every picture of `plan` (read from `pictureDir`) at two fifths of their
// size, ten to a row, each with its number, title and answer words beneath: a contact sheet to
// look the pictures over at once. Throws BuildError when a picture cannot be read or the sheet written.
void WriteContactSheet(const std::vector<PlanPicture>& plan, const std::filesystem::path& pictureDir,
                       const std::filesystem::path& output);

} // namespace Tools::WordDb

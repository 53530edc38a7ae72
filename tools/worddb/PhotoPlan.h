// The committed plan of the picture challenges: which clip art stands where, and each label's place.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Tools::WordDb
{

// The reference picture that label positions are given on.
constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 348;
// The label box the plan keeps inside the picture: the game draws each word's label with its
// top-left corner at the label position; these are its largest expected size in picture pixels.
constexpr int kLabelHeight = 36;
constexpr int LabelWidth(std::size_t letters)
{
    return 16 * static_cast<int>(letters) + 28;
}

// One object of a picture: the answer word it stands for, the box it is drawn in, the top-left
// corner of its label and the clip-art file (relative to the clip-art folder) it is drawn from.
struct PlanObject
{
    std::string Word;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    int LabelX = 0;
    int LabelY = 0;
    std::string ClipArt;
    std::string Where; // file:line, for messages
};

// One picture challenge: its number, picture file name, background scene, title and objects.
struct PlanPicture
{
    int Number = 0;
    std::string Image;
    std::string Scene;
    std::string Title;
    std::vector<PlanObject> Objects;
    std::string Where;
};

// Reads the plan file. Throws BuildError naming the file and line when a line is malformed, the
// numbers do not run 1, 2, 3, ..., a picture has other than 3 to 6 objects or a word twice, a word
// is not upper-case letters only, an image name is not "photo_NNN.png" with its own number, or a
// box or label box leaves the 640 x 348 picture.
std::vector<PlanPicture> ReadPhotoPlan(const std::filesystem::path& path);

} // namespace Tools::WordDb

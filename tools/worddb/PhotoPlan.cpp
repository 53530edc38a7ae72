// Reading and checking of the picture plan.
#include "worddb/PhotoPlan.h"

#include "worddb/WordRules.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace Tools::WordDb
{

namespace
{

// Turns a line-based text plan into pictures with their objects, throwing BuildError at the first
// line that breaks a rule. ReadPhotoPlan goes through the lines once: a picture line starts a new
// entry, and the object lines after it are added to the last entry. The object count can be judged
// only when a picture is complete, so CheckPicture runs at the next picture line and once more
// after the last line.
std::string ImageName(int number)
{
    char name[32];
    // Pads to three digits, so 7 gives photo_007.png; 32 bytes hold the name for any int.
    std::snprintf(name, sizeof name, "photo_%03d.png", number);
    return name;
}

void RequireInside(int x, int y, int width, int height, const std::string& what, const std::string& where)
{
    // A box may touch the right and bottom edges: at x 600 a width of 40 passes and 41 throws.
    if (width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > kPictureWidth ||
        y + height > kPictureHeight)
    {
        throw BuildError(where + ": " + what + " " + std::to_string(x) + "," + std::to_string(y) + " " +
                         std::to_string(width) + "x" + std::to_string(height) + " leaves the " +
                         std::to_string(kPictureWidth) + " x " + std::to_string(kPictureHeight) + " picture");
    }
}

void CheckPicture(const PlanPicture& picture)
{
    if (picture.Objects.size() < 3 || picture.Objects.size() > 6)
    {
        // Where is the picture's own line, so the message points there and not at its last object.
        throw BuildError(picture.Where + ": picture " + std::to_string(picture.Number) + " has " +
                         std::to_string(picture.Objects.size()) + " objects; 3 to 6 are needed");
    }
}

} // namespace

std::vector<PlanPicture> ReadPhotoPlan(const std::filesystem::path& path)
{
    std::ifstream in(path);
    if (!in)
    {
        throw BuildError(path.string() + ": cannot read the picture plan");
    }
    std::vector<PlanPicture> pictures;
    std::set<std::string> words;
    std::string line;
    // Blank and comment lines are counted too, which keeps the line numbers in messages true to
    // the file.
    for (int lineNo = 1; std::getline(in, line); ++lineNo)
    {
        const std::string where = path.string() + ":" + std::to_string(lineNo);
        // Trimming also removes the carriage return of a Windows line end.
        const auto text = Trim(line);
        if (text.empty() || text.front() == '#')
        {
            continue;
        }
        std::istringstream fields{std::string(text)};
        std::string kind;
        fields >> kind;
        if (kind == "picture")
        {
            if (!pictures.empty())
            {
                // A new picture line means the previous picture has all its objects.
                CheckPicture(pictures.back());
            }
            PlanPicture picture;
            picture.Where = where;
            if (!(fields >> picture.Number >> picture.Image >> picture.Scene))
            {
                throw BuildError(where + ": expected 'picture NUMBER IMAGE SCENE TITLE'");
            }
            // Takes the rest of the line, so a title may contain spaces.
            std::getline(fields, picture.Title);
            picture.Title = std::string(Trim(picture.Title));
            if (picture.Title.empty())
            {
                throw BuildError(where + ": picture without a title");
            }
            // The new picture is not in the list yet, so with two pictures read the number must be
            // 3.
            if (picture.Number != static_cast<int>(pictures.size()) + 1)
            {
                throw BuildError(where + ": picture " + std::to_string(picture.Number) + " follows picture " +
                                 std::to_string(pictures.size()) + "; numbers must run 1, 2, 3, ...");
            }
            if (picture.Image != ImageName(picture.Number))
            {
                throw BuildError(where + ": image '" + picture.Image + "' should be '" +
                                 ImageName(picture.Number) + "'");
            }
            pictures.push_back(std::move(picture));
            // A word must be unique within one picture only; another picture may use it again.
            words.clear();
        }
        else if (kind == "object")
        {
            if (pictures.empty())
            {
                throw BuildError(where + ": object before the first picture");
            }
            PlanObject object;
            object.Where = where;
            if (!(fields >> object.Word >> object.X >> object.Y >> object.Width >> object.Height >>
                  object.LabelX >> object.LabelY >> object.ClipArt))
            {
                throw BuildError(where + ": expected 'object WORD X Y WIDTH HEIGHT LABEL_X LABEL_Y CLIPART'");
            }
            // Comes before the label check, so that the word's size is its count of letters there.
            RequireStorableWord(object.Word, where);
            if (!words.insert(object.Word).second)
            {
                throw BuildError(where + ": word " + object.Word + " stands twice in picture " +
                                 std::to_string(pictures.back().Number));
            }
            RequireInside(object.X, object.Y, object.Width, object.Height, "object box", where);
            // A five-letter word needs a label 16 * 5 + 28 = 108 wide, so its LabelX can be at
            // most 532 and its LabelY at most 312.
            RequireInside(object.LabelX, object.LabelY, LabelWidth(object.Word.size()), kLabelHeight,
                          "label box", where);
            pictures.back().Objects.push_back(std::move(object));
        }
        else
        {
            throw BuildError(where + ": unknown line kind '" + kind + "'");
        }
    }
    if (!pictures.empty())
    {
        // No picture line follows the last picture, so it is checked here.
        CheckPicture(pictures.back());
    }
    return pictures;
}

} // namespace Tools::WordDb

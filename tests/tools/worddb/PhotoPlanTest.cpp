// Tests of the reading and checking of the picture plan.
#include "worddb/PhotoPlan.h"

#include "TestFiles.h"
#include "worddb/WordRules.h"

#include <gtest/gtest.h>

namespace Tools::WordDb
{
namespace
{

const std::string kPicture = "picture 1 photo_001.png table FRUIT BOWL\n"
                             "object PEAR 30 64 155 186 62 254 food/pear.png\n"
                             "object PEACH 234 90 169 166 265 260 food/peach.png\n"
                             "object PLUM 40 10 100 100 50 120 food/plum.png\n";

TEST(ReadPhotoPlan, ReadsPicturesAndObjects)
{
    // A fourth object makes the picture larger than the minimum and gives the checks below a line
    // whose numbers they can follow: box x 452, height 154, label at 475,245.
    const auto path =
        WriteTestFile("photos.txt", "# plan\n" + kPicture + "object APPLE 452 87 154 154 475 245 a.png\n");
    const auto plan = ReadPhotoPlan(path);
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan[0].Number, 1);
    EXPECT_EQ(plan[0].Image, "photo_001.png");
    EXPECT_EQ(plan[0].Scene, "table");
    EXPECT_EQ(plan[0].Title, "FRUIT BOWL");
    ASSERT_EQ(plan[0].Objects.size(), 4u);
    EXPECT_EQ(plan[0].Objects[3].Word, "APPLE");
    EXPECT_EQ(plan[0].Objects[3].X, 452);
    EXPECT_EQ(plan[0].Objects[3].Height, 154);
    EXPECT_EQ(plan[0].Objects[3].LabelX, 475);
    EXPECT_EQ(plan[0].Objects[3].LabelY, 245);
    EXPECT_EQ(plan[0].Objects[3].ClipArt, "a.png");
}

class RefusedObject : public testing::TestWithParam<const char*>
{
};

TEST_P(RefusedObject, StopsTheBuildNamingTheLine)
{
    const auto path = WriteTestFile("photos.txt", kPicture + GetParam() + "\n");
    try
    {
        ReadPhotoPlan(path);
        ADD_FAILURE() << "accepted: " << GetParam();
    }
    catch (const BuildError& error)
    {
        EXPECT_NE(std::string(error.what()).find("photos.txt:5"), std::string::npos) << error.what();
    }
}

// The APPLE cases vary the line accepted above. Its box ends at 452 + 154 = 606, inside the
// picture, while x 500 would end it at 654, outside. The label is checked apart from the box, so
// moving it to 540 is refused though the box still fits. Picture 3 is refused because it follows
// picture 1 directly.
INSTANTIATE_TEST_SUITE_P(
    ReadPhotoPlan, RefusedObject,
    testing::Values("object apple 452 87 154 154 475 245 a.png", // lower case
                    "object Apple 452 87 154 154 475 245 a.png", // capitalised
                    "object PEAR 452 87 154 154 475 245 a.png", // word twice
                    "object APPLE 500 87 154 154 475 245 a.png", // box leaves the picture
                    "object APPLE 452 87 154 154 540 245 a.png", // label leaves at the right
                    "object APPLE 452 87 154 154 475 320 a.png", // label leaves at the bottom
                    "object APPLE 452 87 154 154 -1 245 a.png", // label left of the picture
                    "object APPLE 452 87 154 154 475 a.png", // missing field
                    "picture 3 photo_003.png meadow SKIPPED TWO", // number gap
                    "picture 2 photo_9.png meadow BAD NAME")); // image name

TEST(ReadPhotoPlan, PictureNeedsThreeToSixObjects)
{
    // Both object lines also stand in kPicture, where they are accepted, so the count of two is
    // what breaks the rule.
    const auto two = WriteTestFile("two.txt", "picture 1 photo_001.png table T\n"
                                              "object PEAR 30 64 155 186 62 254 food/pear.png\n"
                                              "object PEACH 234 90 169 166 265 260 food/peach.png\n");
    EXPECT_THROW(ReadPhotoPlan(two), BuildError);
    std::string seven = "picture 1 photo_001.png table T\n";
    for (const char* word : {"A", "B", "C", "D", "E", "F", "G"})
    {
        seven += std::string("object ") + word + " 10 10 50 50 10 100 x.png\n";
    }
    EXPECT_THROW(ReadPhotoPlan(WriteTestFile("seven.txt", seven)), BuildError);
}

} // namespace
} // namespace Tools::WordDb

// plindor-photocompose: draws the picture-challenge pictures from the plan and the clip-art folder.
// Run by hand when the plan changes (`cmake --build build --target compose-photos`); the pictures it
// writes are committed, so a normal build needs neither this tool's output step nor the clip art.
#include "worddb/PhotoComposer.h"
#include "worddb/PhotoPlan.h"
#include "worddb/WordRules.h"

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc == 5 && std::string(argv[1]) == "--sheet")
    {
        try
        {
            const auto plan = Tools::WordDb::ReadPhotoPlan(argv[2]);
            Tools::WordDb::WriteContactSheet(plan, argv[3], argv[4]);
            std::cout << "contact sheet of " << plan.size() << " pictures: " << argv[4] << "\n";
        }
        catch (const std::exception& error)
        {
            std::cerr << "plindor-photocompose: error: " << error.what() << "\n";
            return 1;
        }
        return 0;
    }
    if (argc != 4)
    {
        std::cerr << "usage: plindor-photocompose PLAN CLIPART_DIR OUTPUT_DIR\n"
                     "       plindor-photocompose --sheet PLAN PICTURE_DIR SHEET.png\n";
        return 2;
    }
    try
    {
        const auto plan = Tools::WordDb::ReadPhotoPlan(argv[1]);
        std::filesystem::create_directories(argv[3]);
        for (const auto& picture : plan)
        {
            Tools::WordDb::ComposePhoto(picture, argv[2], std::filesystem::path(argv[3]) / picture.Image);
        }
        std::cout << "composed " << plan.size() << " pictures into " << argv[3] << "\n";
    }
    catch (const std::exception& error)
    {
        std::cerr << "plindor-photocompose: error: " << error.what() << "\n";
        return 1;
    }
    return 0;
}

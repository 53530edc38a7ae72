// A toolkit with a small in-memory package for the UI toolkit's tests.
#pragma once

#include "ui/PackageFiles.h"
#include "ui/Toolkit.h"

#include <memory>
#include <string>

namespace GuiTest
{

// Adds a package "Test" (id "tst00001") whose components are the given component files.
// `components` maps an item name to its file text; item ids are "c" + the item's position.
inline Gui::Package* AddTestPackage(Gui::Toolkit& toolkit,
                                    const std::vector<std::pair<std::string, std::string>>& components)
{
    auto files = std::make_shared<Gui::MemoryFiles>();
    std::string description = "<package id=\"tst00001\" name=\"Test\">";
    int n = 0;
    for (const auto& [name, text] : components)
    {
        const std::string file = name + ".xml";
        files->Add(file, text);
        description +=
            "<component id=\"c" + std::to_string(n++) + "\" name=\"" + name + "\" file=\"" + file + "\"/>";
    }
    description += "</package>";
    files->Add("Test.pkg.xml", description);
    return toolkit.AddPackage(files, "Test.pkg.xml");
}

} // namespace GuiTest

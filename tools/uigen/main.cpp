// uigen: writes the binding classes and the binder of every UI package under a folder.
//
// Usage: uigen <packages folder> <output folder>
// Each subfolder <Pkg> holding <Pkg>.pkg.xml is a package; the output gets bindings/<Pkg>/<Pkg>Bindings.h
// and .cpp, and bindings/AllBindings.h and .cpp list every package. Files are rewritten only when their
// text changes.
//
// The description lists, inside each <component>, the parts the game's code relies on
// (<part name="BtnShop" kind="UI_BtnShop"/>, kind "controller", "transition", a child kind, or the
// binding class of a component of the same package) and the component's own kind. A part that the
// component file lacks, of another kind, or out of the listed order stops the build with the item and
// the part named.
#include "engine/Debug.h"
#include "ui/Package.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

struct Field
{
    std::string type;
    std::string name;
    std::string lookup; // expression that fills the field
};

struct Binding
{
    std::string cls;
    std::string base;
    std::string url;
    std::string item;
    std::vector<Field> fields;
};

struct LoadedPackage
{
    std::unique_ptr<Gui::Package> package;
    std::shared_ptr<Gui::IPackageFiles> files;
    std::string description;
};

bool IsIdentifier(const std::string& name)
{
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
    {
        return false;
    }
    return std::all_of(name.begin(), name.end(),
                       [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; });
}

std::string KindType(Gui::ObjectKind kind)
{
    switch (kind)
    {
    case Gui::ObjectKind::Image:
        return "Gui::Image";
    case Gui::ObjectKind::Loader:
        return "Gui::Loader";
    case Gui::ObjectKind::Text:
        return "Gui::TextField";
    case Gui::ObjectKind::RichText:
        return "Gui::RichTextField";
    case Gui::ObjectKind::Graph:
        return "Gui::Graph";
    case Gui::ObjectKind::Group:
        return "Gui::Group";
    case Gui::ObjectKind::List:
        return "Gui::List";
    case Gui::ObjectKind::Button:
        return "Gui::Button";
    case Gui::ObjectKind::Label:
        return "Gui::Label";
    case Gui::ObjectKind::ProgressBar:
        return "Gui::ProgressBar";
    case Gui::ObjectKind::Component:
        return "Gui::Component";
    }
    return "Gui::Object";
}

// The item a child element refers to: a bare name in `own`, or a URL of any loaded package.
std::shared_ptr<Gui::PackageItem> Resolve(const std::vector<LoadedPackage>& all, const Gui::Package& own,
                                          const std::string& ref)
{
    if (ref.rfind("ui://", 0) != 0)
    {
        return own.ItemByName(ref);
    }
    const std::string rest = ref.substr(5);
    for (const LoadedPackage& p : all)
    {
        const std::string& id = p.package->Id();
        if (rest.size() > id.size() && rest.compare(0, id.size(), id) == 0)
        {
            return p.package->ItemById(rest.substr(id.size()));
        }
    }
    return nullptr;
}

// Parts that a kind uses itself are no fields of its bindings.
bool IsKindPart(Gui::ObjectKind kind, const std::string& name, bool controller)
{
    if (kind == Gui::ObjectKind::Button || kind == Gui::ObjectKind::Label)
    {
        return controller ? name == "button" : (name == "title" || name == "icon");
    }
    if (kind == Gui::ObjectKind::ProgressBar)
    {
        return !controller && (name == "bar" || name == "title");
    }
    return false;
}

bool MakeBinding(const std::vector<LoadedPackage>& all, const Gui::Package& package, Gui::PackageItem& item,
                 Binding& out)
{
    const pugi::xml_node root = item.ComponentXml();
    if (!root)
    {
        return false;
    }
    out.cls = "UI_" + item.name;
    out.base = KindType(item.kind);
    out.url = item.URL();
    out.item = item.name;
    std::set<std::string> used;
    auto add = [&](Field field)
    {
        if (!IsIdentifier(field.name.substr(2)) || !used.insert(field.name).second)
        {
            std::cerr << "uigen: " << package.Name() << "/" << item.name << ": part \""
                      << field.name.substr(2) << "\" is no identifier or is repeated; no field made\n";
            return;
        }
        out.fields.push_back(std::move(field));
    };
    for (const pugi::xml_node c : root.children("controller"))
    {
        const std::string name = c.attribute("name").value();
        if (!IsKindPart(item.kind, name, true))
        {
            add({"Gui::Controller", "m_" + name, "GetController(\"" + name + "\")"});
        }
    }
    static const std::map<std::string, Gui::ObjectKind> Tags = {
        {"image", Gui::ObjectKind::Image}, {"loader", Gui::ObjectKind::Loader},
        {"text", Gui::ObjectKind::Text},   {"richtext", Gui::ObjectKind::RichText},
        {"graph", Gui::ObjectKind::Graph}, {"group", Gui::ObjectKind::Group},
        {"list", Gui::ObjectKind::List},
    };
    for (const pugi::xml_node child : root.child("children").children())
    {
        const std::string name = child.attribute("name").value();
        if (name.empty() || IsKindPart(item.kind, name, false))
        {
            continue;
        }
        const std::string tag = child.name();
        std::string type;
        if (auto it = Tags.find(tag); it != Tags.end())
        {
            type = KindType(it->second);
        }
        else if (tag == "component")
        {
            const auto ref = Resolve(all, package, child.attribute("item").value());
            if (!ref || ref->type != Gui::PackageItem::Type::Component)
            {
                std::cerr << "uigen: " << package.Name() << "/" << item.name << ": child \"" << name
                          << "\" names no component item\n";
                return false;
            }
            const bool samePackage = ref->packageId == package.Id();
            type = samePackage && ref->bind ? "UI_" + ref->name : KindType(ref->kind);
        }
        else
        {
            continue;
        }
        add({type, "m_" + name, "Gui::BindChild<" + type + ">(*this, \"" + name + "\")"});
    }
    for (const pugi::xml_node t : root.children("transition"))
    {
        const std::string name = t.attribute("name").value();
        add({"Gui::Transition", "m_" + name, "GetTransition(\"" + name + "\")"});
    }
    return true;
}

const char* KindName(Gui::ObjectKind kind)
{
    switch (kind)
    {
    case Gui::ObjectKind::Image:
        return "image";
    case Gui::ObjectKind::Loader:
        return "loader";
    case Gui::ObjectKind::Text:
        return "text";
    case Gui::ObjectKind::RichText:
        return "richtext";
    case Gui::ObjectKind::Graph:
        return "graph";
    case Gui::ObjectKind::Group:
        return "group";
    case Gui::ObjectKind::List:
        return "list";
    case Gui::ObjectKind::Button:
        return "button";
    case Gui::ObjectKind::Label:
        return "label";
    case Gui::ObjectKind::ProgressBar:
        return "progressBar";
    case Gui::ObjectKind::Component:
        return "component";
    }
    return "?";
}

// The kind of a named child element as a part kind: its tag, or for a component child the binding
// class of a bound item of the same package ("UI_<Item>") together with the item's own kind.
struct ChildKind
{
    std::string kind;
    std::string bindingClass;
};

ChildKind KindOfChild(const std::vector<LoadedPackage>& all, const Gui::Package& package,
                      const pugi::xml_node child)
{
    const std::string tag = child.name();
    if (tag != "component")
    {
        return {tag, {}};
    }
    const auto ref = Resolve(all, package, child.attribute("item").value());
    if (!ref || ref->type != Gui::PackageItem::Type::Component)
    {
        return {"?", {}};
    }
    const bool samePackage = ref->packageId == package.Id();
    return {KindName(ref->kind), samePackage && ref->bind ? "UI_" + ref->name : std::string()};
}

bool PartMatches(const std::string& wanted, const ChildKind& found)
{
    if (wanted.rfind("UI_", 0) == 0)
    {
        return wanted == found.bindingClass;
    }
    if (wanted == "component")
    {
        // Buttons, labels and progress bars are components too.
        return found.kind == "component" || found.kind == "button" || found.kind == "label" ||
               found.kind == "progressBar";
    }
    return wanted == found.kind;
}

// Checks every component of the description against its <part> list; reports each fault on stderr.
bool CheckParts(const std::vector<LoadedPackage>& all, const LoadedPackage& p)
{
    pugi::xml_document doc;
    if (!doc.load_string(p.description.c_str()))
    {
        std::cerr << "uigen: " << p.package->Name() << ": the description cannot be read again\n";
        return false;
    }
    bool ok = true;
    const Gui::Package& package = *p.package;
    for (const pugi::xml_node entry : doc.child("package").children("component"))
    {
        const std::string itemName = entry.attribute("name").value();
        const std::string where = "uigen: " + package.Name() + "/" + itemName + ": ";
        const auto item = package.ItemByName(itemName);
        if (!item)
        {
            continue;
        }
        const pugi::xml_node root = item->ComponentXml();
        if (!root)
        {
            std::cerr << where << "its component file cannot be read\n";
            ok = false;
            continue;
        }
        if (entry.attribute("kind") && entry.attribute("kind").value() != std::string(KindName(item->kind)))
        {
            std::cerr << where << "is a " << KindName(item->kind) << ", the description says "
                      << entry.attribute("kind").value() << "\n";
            ok = false;
        }
        // Position of each named part in the file, per category, to check the listed order.
        std::map<std::string, int> controllers, transitions, children;
        std::map<std::string, pugi::xml_node> childNodes;
        for (const pugi::xml_node c : root.children("controller"))
        {
            controllers.emplace(c.attribute("name").value(), static_cast<int>(controllers.size()));
        }
        for (const pugi::xml_node t : root.children("transition"))
        {
            transitions.emplace(t.attribute("name").value(), static_cast<int>(transitions.size()));
        }
        for (const pugi::xml_node c : root.child("children").children())
        {
            const std::string name = c.attribute("name").value();
            if (!name.empty() && children.emplace(name, static_cast<int>(children.size())).second)
            {
                childNodes[name] = c;
            }
        }
        std::map<std::string, int> last;
        for (const pugi::xml_node part : entry.children("part"))
        {
            const std::string name = part.attribute("name").value();
            const std::string kind = part.attribute("kind").value();
            const std::string category =
                kind == "controller" ? "controller" : (kind == "transition" ? "transition" : "child");
            const auto& table =
                category == "controller" ? controllers : (category == "transition" ? transitions : children);
            const auto found = table.find(name);
            if (found == table.end())
            {
                std::cerr << where << category << " \"" << name << "\" is missing\n";
                ok = false;
                continue;
            }
            if (category == "child")
            {
                const ChildKind actual = KindOfChild(all, package, childNodes[name]);
                if (!PartMatches(kind, actual))
                {
                    std::cerr << where << "child \"" << name << "\" is a "
                              << (actual.bindingClass.empty() ? actual.kind : actual.bindingClass)
                              << ", the description says " << kind << "\n";
                    ok = false;
                }
            }
            auto previous = last.find(category);
            if (previous != last.end() && found->second < previous->second)
            {
                std::cerr << where << category << " \"" << name << "\" is out of the listed order\n";
                ok = false;
            }
            last[category] = found->second;
        }
    }
    return ok;
}

void WriteIfChanged(const fs::path& path, const std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream current;
    current << in.rdbuf();
    if (in && current.str() == text)
    {
        return;
    }
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string Header(const Gui::Package& package, const std::vector<Binding>& bindings)
{
    std::ostringstream h;
    h << "// Bindings of the UI package " << package.Name() << ", written by uigen from its package files.\n"
      << "// Do not edit: change the package files instead.\n"
      << "#pragma once\n\n"
      << "#include \"ui/Button.h\"\n#include \"ui/Component.h\"\n#include \"ui/Controller.h\"\n"
      << "#include \"ui/Graph.h\"\n#include \"ui/Group.h\"\n#include \"ui/Image.h\"\n#include "
         "\"ui/Label.h\"\n"
      << "#include \"ui/List.h\"\n#include \"ui/Loader.h\"\n#include \"ui/ProgressBar.h\"\n"
      << "#include \"ui/TextField.h\"\n#include \"ui/Toolkit.h\"\n#include \"ui/Transition.h\"\n\n"
      << "#include <string>\n#include <vector>\n\n"
      << "namespace Game::UI::" << package.Name() << "\n{\n\n";
    for (const Binding& b : bindings)
    {
        h << "class " << b.cls << ";\n";
    }
    h << "\n";
    for (const Binding& b : bindings)
    {
        h << "// The component \"" << b.item << "\" of " << package.Name()
          << ". Its fields are filled by the\n"
          << "// construction hook and never reassigned; a missing part leaves its field null.\n"
          << "class " << b.cls << " : public " << b.base << "\n{\npublic:\n"
          << "    static constexpr const char* URL = \"" << b.url << "\";\n\n"
          << "    // A new, parentless object of this component; null when the package is not added or its "
             "binder\n"
          << "    // has not run.\n"
          << "    static " << b.cls << "* CreateInstance(Gui::Toolkit& toolkit);\n\n";
        h << "    // The names of the parts left null: none for an object made after its package's binder\n"
          << "    // ran on the package files these bindings were written from.\n"
          << "    std::vector<std::string> MissingParts() const;\n\n";
        for (const Field& f : b.fields)
        {
            h << "    " << f.type << "* " << f.name << " = nullptr;\n";
        }
        h << (b.fields.empty() ? "" : "\n") << "protected:\n    void OnConstruct() override;\n};\n\n";
    }
    h << "// Registers every binding class of " << package.Name() << " for its item URL.\n"
      << "class " << package.Name() << "Binder\n{\npublic:\n"
      << "    static void BindAll(Gui::Toolkit& toolkit);\n"
      << "    // Makes each bound item once (after BindAll, with the package added) and names every part it\n"
      << "    // lacks as \"Item.part\", and every item not made as its binding class as \"Item\".\n"
      << "    static std::vector<std::string> MissingParts(Gui::Toolkit& toolkit);\n};\n\n"
      << "} // namespace Game::UI::" << package.Name() << "\n";
    return h.str();
}

std::string Source(const Gui::Package& package, const std::vector<Binding>& bindings)
{
    std::ostringstream c;
    c << "// Bindings of the UI package " << package.Name() << ", written by uigen. Do not edit.\n"
      << "#include \"bindings/" << package.Name() << "/" << package.Name() << "Bindings.h\"\n\n"
      << "#include \"ui/Binding.h\"\n\n"
      << "namespace Game::UI::" << package.Name() << "\n{\n\n";
    for (const Binding& b : bindings)
    {
        c << b.cls << "* " << b.cls << "::CreateInstance(Gui::Toolkit& toolkit)\n{\n"
          << "    return Gui::CreateBound<" << b.cls << ">(toolkit, \"" << package.Name() << "\", \""
          << b.item << "\");\n}\n\n"
          << "void " << b.cls << "::OnConstruct()\n{\n    " << b.base << "::OnConstruct();\n";
        for (const Field& f : b.fields)
        {
            c << "    " << f.name << " = " << f.lookup << ";\n";
        }
        c << "}\n\n"
          << "std::vector<std::string> " << b.cls << "::MissingParts() const\n{\n"
          << "    std::vector<std::string> missing;\n";
        for (const Field& f : b.fields)
        {
            c << "    if (" << f.name << " == nullptr)\n    {\n        missing.push_back(\""
              << f.name.substr(2) << "\");\n    }\n";
        }
        c << "    return missing;\n}\n\n";
    }
    c << "void " << package.Name() << "Binder::BindAll(Gui::Toolkit& toolkit)\n{\n";
    for (const Binding& b : bindings)
    {
        c << "    toolkit.SetItemClass<" << b.cls << ">(" << b.cls << "::URL);\n";
    }
    if (bindings.empty())
    {
        c << "    (void)toolkit;\n";
    }
    c << "}\n\n"
      << "std::vector<std::string> " << package.Name() << "Binder::MissingParts(Gui::Toolkit& toolkit)\n{\n"
      << "    std::vector<std::string> missing;\n";
    for (const Binding& b : bindings)
    {
        c << "    Gui::CollectMissingParts<" << b.cls << ">(toolkit, \"" << b.item << "\", missing);\n";
    }
    if (bindings.empty())
    {
        c << "    (void)toolkit;\n";
    }
    c << "    return missing;\n}\n\n} // namespace Game::UI::" << package.Name() << "\n";
    return c.str();
}

// The list of every package with bindings, in name order.
std::string AllHeader()
{
    return "// Every UI package with bindings, written by uigen. Do not edit.\n"
           "#pragma once\n\n"
           "#include <string>\n#include <vector>\n\n"
           "namespace Gui\n{\nclass Toolkit;\n}\n\n"
           "namespace Game::UI\n{\n\n"
           "// One package: its name and its binder's steps.\n"
           "struct BoundPackage\n{\n"
           "    const char* Name;\n"
           "    void (*BindAll)(Gui::Toolkit& toolkit);\n"
           "    std::vector<std::string> (*MissingParts)(Gui::Toolkit& toolkit);\n"
           "};\n\n"
           "// Every package of the packages folder that uigen read, in name order.\n"
           "const std::vector<BoundPackage>& AllBoundPackages();\n\n"
           "} // namespace Game::UI\n";
}

std::string AllSource(const std::vector<LoadedPackage>& all)
{
    std::ostringstream c;
    c << "// Every UI package with bindings, written by uigen. Do not edit.\n"
      << "#include \"bindings/AllBindings.h\"\n\n";
    for (const LoadedPackage& p : all)
    {
        c << "#include \"bindings/" << p.package->Name() << "/" << p.package->Name() << "Bindings.h\"\n";
    }
    c << "\nnamespace Game::UI\n{\n\n"
      << "const std::vector<BoundPackage>& AllBoundPackages()\n{\n"
      << "    static const std::vector<BoundPackage> packages = {\n";
    for (const LoadedPackage& p : all)
    {
        const std::string& name = p.package->Name();
        c << "        {\"" << name << "\", &" << name << "::" << name << "Binder::BindAll, &" << name
          << "::" << name << "Binder::MissingParts},\n";
    }
    c << "    };\n    return packages;\n}\n\n} // namespace Game::UI\n";
    return c.str();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: uigen <packages folder> <output folder>\n";
        return 2;
    }
    Engine::Debug::SetQuiet(false);
    const fs::path root = argv[1];
    const fs::path output = argv[2];
    std::vector<LoadedPackage> all;
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(root))
    {
        if (entry.is_directory())
        {
            folders.push_back(entry.path());
        }
    }
    std::sort(folders.begin(), folders.end());
    for (const fs::path& folder : folders)
    {
        const std::string name = folder.filename().string();
        if (!fs::exists(folder / (name + Gui::Package::DescriptionSuffix)))
        {
            continue;
        }
        auto files = std::make_shared<Gui::DirectoryFiles>(folder.string());
        auto package = Gui::Package::Load(files, name + Gui::Package::DescriptionSuffix);
        if (!package || package->Name() != name)
        {
            std::cerr << "uigen: package " << name << " cannot be read (or names itself otherwise)\n";
            return 1;
        }
        const auto description = files->Read(name + Gui::Package::DescriptionSuffix);
        all.push_back({std::move(package), files, std::string(description->begin(), description->end())});
    }
    bool partsOk = true;
    for (const LoadedPackage& p : all)
    {
        partsOk = CheckParts(all, p) && partsOk;
    }
    if (!partsOk)
    {
        return 1;
    }
    for (const LoadedPackage& p : all)
    {
        std::vector<Binding> bindings;
        std::vector<std::shared_ptr<Gui::PackageItem>> items = p.package->Items();
        std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a->name < b->name; });
        for (const auto& item : items)
        {
            if (item->type != Gui::PackageItem::Type::Component || !item->bind)
            {
                continue;
            }
            Binding binding;
            if (!MakeBinding(all, *p.package, *item, binding))
            {
                return 1;
            }
            bindings.push_back(std::move(binding));
        }
        const fs::path dir = output / "bindings" / p.package->Name();
        WriteIfChanged(dir / (p.package->Name() + "Bindings.h"), Header(*p.package, bindings));
        WriteIfChanged(dir / (p.package->Name() + "Bindings.cpp"), Source(*p.package, bindings));
    }
    WriteIfChanged(output / "bindings" / "AllBindings.h", AllHeader());
    WriteIfChanged(output / "bindings" / "AllBindings.cpp", AllSource(all));
    return 0;
}

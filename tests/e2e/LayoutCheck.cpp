// The layout check over one scene dump, and the table of the screens that break a rule on purpose.
#include "LayoutCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

namespace E2e
{

// The screens whose layout breaks a rule, each with its reason. Pending ones wait for their mend.
const std::vector<LayoutException>& LayoutExceptions()
{
    static const std::vector<LayoutException> exceptions{
        // The daily gift's reveal: the opened box's lid flies up and away.
        {'c', "Gift/Content/Container/Gift",
         "the lid of the opened gift box flies off it while the gift is revealed"},
        // The level choice: a chapter row is tapped through the invisible button
        // "BtnChapterClickRange" spread over the drawn row.
        {'b', "/BtnChapterClickRange",
         "the chapter row's press area is an invisible button over the drawn row"},
        // The shop: its rows pop in one after another, each scaled with a back-out ease.
        {'a', "Shop/WidgetContent/ShopList/",
         "a row popping in overshoots its size for a moment and covers its neighbour's middle"},
        // The home fades out under a window and in again after it: in the fade's first
        // frame its buttons are still transparent and already take presses.
        {'b', "Main/Btn", "the home's buttons take presses from the first frame of its fade back in"},
        // A prop tutorial lifts its button above its mask: a press beside the lit button reaches
        // the mask, which holds the board until "Got it".
        {'b', "BtnReset", "the shuffle tutorial's lit button stands over the tutorial's own mask", false,
         true},
        {'b', "BtnTip", "the hint tutorial's lit button stands over the tutorial's own mask", false, true},
        {'b', "BtnSearch", "the spyglass tutorial's lit button stands over the tutorial's own mask", false,
         true},
        // The OK button's effect host is a point at the button's edge, where its sparkle starts.
        {'c', "TopPanel/GainBonusTip/OK/GpParticle",
         "the OK button's sparkle starts from a point at its edge"},
        // The first bonus word's tip stands level with the bonus button it points at (the tutorial
        // step names that point), beside it on the prop shelf; the tutorial's mask holds the props
        // until OK.
        {'a', "Game/BtnSearch",
         "the first bonus word's tip stands on the prop shelf beside the bonus button"},
        {'a', "Game/BtnTip", "the first bonus word's tip stands on the prop shelf beside the bonus button"},
        {'a', "Game/BtnReset", "the first bonus word's tip stands on the prop shelf beside the bonus button"},
    };
    return exceptions;
}

namespace
{
constexpr double ScreenWidth = 540;
constexpr double ScreenHeight = 960;
// Rounding of the dump (0.1 px) and anti-aliased edges.
constexpr double Slack = 1.5;

struct Item
{
    std::string kind;
    std::string path;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    std::string text;
    bool touchable = false;
    bool modal = false;
    bool button = false;
    bool list = false;
    std::optional<std::string> reaches;
    double textWidth = -1;
    double textHeight = -1;
    std::size_t index = 0;

    bool Contains(double px, double py) const
    {
        return px >= x && px <= x + width && py >= y && py <= y + height;
    }
};

bool Within(const std::string& path, const std::string& owner)
{
    return path == owner || (path.size() > owner.size() && path.compare(0, owner.size(), owner) == 0 &&
                             path[owner.size()] == '/');
}

// A descendant's path (not the object's own).
bool Inside(const std::string& path, const std::string& owner)
{
    return path.size() > owner.size() && path.compare(0, owner.size(), owner) == 0 &&
           path[owner.size()] == '/';
}

std::string Panel(const std::string& path)
{
    return path.substr(0, path.find('/'));
}

// Panels that are the screen itself rather than a window over it.
bool IsWindow(const std::string& panel)
{
    static const std::set<std::string> screens{"Main",           "Game",    "TopPanel",
                                               "WidgetPanelTop", "Loading", "InstTip"};
    return !screens.contains(panel);
}

std::string Rect(const Item& item)
{
    std::ostringstream out;
    out << "(" << item.x << ", " << item.y << ", " << item.width << " x " << item.height << ")";
    return out.str();
}

struct Presses
{
    int cell = 0;
    int columns = 0;
    int rows = 0;
    std::vector<std::string> targets;
    std::vector<std::size_t> cells;
    // Targets that act on a press while nothing of them is drawn.
    std::set<std::string> unseen;

    // The path a press at the middle of cell (column, row) reaches; rows count from the bottom.
    const std::string& At(int column, int row) const
    {
        return targets[cells[static_cast<std::size_t>(row * columns + column)]];
    }
    double X(int column) const { return column * cell + cell / 2.0; }
    double Y(int row) const { return row * cell + cell / 2.0; }
};

class Checker
{
public:
    explicit Checker(const nlohmann::json& list)
    {
        for (const nlohmann::json& entry : list)
        {
            if (!entry.is_object())
            {
                continue;
            }
            const std::string kind = entry.value("kind", "");
            if (kind == "report")
            {
                ReadReport(entry);
                continue;
            }
            Item item;
            item.kind = kind;
            item.path = entry.value("path", "");
            item.x = entry.value("x", 0.0);
            item.y = entry.value("y", 0.0);
            item.width = entry.value("width", 0.0);
            item.height = entry.value("height", 0.0);
            item.text = entry.value("text", "");
            item.touchable = entry.value("touchable", false);
            item.modal = entry.value("modal", false);
            item.button = entry.value("button", false);
            item.list = entry.value("list", false);
            if (entry.contains("reaches") && entry["reaches"].is_string())
            {
                item.reaches = entry["reaches"].get<std::string>();
            }
            item.textWidth = entry.value("textWidth", -1.0);
            item.textHeight = entry.value("textHeight", -1.0);
            item.index = _items.size();
            _items.push_back(std::move(item));
        }
        for (const Item& item : _items)
        {
            if (item.kind == "ui")
            {
                _byPath.emplace(item.path, &item);
            }
        }
    }

    std::vector<LayoutFault> Run()
    {
        TouchablesReachThemselves();
        PopupsTakeThePresses();
        ChildrenInside();
        TouchablesOnScreen();
        TextsAsShown();
        return std::move(_faults);
    }

private:
    void ReadReport(const nlohmann::json& entry)
    {
        const std::string name = entry.value("name", "");
        const nlohmann::json& report = entry.contains("report") ? entry["report"] : nlohmann::json();
        if (!report.is_object())
        {
            return;
        }
        if (name == "game")
        {
            _panels = report.value("panels", std::vector<std::string>{});
        }
        else if (name == "presses")
        {
            Presses presses;
            presses.cell = report.value("cell", 0);
            presses.columns = report.value("columns", 0);
            presses.rows = report.value("rows", 0);
            presses.targets = report.value("targets", std::vector<std::string>{});
            presses.cells = report.value("cells", std::vector<std::size_t>{});
            const bool whole =
                presses.cell > 0 &&
                presses.cells.size() == static_cast<std::size_t>(presses.columns * presses.rows) &&
                std::all_of(presses.cells.begin(), presses.cells.end(),
                            [&](std::size_t i) { return i < presses.targets.size(); });
            for (const nlohmann::json& index : report.value("unseen", nlohmann::json::array()))
            {
                if (index.is_number_unsigned() && index.get<std::size_t>() < presses.targets.size())
                {
                    presses.unseen.insert(presses.targets[index.get<std::size_t>()]);
                }
            }
            if (whole)
            {
                _presses = std::move(presses);
            }
        }
    }

    void Fault(char rule, const std::string& path, const std::string& what)
    {
        // One fault per rule and object: a press grid may find the same one in many cells.
        if (_seen.insert(std::string(1, rule) + path).second)
        {
            _faults.push_back({rule, path, what});
        }
    }

    const Item* Shown(const std::string& path) const
    {
        const auto found = _byPath.find(path);
        return found != _byPath.end() ? found->second : nullptr;
    }

    // The nearest shown object that is the target or holds it.
    const Item* ShownOwner(const std::string& target) const
    {
        std::string path = target;
        while (!path.empty())
        {
            if (const Item* item = Shown(path))
            {
                return item;
            }
            const auto slash = path.rfind('/');
            if (slash == std::string::npos)
            {
                break;
            }
            path.resize(slash);
        }
        return nullptr;
    }

    // Whether a press meant for `item` that reaches `target` instead shows a fault: another button
    // (or a part of one) takes it, or a piece of another panel lies over it. A popup's mask over the
    // whole screen covers what lies beneath on purpose (rule (b) holds the popup to its presses).
    bool Covers(const std::string& target, const Item& item) const
    {
        if (target.empty())
        {
            return true;
        }
        // A window over the screen covers it on purpose (rule (b) holds the window to its presses).
        if (IsWindow(Panel(target)) && AbovePanel(target, Panel(item.path)))
        {
            return false;
        }
        const Item* owner = ShownOwner(target);
        if (owner == nullptr)
        {
            return true;
        }
        // A popup's mask covers what lies beneath on purpose (rule (b) holds the popup to its presses).
        std::string name =
            target.substr(target.rfind('/') + 1) + "/" + owner->path.substr(owner->path.rfind('/') + 1);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (name.find("mask") != std::string::npos)
        {
            return false;
        }
        for (const Item* o = owner; o != nullptr; o = Holder(*o))
        {
            if (o->touchable)
            {
                return true;
            }
        }
        const bool wholeScreen = owner->width >= ScreenWidth - Slack && owner->height >= ScreenHeight - Slack;
        return Panel(target) != Panel(item.path) && !wholeScreen;
    }

    // The shown object that holds `item` (its nearest shown ancestor).
    const Item* Holder(const Item& item) const
    {
        const auto slash = item.path.rfind('/');
        return slash == std::string::npos ? nullptr : ShownOwner(item.path.substr(0, slash));
    }

    // Rule (a).
    void TouchablesReachThemselves()
    {
        for (const Item& item : _items)
        {
            // A list scrolls under a press anywhere, and lets presses between its rows through.
            if (!item.touchable || item.list)
            {
                continue;
            }
            if (item.kind == "ui")
            {
                if (item.reaches && !Within(*item.reaches, item.path) && Covers(*item.reaches, item))
                {
                    Fault('a', item.path,
                          "a press at its middle reaches " +
                              (item.reaches->empty() ? std::string("nothing") : *item.reaches));
                }
                continue;
            }
            // A touchable scene object (a letter block) under a button of a panel.
            if (!_presses)
            {
                continue;
            }
            const double cx = item.x + item.width / 2;
            const double cy = item.y + item.height / 2;
            const int column = static_cast<int>(cx / _presses->cell);
            const int row = static_cast<int>(cy / _presses->cell);
            if (column < 0 || row < 0 || column >= _presses->columns || row >= _presses->rows)
            {
                continue;
            }
            const std::string& target = _presses->At(column, row);
            const Item* owner = target.empty() ? nullptr : ShownOwner(target);
            if (owner != nullptr && owner->touchable)
            {
                Fault('a', item.path, "lies under " + owner->path);
            }
        }
    }

    // Rule (b): for the popups the dump marks modal, and for the window on top; and nowhere does a
    // press on the screen act on something that is not drawn (a list faded out under a popup).
    void PopupsTakeThePresses()
    {
        if (!_presses)
        {
            return;
        }
        EveryPress(
            [&](const std::string& target, double x, double y)
            {
                if (_presses->unseen.contains(target))
                {
                    Fault('b', target, "a press at " + Point(x, y) + " acts on it, though it is not shown");
                }
            });
        // The topmost window among the shown panels (the report lists them top down).
        std::optional<std::size_t> window;
        for (std::size_t i = 0; i < _panels.size(); ++i)
        {
            if (IsWindow(_panels[i]) && Shown(_panels[i]) != nullptr)
            {
                window = i;
                break;
            }
        }
        for (const Item& popup : _items)
        {
            if (!popup.modal || popup.kind != "ui")
            {
                continue;
            }
            EveryPress(
                [&](const std::string& target, double x, double y)
                {
                    if (Within(target, popup.path))
                    {
                        return;
                    }
                    const Item* owner = target.empty() ? nullptr : Shown(target);
                    // What is drawn over the popup (after it in the dump, outside it) may take presses.
                    if (owner != nullptr && owner->index > popup.index)
                    {
                        return;
                    }
                    if (AbovePanel(target, Panel(popup.path)))
                    {
                        return;
                    }
                    Fault('b', popup.path,
                          "a press at " + Point(x, y) + " outside it reaches " + Describe(target));
                });
        }
        if (!window)
        {
            return;
        }
        const std::string& panel = _panels[*window];
        EveryPress(
            [&](const std::string& target, double x, double y)
            {
                if (target.empty() || Within(target, panel) || AbovePanel(target, panel))
                {
                    return;
                }
                Fault('b', panel,
                      "a press at " + Point(x, y) + " reaches " + Describe(target) + " beneath the window");
            });
    }

    // A target in a panel that the report lists above `panel`.
    bool AbovePanel(const std::string& target, const std::string& panel) const
    {
        const std::string targetPanel = Panel(target);
        for (const std::string& shown : _panels)
        {
            if (shown == panel)
            {
                return false;
            }
            if (shown == targetPanel)
            {
                return true;
            }
        }
        return false;
    }

    std::string Describe(const std::string& target) const
    {
        if (target.empty())
        {
            return "nothing of the UI";
        }
        return Shown(target) != nullptr ? target : target + " (not shown)";
    }

    static std::string Point(double x, double y)
    {
        std::ostringstream out;
        out << "(" << x << ", " << y << ")";
        return out.str();
    }

    template <typename F> void EveryPress(F&& visit) const
    {
        for (int row = 0; row < _presses->rows; ++row)
        {
            for (int column = 0; column < _presses->columns; ++column)
            {
                visit(_presses->At(column, row), _presses->X(column), _presses->Y(row));
            }
        }
    }

    // Rule (c).
    void ChildrenInside()
    {
        for (const Item& item : _items)
        {
            if (item.kind != "ui")
            {
                continue;
            }
            // A line's height holds the font's ascent and descent, more than its letters show.
            if (item.textWidth >= 0 &&
                (item.textWidth > item.width + Slack || item.textHeight > item.height * 1.25 + Slack))
            {
                std::ostringstream what;
                what << "its text \"" << item.text << "\" (" << item.textWidth << " x " << item.textHeight
                     << ") does not fit " << Rect(item);
                Fault('c', item.path, what.str());
            }
            // A window's or popup's content panel holds its buttons.
            const std::string name = item.path.substr(item.path.rfind('/') + 1);
            if ((name == "Content" || name == "WidgetContent") && item.width > 0 && item.height > 0)
            {
                for (std::size_t i = item.index + 1; i < _items.size() && Inside(_items[i].path, item.path);
                     ++i)
                {
                    const Item& child = _items[i];
                    if (child.touchable && !child.list &&
                        (child.x < item.x - Slack || child.y < item.y - Slack ||
                         child.x + child.width > item.x + item.width + Slack ||
                         child.y + child.height > item.y + item.height + Slack))
                    {
                        Fault('c', child.path,
                              "spills over its window " + item.path + " " + Rect(item) + ": " + Rect(child));
                    }
                }
            }
            if (!item.button || item.width <= 0 || item.height <= 0)
            {
                continue;
            }
            for (std::size_t i = item.index + 1; i < _items.size() && Inside(_items[i].path, item.path); ++i)
            {
                const Item& child = _items[i];
                // A glow or shadow may stand a few pixels beyond the button's edge.
                constexpr double Glow = 4;
                if (child.x < item.x - Glow || child.y < item.y - Glow ||
                    child.x + child.width > item.x + item.width + Glow ||
                    child.y + child.height > item.y + item.height + Glow)
                {
                    Fault('c', child.path,
                          "spills over its button " + item.path + " " + Rect(item) + ": " + Rect(child));
                }
            }
        }
    }

    // Rule (d).
    void TouchablesOnScreen()
    {
        const Item* banner = nullptr;
        for (const Item& item : _items)
        {
            if (item.kind == "ui" && item.path.find("Banner") != std::string::npos &&
                Panel(item.path).find("Banner") != std::string::npos)
            {
                banner = &item;
                break;
            }
        }
        for (const Item& item : _items)
        {
            if (!item.touchable)
            {
                continue;
            }
            if (item.x < -Slack || item.y < -Slack || item.x + item.width > ScreenWidth + Slack ||
                item.y + item.height > ScreenHeight + Slack)
            {
                Fault('d', item.path, "lies partly off the screen " + Rect(item));
            }
            if (banner != nullptr && !Within(item.path, Panel(banner->path)) &&
                item.y < banner->y + banner->height - Slack && item.x < banner->x + banner->width &&
                item.x + item.width > banner->x)
            {
                Fault('d', item.path, "lies under the banner " + Rect(item));
            }
        }
    }

    // Rule (e).
    void TextsAsShown()
    {
        static const std::regex variable(R"(\{[A-Za-z_][A-Za-z0-9_]*(=[^}]*)?\}|\{[0-9]+\})");
        static const std::regex markup(R"(\[/?(b|color(=#[0-9A-Fa-f]{6})?|br)\])");
        for (const Item& item : _items)
        {
            if (item.text.empty())
            {
                continue;
            }
            if (std::regex_search(item.text, variable))
            {
                Fault('e', item.path, "shows the template \"" + item.text + "\"");
            }
            else if (std::regex_search(item.text, markup))
            {
                Fault('e', item.path, "shows the markup \"" + item.text + "\"");
            }
        }
    }

    std::vector<Item> _items;
    std::map<std::string, const Item*> _byPath;
    std::vector<std::string> _panels;
    std::optional<Presses> _presses;
    std::vector<LayoutFault> _faults;
    std::set<std::string> _seen;
};
} // namespace

std::vector<LayoutFault> CheckLayoutStrict(const std::string& dumpJson)
{
    const nlohmann::json list = nlohmann::json::parse(dumpJson, nullptr, false);
    if (!list.is_array())
    {
        return {{' ', "", "the dump is not a JSON list"}};
    }
    return Checker(list).Run();
}

std::vector<LayoutFault> CheckLayout(const std::string& dumpJson)
{
    std::vector<LayoutFault> faults = CheckLayoutStrict(dumpJson);
    std::erase_if(faults,
                  [](const LayoutFault& fault)
                  {
                      return std::any_of(LayoutExceptions().begin(), LayoutExceptions().end(),
                                         [&](const LayoutException& e)
                                         {
                                             return e.rule == fault.rule &&
                                                    (e.whole ? fault.path == e.path
                                                             : fault.path.find(e.path) != std::string::npos);
                                         });
                  });
    return faults;
}

} // namespace E2e

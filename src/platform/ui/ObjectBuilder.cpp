// Reading component files into objects; unknown elements and attributes are ignored.
#include "ui/ObjectBuilder.h"

#include "engine/Debug.h"
#include "ui/Button.h"
#include "ui/Component.h"
#include "ui/Controller.h"
#include "ui/Gear.h"
#include "ui/Graph.h"
#include "ui/Group.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/List.h"
#include "ui/Loader.h"
#include "ui/Package.h"
#include "ui/ProgressBar.h"
#include "ui/TextField.h"
#include "ui/Toolkit.h"
#include "ui/Transition.h"
#include "ui/XmlValues.h"

#include <cstring>

namespace Gui
{

namespace
{

// Builds the contents of a component from its XML element. ConstructComponent sets the component's
// own properties and controllers, then takes the child elements in file order: CreateChild makes
// each object, AddChild attaches it, and SetupChild applies the element's attributes. Groups and
// gears are wired in two later passes, because they refer by name to siblings and controllers and
// need the children in their finished state. Transitions come after that, and the ones marked for
// auto-play start last. The small parse helpers turn attribute words into enum values, and bare
// item names are resolved against the package that owns the component.
bool Is(const char* a, const char* b)
{
    return std::strcmp(a, b) == 0;
}

// The URL of an attribute naming an item: "ui://..." as it is, a bare name in the owner's package.
std::string ItemUrl(Toolkit& toolkit, const PackageItem& owner, const char* value)
{
    // A missing attribute reads as an empty string in pugixml, so it ends here and gives an empty
    // URL without a warning.
    if (value == nullptr || *value == '\0')
    {
        return {};
    }
    if (std::strncmp(value, "ui://", 5) == 0)
    {
        return value;
    }
    // Only bare names are looked up. An unknown one is logged, and the empty URL is still
    // returned, so callers need a single test for "no item".
    const std::string url = toolkit.GetItemURL(owner.packageName, value);
    if (url.empty())
    {
        Engine::Debug::LogWarning(std::string("UI: package ") + owner.packageName + " has no item \"" +
                                  value + "\"");
    }
    return url;
}

// An absent attribute or an unknown word gives Left; ParseVAlign falls back to Top in the same
// way.
AlignType ParseAlign(const char* text)
{
    if (Is(text, "center"))
    {
        return AlignType::Center;
    }
    return Is(text, "right") ? AlignType::Right : AlignType::Left;
}

VertAlignType ParseVAlign(const char* text)
{
    if (Is(text, "middle"))
    {
        return VertAlignType::Middle;
    }
    return Is(text, "bottom") ? VertAlignType::Bottom : VertAlignType::Top;
}

// Collects the comma-separated words into one bit set: "width,bottom" gives 1 | 8 = 9, and "size"
// gives the same 3 as "width,height". Unknown words add nothing.
Relation ParseRelations(const char* text)
{
    Relation r = Relation::None;
    for (const std::string& part : Xml::Split(text, ','))
    {
        if (part == "size")
        {
            r = r | Relation::Size;
        }
        else if (part == "width")
        {
            r = r | Relation::Width;
        }
        else if (part == "height")
        {
            r = r | Relation::Height;
        }
        else if (part == "right")
        {
            r = r | Relation::RightRight;
        }
        else if (part == "bottom")
        {
            r = r | Relation::BottomBottom;
        }
        else if (part == "center")
        {
            r = r | Relation::CenterCenter;
        }
        else if (part == "middle")
        {
            r = r | Relation::MiddleMiddle;
        }
    }
    return r;
}

// Every fallback here is the object's present value, so an attribute left out of the file keeps
// what the object already has. For a nested component that means the settings from its own
// construction survive unless the instance overrides them.
void ApplyCommon(Object& object, pugi::xml_node node)
{
    if (node.attribute("name"))
    {
        object.SetName(node.attribute("name").value());
    }
    const Vec2 size = Xml::Pair(node, "size", object.Size());
    object.SetSize(size.x, size.y);
    // The pivot goes in before the position, since the anchor flag decides whether "xy" names the
    // box corner or the pivot's place. The position fallback below is read after this call, so it
    // already includes any shift the pivot change caused.
    const Vec2 pivot = Xml::Pair(node, "pivot", {object.PivotX(), object.PivotY()});
    object.SetPivot(pivot.x, pivot.y, Xml::Flag(node, "anchor", object.PivotAsAnchor()));
    const Vec2 xy = Xml::Pair(node, "xy", object.Position());
    object.SetPosition(xy.x, xy.y);
    const Vec2 scale = Xml::Pair(node, "scale", {object.ScaleX(), object.ScaleY()});
    object.SetScale(scale.x, scale.y);
    object.SetRotation(Xml::Number(node, "rotation", object.Rotation()));
    object.SetAlpha(Xml::Number(node, "alpha", object.Alpha()));
    object.SetVisible(Xml::Flag(node, "visible", object.Visible()));
    object.SetTouchable(Xml::Flag(node, "touchable", object.Touchable()));
    object.SetGrayed(Xml::Flag(node, "grayed", object.Grayed()));
    object.SetEnabled(Xml::Flag(node, "enabled", object.Enabled()));
    object.SetSortingOrder(Xml::Integer(node, "sortingOrder", object.SortingOrder()));
    if (node.attribute("relation"))
    {
        object.AddRelation(ParseRelations(node.attribute("relation").value()));
    }
}

void ApplyText(TextField& text, pugi::xml_node node)
{
    // The auto-size mode comes first, so that the box given in the file is not fitted to the empty text.
    const Vec2 box = Xml::Pair(node, "size", text.Size());
    const char* autoSize = node.attribute("autoSize").value();
    // With neither "autoSize" nor "size" the field fits itself in both directions. A size alone,
    // or an unknown mode word, ends in None and keeps the box fixed.
    if (Is(autoSize, "both") || (!*autoSize && !node.attribute("size")))
    {
        text.SetAutoSize(AutoSizeType::Both);
    }
    else if (Is(autoSize, "height"))
    {
        text.SetAutoSize(AutoSizeType::Height);
    }
    else if (Is(autoSize, "shrink"))
    {
        text.SetAutoSize(AutoSizeType::Shrink);
    }
    else
    {
        text.SetAutoSize(AutoSizeType::None);
    }
    text.SetSize(box.x, box.y);
    text.SetFont(Xml::Text(node, "font"));
    text.SetFontSize(Xml::Integer(node, "fontSize", text.FontSize()));
    // Unlike the font size or colour, this falls back to false and not to the field's present
    // value; the single-line and vars flags do the same.
    text.SetBold(Xml::Flag(node, "bold", false));
    text.SetColor(Xml::ColorOf(node, "color", text.GetColor()));
    text.SetAlign(ParseAlign(node.attribute("align").value()));
    text.SetVerticalAlign(ParseVAlign(node.attribute("vAlign").value()));
    text.SetSingleLine(Xml::Flag(node, "singleLine", false));
    text.SetLineSpacing(Xml::Number(node, "lineSpacing", text.LineSpacing()));
    // The colour attribute is what turns the shadow on; a "shadowOffset" without it is not read.
    // The outline below depends on "outline" in the same way.
    if (node.attribute("shadowColor"))
    {
        text.SetShadow(true, Xml::ColorOf(node, "shadowColor", Color::Black()),
                       Xml::Pair(node, "shadowOffset", {2, 2}));
    }
    if (node.attribute("outline"))
    {
        text.SetOutline(Xml::Number(node, "outline", 0), Xml::ColorOf(node, "outlineColor", Color::Black()));
    }
    text.SetTemplateVars(Xml::Flag(node, "vars", false));
    // The attribute wins whenever it is present, even when empty; only without it is the text
    // between the element's tags used.
    const std::string value = node.attribute("text") ? node.attribute("text").value() : node.text().get();
    text.SetText(value);
}

FillType ParseFill(const char* text)
{
    if (Is(text, "scale"))
    {
        return FillType::Scale;
    }
    if (Is(text, "scaleMatchHeight"))
    {
        return FillType::ScaleMatchHeight;
    }
    if (Is(text, "scaleMatchWidth"))
    {
        return FillType::ScaleMatchWidth;
    }
    if (Is(text, "scaleFree"))
    {
        return FillType::ScaleFree;
    }
    return Is(text, "scaleNoBorder") ? FillType::ScaleNoBorder : FillType::None;
}

// Instance settings of a nested component: title, icon, selection and values.
void ApplyInstance(Toolkit& toolkit, const PackageItem& owner, Object& object, pugi::xml_node node)
{
    // Presence is tested, not content, so title="" replaces the component's own title while a
    // missing attribute keeps it. Kinds without a title inherit the SetText of Object, which does
    // nothing.
    if (node.attribute("title"))
    {
        object.SetText(node.attribute("title").value());
    }
    if (node.attribute("icon"))
    {
        object.SetIcon(ItemUrl(toolkit, owner, node.attribute("icon").value()));
    }
    if (auto* button = dynamic_cast<Button*>(&object))
    {
        // The instance can override the selection state; without the attribute the button is given
        // back the state it has.
        button->SetSelected(Xml::Flag(node, "selected", button->Selected()));
        if (node.attribute("titleColor"))
        {
            button->SetTitleColor(Xml::ColorOf(node, "titleColor", Color::Black()));
        }
        button->SetTitleFontSize(Xml::Integer(node, "titleFontSize", button->TitleFontSize()));
    }
    if (auto* label = dynamic_cast<Label*>(&object))
    {
        if (node.attribute("titleColor"))
        {
            label->SetTitleColor(Xml::ColorOf(node, "titleColor", Color::Black()));
        }
        label->SetTitleFontSize(Xml::Integer(node, "titleFontSize", label->TitleFontSize()));
    }
    if (auto* bar = dynamic_cast<ProgressBar*>(&object))
    {
        // The range is set before the value, so SetValue already works against this instance's
        // limits. Each missing attribute keeps the bar's own number.
        bar->SetMin(Xml::Number(node, "min", static_cast<float>(bar->Min())));
        bar->SetMax(Xml::Number(node, "max", static_cast<float>(bar->Max())));
        bar->SetValue(Xml::Number(node, "value", static_cast<float>(bar->Value())));
    }
}

// Configures the list first and fills it afterwards, so the items are added to a list that already
// has its layout, gaps, default item and scroll direction.
void SetupList(Toolkit& toolkit, const PackageItem& owner, List& list, pugi::xml_node node)
{
    // An absent or unknown layout word leaves the list's present layout alone; the scroll word
    // below is treated the same way.
    const char* layout = node.attribute("layout").value();
    if (Is(layout, "row"))
    {
        list.SetLayout(ListLayout::SingleRow);
    }
    else if (Is(layout, "flowHorizontal"))
    {
        list.SetLayout(ListLayout::FlowHorizontal);
    }
    else if (Is(layout, "flowVertical"))
    {
        list.SetLayout(ListLayout::FlowVertical);
    }
    list.SetLineGap(Xml::Number(node, "lineGap", 0));
    list.SetColumnGap(Xml::Number(node, "colGap", 0));
    list.SetFlowCount(Xml::Integer(node, "flowCount", 0));
    list.SetDefaultItem(ItemUrl(toolkit, owner, node.attribute("defaultItem").value()));
    const char* scroll = node.attribute("scroll").value();
    if (Is(scroll, "vertical"))
    {
        list.SetScroll(ScrollDirection::Vertical);
    }
    else if (Is(scroll, "horizontal"))
    {
        list.SetScroll(ScrollDirection::Horizontal);
    }
    list.SetClips(Xml::Flag(node, "clip", list.Clips()));
    for (pugi::xml_node itemNode : node.children("item"))
    {
        const char* ref = itemNode.attribute("item").value();
        // An item element without a reference passes an empty URL and so names no item of its own,
        // which is why the default item has to be set before this loop.
        Object* item = list.AddItemFromPool(*ref ? ItemUrl(toolkit, owner, ref) : std::string());
        // An item that cannot be made is left out without a warning here, and the remaining ones
        // are still added.
        if (item == nullptr)
        {
            continue;
        }
        if (itemNode.attribute("name"))
        {
            item->SetName(itemNode.attribute("name").value());
        }
        // List items take only the instance settings. ApplyCommon is not run for them, so
        // attributes such as "xy" or "size" on an item element have no effect.
        ApplyInstance(toolkit, owner, *item, itemNode);
    }
}

// Makes the bare object for an element; apart from what a package item brings along, its
// attributes are left to SetupChild. Null means an unknown tag or a component that could not be
// made, and the caller logs it and goes on with the next child.
Object* CreateChild(Toolkit& toolkit, const PackageItem& owner, pugi::xml_node node)
{
    const char* tag = node.name();
    if (Is(tag, "component"))
    {
        const std::string url = ItemUrl(toolkit, owner, node.attribute("item").value());
        return url.empty() ? nullptr : toolkit.CreateObjectFromURL(url);
    }
    if (Is(tag, "image"))
    {
        const std::string url = ItemUrl(toolkit, owner, node.attribute("item").value());
        std::shared_ptr<PackageItem> picture = url.empty() ? nullptr : toolkit.GetItemByURL(url);
        // If the item is missing or is not a picture, an empty Image is made instead of failing,
        // so the child keeps its place, its name and its gears.
        if (picture && picture->type == PackageItem::Type::Image)
        {
            return toolkit.Build(picture);
        }
        return toolkit.New<Image>();
    }
    if (Is(tag, "loader"))
    {
        return toolkit.New<Loader>();
    }
    if (Is(tag, "text"))
    {
        return toolkit.New<TextField>();
    }
    if (Is(tag, "richtext"))
    {
        return toolkit.New<RichTextField>();
    }
    if (Is(tag, "graph"))
    {
        return toolkit.New<Graph>();
    }
    if (Is(tag, "group"))
    {
        return toolkit.New<Group>();
    }
    if (Is(tag, "list"))
    {
        return toolkit.New<List>();
    }
    return nullptr;
}

// Applies the shared attributes first and then those of the child's kind, so kind-specific steps
// such as fitting text or filling a list start from the size and pivot given in the file.
void SetupChild(Toolkit& toolkit, const PackageItem& owner, Object& child, pugi::xml_node node)
{
    auto* text = dynamic_cast<TextField*>(&child);
    if (text != nullptr)
    {
        // The field is laid out once, when every setting of the file is in.
        text->BeginChanges();
    }
    ApplyCommon(child, node);
    if (text != nullptr)
    {
        ApplyText(*text, node);
        // Closes the BeginChanges above. Both calls hang on the same null test, so they stay
        // paired as long as nothing returns in between.
        text->EndChanges();
    }
    else if (auto* image = dynamic_cast<Image*>(&child))
    {
        // The fallback is white, not the image's present colour. The flip words are "h", "v" and
        // "both", where "both" sets the two axes.
        image->SetColor(Xml::ColorOf(node, "color", Color::White()));
        const char* flip = node.attribute("flip").value();
        image->SetFlip(Is(flip, "h") || Is(flip, "both"), Is(flip, "v") || Is(flip, "both"));
    }
    else if (auto* loader = dynamic_cast<Loader*>(&child))
    {
        loader->SetFill(ParseFill(node.attribute("fill").value()));
        loader->SetAlign(ParseAlign(node.attribute("align").value()));
        loader->SetVerticalAlign(ParseVAlign(node.attribute("vAlign").value()));
        loader->SetColor(Xml::ColorOf(node, "color", Color::White()));
        loader->SetAutoSize(Xml::Flag(node, "autoSize", false));
        const char* ref =
            node.attribute("url") ? node.attribute("url").value() : node.attribute("item").value();
        // The URL is set last, when fill, alignment and auto-size are in place for the content.
        // "url" takes precedence over "item", and either may be a bare name in the owner's
        // package.
        loader->SetURL(ItemUrl(toolkit, owner, ref));
    }
    else if (auto* graph = dynamic_cast<Graph*>(&child))
    {
        // Only "rect" gives the graph a shape; with another type it stays as it was created.
        if (Is(node.attribute("type").value(), "rect"))
        {
            graph->DrawRect(Xml::Number(node, "lineSize", 0), Xml::ColorOf(node, "lineColor", Color::Black()),
                            Xml::ColorOf(node, "fillColor", Color::White()));
        }
    }
    else if (auto* list = dynamic_cast<List*>(&child))
    {
        SetupList(toolkit, owner, *list, node);
    }
    else
    {
        ApplyInstance(toolkit, owner, child, node);
    }
}

// A token starting with a digit is taken as a page index, anything else as a page name: "2" gives
// 2 and "up" is looked up. A page whose name begins with a digit can therefore be given only by
// its index.
int PageOf(const Controller& controller, const std::string& token)
{
    if (!token.empty() && std::isdigit(static_cast<unsigned char>(token[0])))
    {
        return std::atoi(token.c_str());
    }
    return controller.PageIndex(token);
}

// Starts from a copy of the base and overwrites only what the text supplies. For the Size kind, a
// base of (100, 50, 1, 1) and the single number 120 give (120, 50, 1, 1).
GearValue ParseGearValue(GearKind kind, const std::string& text, const GearValue& base)
{
    GearValue v = base;
    const std::vector<float> f = Xml::Floats(text);
    auto at = [&](std::size_t i, float fallback) { return i < f.size() ? f[i] : fallback; };
    switch (kind)
    {
    case GearKind::XY:
        v.a = at(0, v.a);
        v.b = at(1, v.b);
        break;
    case GearKind::Size:
        v.a = at(0, v.a);
        v.b = at(1, v.b);
        v.c = at(2, v.c);
        v.d = at(3, v.d);
        break;
    case GearKind::Look:
        v.a = at(0, v.a);
        v.b = at(1, v.b);
        // Flags travel as numbers: the base flag becomes 1 or 0 as the fallback, and a non-zero
        // number reads as true.
        v.grayed = at(2, v.grayed ? 1.0f : 0.0f) != 0.0f;
        v.touchable = at(3, v.touchable ? 1.0f : 0.0f) != 0.0f;
        break;
    case GearKind::Text:
    case GearKind::Icon:
        v.text = text;
        break;
    case GearKind::Color:
        // A colour that cannot be parsed keeps the colour of the base.
        v.color = Color::Parse(text).value_or(v.color);
        break;
    default:
        break;
    }
    return v;
}

void SetupGears(Toolkit& toolkit, const PackageItem& owner, Component& component, Object& child,
                pugi::xml_node node)
{
    static const std::pair<const char*, GearKind> Kinds[] = {
        {"display", GearKind::Display}, {"xy", GearKind::XY},     {"size", GearKind::Size},
        {"look", GearKind::Look},       {"text", GearKind::Text}, {"icon", GearKind::Icon},
        {"color", GearKind::Color},
    };
    for (pugi::xml_node gearNode : node.children("gear"))
    {
        const char* kindText = gearNode.attribute("kind").value();
        const auto* kind = std::find_if(std::begin(Kinds), std::end(Kinds),
                                        [&](const auto& k) { return Is(k.first, kindText); });
        Controller* controller = component.GetController(gearNode.attribute("controller").value());
        // One bad gear element is logged and skipped; the child keeps its other gears.
        if (kind == std::end(Kinds) || controller == nullptr)
        {
            Engine::Debug::LogWarning(std::string("UI: a gear of \"") + child.Name() + "\" in " + owner.name +
                                      " names an unknown kind or controller");
            continue;
        }
        // An object holds one gear of each kind, so a second element of the same kind writes into
        // the same gear instead of adding another.
        Gear& gear = child.GetGear(kind->second);
        const std::vector<std::string> pages = Xml::Split(gearNode.attribute("pages").value(), ',');
        if (kind->second == GearKind::Display)
        {
            std::vector<int> shown;
            for (const std::string& p : pages)
            {
                shown.push_back(PageOf(*controller, p));
            }
            // The pages go in before the controller, so the gear knows where its object is shown
            // by the time it is attached. Display gears have no values, so the default and tween
            // attributes below are not read for them.
            gear.SetDisplayPages(std::move(shown));
            gear.SetController(controller);
            continue;
        }
        gear.SetController(controller); // records the current value as the default
        // Reads back the default just recorded, using -1 as an index that belongs to no page. It
        // fills in whatever the "default" and "values" texts leave out.
        GearValue base = gear.ValueOf(-1);
        if (gearNode.attribute("default"))
        {
            std::string text = gearNode.attribute("default").value();
            if (kind->second == GearKind::Icon)
            {
                text = ItemUrl(toolkit, owner, text.c_str());
            }
            base = ParseGearValue(kind->second, text, base);
            gear.SetDefault(base);
        }
        const std::vector<std::string> values = Xml::Split(gearNode.attribute("values").value(), '|');
        // Pages and values are matched by position, and the shorter list ends the loop: pages
        // "0,1,2" with values "On|Off" give page 0 "On" and page 1 "Off", while page 2 gets no
        // value of its own. Values are separated by "|" so that a value may contain commas.
        for (std::size_t i = 0; i < pages.size() && i < values.size(); ++i)
        {
            std::string text = values[i];
            if (kind->second == GearKind::Icon)
            {
                text = ItemUrl(toolkit, owner, text.c_str());
            }
            // Each page is parsed from the base and not from the page before it, so the order of
            // the pages does not change the result.
            gear.SetPageValue(PageOf(*controller, pages[i]), ParseGearValue(kind->second, text, base));
        }
        gear.tween = Xml::Flag(gearNode, "tween", false);
        gear.duration = Xml::Number(gearNode, "duration", gear.duration);
        gear.delay = Xml::Number(gearNode, "delay", 0.0f);
        gear.ease = ParseEase(gearNode.attribute("ease").value()).value_or(Ease::QuadOut);
        // The tween is switched off for this first Apply so that the object takes the current
        // page's value at once. With it on, a newly built component would animate into its
        // starting state. The flag is restored for later page changes.
        const bool tween = gear.tween;
        gear.tween = false;
        gear.Apply();
        gear.tween = tween;
    }
}

// An unknown word also returns Hook, but with ok false, so the caller has to test ok before using
// the result.
TransitionProperty ParseProperty(const char* text, bool& ok)
{
    ok = true;
    if (Is(text, "xy"))
    {
        return TransitionProperty::XY;
    }
    if (Is(text, "size"))
    {
        return TransitionProperty::Size;
    }
    if (Is(text, "scale"))
    {
        return TransitionProperty::Scale;
    }
    if (Is(text, "alpha"))
    {
        return TransitionProperty::Alpha;
    }
    if (Is(text, "rotation"))
    {
        return TransitionProperty::Rotation;
    }
    if (Is(text, "visible"))
    {
        return TransitionProperty::Visible;
    }
    if (Is(text, "color"))
    {
        return TransitionProperty::Color;
    }
    ok = Is(text, "hook");
    return TransitionProperty::Hook;
}

// Writes only the slots the text supplies; the others keep what the caller's array held. Numbers
// beyond the fourth are ignored.
void ReadValues(TransitionProperty property, const char* text, float out[4])
{
    if (property == TransitionProperty::Color)
    {
        const Color c = Color::Parse(text).value_or(Color::White());
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
        out[3] = c.a;
        return;
    }
    if (property == TransitionProperty::Visible)
    {
        // Visibility uses the first slot alone, and any word other than "true" or "1" means
        // hidden.
        out[0] = Is(text, "true") || Is(text, "1") ? 1.0f : 0.0f;
        return;
    }
    const std::vector<float> f = Xml::Floats(text);
    for (std::size_t i = 0; i < 4 && i < f.size(); ++i)
    {
        out[i] = f[i];
    }
    // A single scale number counts for both axes: "1.5" gives 1.5 in the first two slots.
    if (f.size() == 1 && property == TransitionProperty::Scale)
    {
        out[1] = f[0];
    }
}

void SetupTransitions(Component& component, pugi::xml_node root)
{
    for (pugi::xml_node node : root.children("transition"))
    {
        auto transition = std::make_unique<Transition>(component, node.attribute("name").value());
        for (pugi::xml_node itemNode : node.children("item"))
        {
            TransitionItem item;
            bool ok = true;
            item.property = ParseProperty(itemNode.attribute("type").value(), ok);
            // An item of an unknown type is dropped without a warning, and the rest of the
            // transition is kept.
            if (!ok)
            {
                continue;
            }
            item.time = Xml::Number(itemNode, "time", 0);
            // The target is stored as the text from the file; it is not resolved to an object
            // here.
            item.target = itemNode.attribute("target").value();
            item.label = itemNode.attribute("label").value();
            item.tween = Xml::Flag(itemNode, "tween", false);
            item.duration = Xml::Number(itemNode, "duration", 0);
            item.ease = ParseEase(itemNode.attribute("ease").value()).value_or(Ease::QuadOut);
            // "value" stands in for "start", so an item that only sets a property can be written
            // with one attribute.
            const char* start = itemNode.attribute("start") ? itemNode.attribute("start").value()
                                                            : itemNode.attribute("value").value();
            ReadValues(item.property, start, item.start);
            ReadValues(item.property, itemNode.attribute("end").value(), item.end);
            transition->AddItem(std::move(item));
        }
        // This stores the auto-play settings; ConstructComponent starts the playback once the
        // whole component is ready.
        transition->SetAutoPlay(Xml::Flag(node, "autoPlay", false), Xml::Integer(node, "autoPlayRepeat", -1),
                                Xml::Number(node, "autoPlayDelay", 0));
        component.AddTransition(std::move(transition));
    }
}

} // namespace

// `item` is the package item being built, and its package is where bare names in the file are
// looked up. `component` should arrive without children from an earlier build, since this adds to
// it and clears nothing.
void ConstructComponent(Toolkit& toolkit, Component& component, const PackageItem& item, pugi::xml_node root)
{
    // The size is set while there are no children from the file yet. Their coordinates are meant
    // for this size, and a change made after adding them would move or stretch those that have
    // relations.
    const Vec2 size = Xml::Pair(root, "size", {100, 100});
    component.SetSize(size.x, size.y);
    component.SetSourceSize(size);
    // The item's name is only a starting value: when the component is nested in another, the
    // "name" attribute of its instance replaces it later through ApplyCommon.
    component.SetName(item.name);
    const Vec2 pivot = Xml::Pair(root, "pivot", {0, 0});
    component.SetPivot(pivot.x, pivot.y, Xml::Flag(root, "anchor", false));
    component.SetOpaque(Xml::Flag(root, "opaque", component.Opaque()));
    component.SetClips(Xml::Flag(root, "clip", false));
    // Controllers have to exist before SetupGears runs, because a gear whose controller is not
    // found is skipped.
    for (pugi::xml_node node : root.children("controller"))
    {
        component.AddController(node.attribute("name").value(),
                                Xml::Split(node.attribute("pages").value(), ','));
    }
    // Pairs each created child with its element, so the later passes stay in step even when some
    // elements produced no object.
    std::vector<std::pair<Object*, pugi::xml_node>> built;
    for (pugi::xml_node node : root.child("children").children())
    {
        Object* child = CreateChild(toolkit, item, node);
        if (child == nullptr)
        {
            Engine::Debug::LogWarning(std::string("UI: child \"") + node.attribute("name").value() +
                                      "\" of " + item.name + " could not be created");
            continue;
        }
        component.AddChild(child);
        SetupChild(toolkit, item, *child, node);
        // Taken after the child's settings and before its gears, so the source size is the one
        // from the file or from auto-sizing and not one set by a controller page.
        child->SetSourceSize(child->Size());
        built.emplace_back(child, node);
    }
    // A separate pass lets a member come before its group in the file. If the name is unknown or
    // belongs to an object that is not a group, the cast yields null and the child has no group.
    for (auto& [child, node] : built)
    {
        if (node.attribute("group"))
        {
            child->SetGroup(dynamic_cast<Group*>(component.GetChild(node.attribute("group").value())));
        }
    }
    // Gears come after all children are set up, because attaching a controller records the child's
    // current value as the gear's default.
    for (auto& [child, node] : built)
    {
        SetupGears(toolkit, item, component, *child, node);
    }
    if (auto* button = dynamic_cast<Button*>(&component))
    {
        const char* mode = root.attribute("mode").value();
        // These settings belong to the component's own root element, so all instances of the
        // button share them. An absent or unknown word means Common, and for the effect below
        // None.
        button->SetMode(Is(mode, "check")   ? ButtonMode::Check
                        : Is(mode, "radio") ? ButtonMode::Radio
                                            : ButtonMode::Common);
        const char* effect = root.attribute("downEffect").value();
        button->SetDownEffect(Is(effect, "dark")    ? DownEffect::Dark
                              : Is(effect, "scale") ? DownEffect::Scale
                                                    : DownEffect::None,
                              Xml::Number(root, "downEffectValue", 0.8f));
    }
    if (auto* bar = dynamic_cast<ProgressBar*>(&component))
    {
        const char* type = root.attribute("titleType").value();
        bar->SetTitleType(Is(type, "valueAndMax") ? ProgressTitleType::ValueAndMax
                          : Is(type, "value")     ? ProgressTitleType::Value
                          : Is(type, "max")       ? ProgressTitleType::Max
                                                  : ProgressTitleType::Percent);
    }
    SetupTransitions(component, root);
    component.SetupAfterChildren();
    // The bar's numbers are applied after SetupAfterChildren has run, once the children are
    // complete. An instance inside another component can still override them through
    // ApplyInstance.
    if (auto* bar = dynamic_cast<ProgressBar*>(&component))
    {
        bar->SetMin(Xml::Number(root, "min", 0));
        bar->SetMax(Xml::Number(root, "max", 100));
        bar->SetValue(Xml::Number(root, "value", 0));
    }
    // Runs when children, gears and transitions are all in place but before any auto-play starts,
    // so the hook sees the component at rest.
    component.OnConstruct();
    // The count is read again on each pass and only after OnConstruct, so a transition added there
    // with auto-play set is started as well.
    for (int i = 0; i < component.NumTransitions(); ++i)
    {
        Transition* t = component.GetTransitionAt(i);
        if (t->AutoPlay())
        {
            t->Play({}, t->AutoPlayTimes(), t->AutoPlayDelay());
        }
    }
}

} // namespace Gui

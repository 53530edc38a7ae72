// Reading the background components' template properties.
#include "gameplay/Effect/Background/BackgroundComponents.h"

#include "assets/PrefabInstantiator.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "gameplay/Effect/Background/BaseComRepeat.h"
#include "gameplay/Effect/Background/SceneScripts.h"
#include "gameplay/Effect/Background/ThemeScenes.h"
#include "physics/World.h"

#include <sstream>

namespace Game::Effect::Background
{
namespace
{
using Assets::PrefabComponent;
using Assets::PrefabInstantiator;

// Turns the text properties of template components into configured engine components. Registration
// stores one builder per type name in the instantiator; when a template is built, the builder adds
// the component to the object and then copies properties into its fields through the Read
// overloads. Absent properties are skipped silently, while text that does not fit the field is
// reported here and the field keeps its value. Object references stay path strings at this stage
// and are not resolved by the builders. Scene builders share one wrapper that reads the common
// scene properties before the scene's own.
void Unreadable(const PrefabComponent& component, const char* name, const std::string& value)
{
    Engine::Debug::LogWarning("template: " + component.type + "." + name + " cannot be read: '" + value +
                              "'");
}

// Takes the value only if the text parses to exactly one number. Two numbers, or text that does
// not parse, are logged and leave `into` as it was.
void Read(const PrefabComponent& c, const char* name, float& into)
{
    if (const std::string* text = c.Find(name))
    {
        const auto numbers = PrefabInstantiator::ParseNumbers(*text);
        if (numbers && numbers->size() == 1)
            into = (*numbers)[0];
        else
            Unreadable(c, name, *text);
    }
}

void Read(const PrefabComponent& c, const char* name, int& into)
{
    // Goes through the float reader, seeded with the current value so that an absent or unreadable
    // property changes nothing. The cast back drops the fraction: 2.7 becomes 2 and -2.7 becomes
    // -2. Whole numbers beyond 16777216 may lose precision on the way, a default already in the
    // field included.
    float value = static_cast<float>(into);
    Read(c, name, value);
    into = static_cast<int>(value);
}

// Only the exact lower-case words count. "True" or "1" is logged and the field keeps its value.
void Read(const PrefabComponent& c, const char* name, bool& into)
{
    if (const std::string* text = c.Find(name))
    {
        if (*text == "true" || *text == "false")
            into = *text == "true";
        else
            Unreadable(c, name, *text);
    }
}

// Any text is accepted as it is, an empty one included, so this overload never logs.
void Read(const PrefabComponent& c, const char* name, std::string& into)
{
    if (const std::string* text = c.Find(name))
        into = *text;
}

// Needs exactly two numbers, x then y. A single number is not spread over both axes; it is logged
// and the vector stays unchanged.
void Read(const PrefabComponent& c, const char* name, Engine::Vector2& into)
{
    if (const std::string* text = c.Find(name))
    {
        const auto numbers = PrefabInstantiator::ParseNumbers(*text);
        if (numbers && numbers->size() == 2)
            into = {(*numbers)[0], (*numbers)[1]};
        else
            Unreadable(c, name, *text);
    }
}

// A property that is present replaces the whole default list, even when its text is empty; an
// absent one keeps it. Spaces around an item are trimmed and blank items dropped, so "a, b c,,d"
// gives "a", "b c" and "d". A path therefore cannot contain a comma, and an empty path cannot come
// from a list.
void Read(const PrefabComponent& c, const char* name, std::vector<std::string>& into)
{
    const std::string* text = c.Find(name);
    if (text == nullptr)
        return;
    into.clear();
    std::stringstream stream(*text);
    std::string item;
    while (std::getline(stream, item, ','))
    {
        const auto first = item.find_first_not_of(' ');
        const auto last = item.find_last_not_of(' ');
        if (first != std::string::npos)
            into.push_back(item.substr(first, last - first + 1));
    }
}

// Accepts the enumerator's name or its digit, so "ERight" and "1" mean the same. Anything else is
// logged and the current direction stays.
void ReadDir(const PrefabComponent& c, ETargetDir& into)
{
    const std::string* text = c.Find("ETargetDir");
    if (text == nullptr)
        return;
    if (*text == "ELeft" || *text == "0")
        into = ETargetDir::ELeft;
    else if (*text == "ERight" || *text == "1")
        into = ETargetDir::ERight;
    else
        Unreadable(c, "ETargetDir", *text);
}

// The settings shared by the movers. It takes the base type, so each mover's builder calls it
// first and then reads its own extras.
void ReadRepeat(const PrefabComponent& c, BaseComRepeat& mover)
{
    ReadDir(c, mover.TargetDir);
    Read(c, "MinLocalPosX", mover.MinLocalPosX);
    Read(c, "MaxLocalPosX", mover.MaxLocalPosX);
    Read(c, "MoveSpeed", mover.MoveSpeed);
}

// The properties common to all scenes. Only the paths are stored here; BaseBg looks the objects up
// during its set-up.
void ReadBase(const PrefabComponent& c, BaseBg& scene)
{
    Read(c, "background", scene.BackGroundPath);
    Read(c, "particles", scene.ParticlePaths);
    Read(c, "fadeDuration", scene._fadeDuration);
}

// Reads a flat list of number pairs, one pair per key: the numbers 0, 0, 1, 2 give the keys {0, 0}
// and {1, 2}. An odd count rejects the whole list instead of dropping the last number, and the
// result is then a default curve.
MoveCurve ReadCurve(const PrefabComponent& c)
{
    const std::string* text = c.Find("curve");
    if (text == nullptr)
        return {};
    const auto numbers = PrefabInstantiator::ParseNumbers(*text);
    if (!numbers || numbers->size() % 2 != 0)
    {
        Unreadable(c, "curve", *text);
        return {};
    }
    std::vector<MoveCurve::Key> keys;
    // Reading i + 1 stays in range because the count was checked to be even.
    for (std::size_t i = 0; i < numbers->size(); i += 2)
        keys.push_back({(*numbers)[i], (*numbers)[i + 1]});
    return MoveCurve(std::move(keys));
}

// Makes the builder for one scene type. `services` and `extra` are captured by value because the
// builder is kept by the instantiator and runs after the registering call has returned; references
// would dangle. `extra` runs last, so it could override a common property.
template <class Scene, class Extra>
PrefabInstantiator::Builder SceneBuilder(const BgServices& services, Extra extra)
{
    return [services, extra](Engine::GameObject& object, const PrefabComponent& c,
                             const PrefabInstantiator::Resolvers&)
    {
        // The component exists before its properties are read, so a scene must not look up its
        // paths in its constructor. BaseBg waits for Start, the first Update or an earlier call
        // that needs its parts.
        auto& scene = object.AddComponent<Scene>(services);
        ReadBase(c, scene);
        extra(c, scene);
    };
}
} // namespace

// The builders keep their own copies of `services`, so later changes to the caller's struct do not
// reach them. The objects it points to must stay alive for as long as templates are built.
void RegisterBackgroundComponents(Assets::PrefabInstantiator& instantiator, const BgServices& services)
{
    // For scenes without properties of their own. The second parameter is generic because the
    // scene type differs at each use.
    auto none = [](const PrefabComponent&, auto&) {};
    instantiator.Register("BaseBg", SceneBuilder<BaseBg>(services, none));
    instantiator.Register("BackGround5", SceneBuilder<BackGround5>(services, none));
    instantiator.Register("BackGround1",
                          SceneBuilder<BackGround1>(services,
                                                    [](const PrefabComponent& c, BackGround1& s)
                                                    {
                                                        Read(c, "tree1", s.Tree1Path);
                                                        Read(c, "tree2", s.Tree2Path);
                                                        Read(c, "tree3", s.Tree3Path);
                                                        // Property names are matched as plain text, so their
                                                        // spelling has to agree with the templates.
                                                        // Correcting one only here would make the lookup
                                                        // miss, and a miss is not logged: the default would
                                                        // just stay.
                                                        Read(c, "whaterBgFore1", s.WaterFore1Path);
                                                        Read(c, "whaterBgFore2", s.WaterFore2Path);
                                                        Read(c, "sha", s.ShaPath);
                                                        Read(c, "MinScale", s.MinScale);
                                                        Read(c, "MaxScale", s.MaxScale);
                                                    }));
    instantiator.Register("BackGround2",
                          SceneBuilder<BackGround2>(services,
                                                    [](const PrefabComponent& c, BackGround2& s)
                                                    {
                                                        Read(c, "ParComet", s.CometPath);
                                                        // The type of the field picks the Read overload, so
                                                        // changing a field's type also changes the text its
                                                        // property accepts.
                                                        Read(c, "SpwanRangePos", s.SpwanRangePos);
                                                        Read(c, "SpwanRangeDuration", s.SpwanRangeDuration);
                                                    }));
    instantiator.Register("BackGround8",
                          SceneBuilder<BackGround8>(services,
                                                    [](const PrefabComponent& c, BackGround8& s)
                                                    {
                                                        Read(c, "drops", s.DropPaths);
                                                        Read(c, "ParInitY", s.ParInitY);
                                                        Read(c, "DropMinY", s.DropMinY);
                                                        Read(c, "randomXMin", s.randomXMin);
                                                        Read(c, "randomXMax", s.randomXMax);
                                                    }));
    instantiator.Register("BackGround9",
                          SceneBuilder<BackGround9>(services,
                                                    [](const PrefabComponent& c, BackGround9& s)
                                                    {
                                                        Read(c, "ClipName", s.ClipName);
                                                        Read(c, "ClipName2", s.ClipName2);
                                                    }));
    instantiator.Register("BackGround28",
                          SceneBuilder<BackGround28>(services,
                                                     [](const PrefabComponent& c, BackGround28& s)
                                                     {
                                                         Read(c, "lights", s.LightPaths);
                                                         Read(c, "_ranMin", s._ranMin);
                                                         Read(c, "_ranMax", s._ranMax);
                                                     }));

    instantiator.Register("ComRepeatMove", [](Engine::GameObject& o, const PrefabComponent& c,
                                              const PrefabInstantiator::Resolvers&)
                          { ReadRepeat(c, o.AddComponent<ComRepeatMove>()); });
    instantiator.Register(
        "ComRepeatMove2",
        [](Engine::GameObject& o, const PrefabComponent& c, const PrefabInstantiator::Resolvers&)
        {
            auto& mover = o.AddComponent<ComRepeatMove2>();
            ReadRepeat(c, mover);
            Read(c, "trans1", mover.Trans1Path);
            Read(c, "trans2", mover.Trans2Path);
        });
    instantiator.Register(
        "ComRepeatMoveCurve",
        [](Engine::GameObject& o, const PrefabComponent& c, const PrefabInstantiator::Resolvers&)
        {
            auto& mover = o.AddComponent<ComRepeatMoveCurve>();
            ReadRepeat(c, mover);
            // Assigned in every case: without a readable `curve` property the mover gets a
            // default-constructed curve, whatever it held before.
            mover._MoveCurve = ReadCurve(c);
        });
    instantiator.Register(
        "ComRepeatMoveRanY",
        [](Engine::GameObject& o, const PrefabComponent& c, const PrefabInstantiator::Resolvers&)
        {
            auto& mover = o.AddComponent<ComRepeatMoveRanY>();
            ReadRepeat(c, mover);
            Read(c, "RanMinLocalY", mover.RanMinLocalY);
            Read(c, "RanMaxLocalY", mover.RanMaxLocalY);
        });
    instantiator.Register(
        "ComRepeatMove_Link",
        [](Engine::GameObject& o, const PrefabComponent& c, const PrefabInstantiator::Resolvers&)
        {
            auto& mover = o.AddComponent<ComRepeatMove_Link>();
            ReadRepeat(c, mover);
            Read(c, "trans1", mover.Trans1Path);
            Read(c, "trans2", mover.Trans2Path);
            Read(c, "OrderLeft", mover.OrderLeft);
            Read(c, "OrderRight", mover.OrderRight);
            Read(c, "Deviation", mover.Deviation);
        });
    instantiator.Register(
        "ComRepeatBack",
        [](Engine::GameObject& o, const PrefabComponent& c, const PrefabInstantiator::Resolvers&)
        {
            // Reads its own bounds and speed and does not go through ReadRepeat, so the shared
            // mover properties have no effect on this type.
            auto& walker = o.AddComponent<ComRepeatBack>();
            Read(c, "xMin", walker.xMin);
            Read(c, "xMax", walker.xMax);
            Read(c, "xMiddle", walker.xMiddle);
            Read(c, "yMin", walker.yMin);
            Read(c, "yMax", walker.yMax);
            Read(c, "Speed", walker.Speed);
            Read(c, "isInitMax", walker.isInitMax);
        });
    instantiator.Register(
        "LightFade",
        [services](Engine::GameObject& o, const PrefabComponent& c, const PrefabInstantiator::Resolvers&)
        {
            // The services go in through the constructor, as with the scenes; the paths are stored
            // unresolved.
            auto& lights = o.AddComponent<LightFade>(services);
            Read(c, "lights", lights.LightPaths);
            Read(c, "group1", lights.Group1Paths);
            Read(c, "group2", lights.Group2Paths);
            Read(c, "anim1", lights.Anim1Path);
            Read(c, "anim2", lights.Anim2Path);
            Read(c, "alphaMax", lights.alphaMax);
        });
    instantiator.Register("Rotate", [](Engine::GameObject& o, const PrefabComponent&,
                                       const PrefabInstantiator::Resolvers&) { o.AddComponent<Rotate>(); });
    instantiator.Register("life", [services](Engine::GameObject& o, const PrefabComponent&,
                                             const PrefabInstantiator::Resolvers&)
                          { o.AddComponent<life>(services); });
    instantiator.Register(
        "ShaderTime",
        [](Engine::GameObject& o, const PrefabComponent&, const PrefabInstantiator::Resolvers&)
        {
            auto& holder = o.AddComponent<ShaderTime>();
            // Looked up while the object is being built, so the sprite renderer must already be on
            // it. A renderer added later is not picked up here.
            holder.Render = o.GetComponent<Engine::SpriteRenderer>();
        });
    instantiator.Register(
        "Rigidbody2D",
        [services](Engine::GameObject& o, const PrefabComponent& c, const PrefabInstantiator::Resolvers&)
        {
            // The body needs a world to be constructed in. The test reads the copy made at
            // registration, so a world supplied to the caller's struct afterwards is not seen.
            if (services.physics == nullptr)
                return;
            auto& body = o.AddComponent<Physics::Rigidbody2D>(*services.physics);
            // Both settings are applied even when the template has neither property, so the body
            // starts non-kinematic with gravity scale 1 whatever its own defaults are.
            bool kinematic = false;
            Read(c, "kinematic", kinematic);
            body.SetKinematic(kinematic);
            float gravityScale = 1;
            Read(c, "gravityScale", gravityScale);
            body.SetGravityScale(gravityScale);
        });
}

} // namespace Game::Effect::Background

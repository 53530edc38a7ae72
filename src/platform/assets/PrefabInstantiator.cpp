// Template instantiation and the built-in component builders.
#include "assets/PrefabInstantiator.h"

#include "engine/Animation.h"
#include "engine/AudioSource.h"
#include "engine/Collider2D.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ParticleEmitter.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "engine/Texture.h"
#include "engine/TrailRenderer.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace Assets
{
namespace
{
// Builds live objects from a template tree: Instantiate creates the root object, and Fill sets its
// state, runs one builder per component and recurses into the children. Builders are found by
// component type in a table that the constructor fills and Register can extend. They read text
// properties through the small helpers here, which return nothing for a missing property and also
// log a warning for an unreadable one. Bad data therefore costs a single setting, and the rest of
// the object is still built.
void Unreadable(const PrefabComponent& component, const std::string& name, const std::string& value)
{
    Engine::Debug::LogWarning("template: " + component.type + "." + name + " cannot be read: '" + value +
                              "'");
}

// An absent property is normal and stays silent; only text that is present but malformed is
// reported. In both cases the caller skips its setter and the component keeps its own default.
std::optional<Engine::Color> ColorOf(const PrefabComponent& component, const char* name)
{
    const std::string* text = component.Find(name);
    if (text == nullptr)
    {
        return std::nullopt;
    }
    const auto rgba = PrefabInstantiator::ParseColor(*text);
    if (!rgba)
    {
        Unreadable(component, name, *text);
        return std::nullopt;
    }
    return Engine::Color{(*rgba)[0], (*rgba)[1], (*rgba)[2], (*rgba)[3]};
}

// The count must match exactly: "1 2 3" for a two-number property is reported and ignored as a
// whole. Callers can therefore index up to `count` without checking.
std::optional<std::vector<float>> NumbersOf(const PrefabComponent& component, const char* name,
                                            std::size_t count)
{
    const std::string* text = component.Find(name);
    if (text == nullptr)
    {
        return std::nullopt;
    }
    auto numbers = PrefabInstantiator::ParseNumbers(*text);
    if (!numbers || numbers->size() != count)
    {
        Unreadable(component, name, *text);
        return std::nullopt;
    }
    return numbers;
}

std::optional<bool> BoolOf(const PrefabComponent& component, const char* name)
{
    const std::string* text = component.Find(name);
    if (text == nullptr)
    {
        return std::nullopt;
    }
    // Only these two lowercase spellings count, so "True" or "1" is reported as unreadable.
    if (*text != "true" && *text != "false")
    {
        Unreadable(component, name, *text);
        return std::nullopt;
    }
    return *text == "true";
}

void BuildSpriteRenderer(Engine::GameObject& object, const PrefabComponent& component,
                         const PrefabInstantiator::Resolvers& resolvers)
{
    auto& sprite = object.AddComponent<Engine::SpriteRenderer>();
    // Without a texture resolver the sprite property is skipped silently. With one, a failed
    // lookup is logged and the sprite is still set, with a null texture.
    if (const std::string* key = component.Find("sprite"); key != nullptr && resolvers.texture)
    {
        Engine::Sprite shown;
        shown.texture = resolvers.texture(*key);
        if (shown.texture == nullptr)
        {
            Engine::Debug::LogWarning("template: no texture " + *key);
        }
        sprite.SetSprite(shown);
    }
    if (const auto color = ColorOf(component, "color"))
        sprite.SetColor(*color);
    if (const auto size = NumbersOf(component, "size", 2))
        sprite.SetSize(Engine::Vector2{(*size)[0], (*size)[1]});
    // Orders are parsed as floats and cut toward zero, so "2.7" becomes 2.
    if (const auto order = NumbersOf(component, "order", 1))
        sprite.SetSortingOrder(static_cast<int>((*order)[0]));
    if (const auto flip = BoolOf(component, "flipX"))
        sprite.SetFlipX(*flip);
    if (const auto flip = BoolOf(component, "flipY"))
        sprite.SetFlipY(*flip);
}

void BuildTextMesh(Engine::GameObject& object, const PrefabComponent& component,
                   const PrefabInstantiator::Resolvers& resolvers)
{
    auto& text = object.AddComponent<Engine::TextMesh>();
    if (const std::string* value = component.Find("text"))
        text.SetText(*value);
    if (const auto size = NumbersOf(component, "size", 1))
        text.SetSize((*size)[0]);
    if (const auto color = ColorOf(component, "color"))
        text.SetColor(*color);
    if (const auto order = NumbersOf(component, "order", 1))
        text.SetSortingOrder(static_cast<int>((*order)[0]));
    if (const std::string* align = component.Find("align"))
    {
        if (*align == "left")
            text.SetAlignment(Engine::TextAlign::Left);
        else if (*align == "right")
            text.SetAlignment(Engine::TextAlign::Right);
        else if (*align == "center")
            text.SetAlignment(Engine::TextAlign::Center);
        else
            Unreadable(component, "align", *align);
    }
    // The pixelSize and bold properties are read only in this branch, so they have no effect
    // unless a font is named and a resolver is present.
    if (const std::string* font = component.Find("font"); font != nullptr && resolvers.font)
    {
        const auto pixels = NumbersOf(component, "pixelSize", 1);
        std::string name = *font;
        // Bold is chosen through the font's name: "Serif" with bold set asks for "Serif-Bold",
        // while a name that already ends that way isn't given the suffix twice.
        if (BoolOf(component, "bold").value_or(false) && !name.ends_with("-Bold"))
        {
            name += "-Bold";
        }
        text.SetFont(resolvers.font(name, pixels ? static_cast<int>((*pixels)[0]) : 64));
    }
}

// Null can mean no property, no resolver or a failed lookup; only the last is logged.
std::shared_ptr<Engine::Texture> TextureOf(const PrefabComponent& component, const char* name,
                                           const PrefabInstantiator::Resolvers& resolvers)
{
    const std::string* key = component.Find(name);
    if (key == nullptr || !resolvers.texture)
    {
        return nullptr;
    }
    auto texture = resolvers.texture(*key);
    if (texture == nullptr)
    {
        Engine::Debug::LogWarning("template: no texture " + *key);
    }
    return texture;
}

// Leaves `value` untouched when the property is missing or unreadable, so whatever it held before
// the call acts as the default.
void Number(const PrefabComponent& component, const char* name, float& value)
{
    if (const auto number = NumbersOf(component, name, 1))
        value = (*number)[0];
}

void BuildParticleEmitter(Engine::GameObject& object, const PrefabComponent& component,
                          const PrefabInstantiator::Resolvers& resolvers)
{
    // The settings are completed before the component exists because the emitter takes them in its
    // constructor.
    Engine::ParticleSettings settings;
    settings.texture = TextureOf(component, "texture", resolvers);
    // Number writes to a float, so the whole-number burst goes through a temporary and is cut
    // toward zero.
    float burst = 0;
    Number(component, "burst", burst);
    settings.burst = static_cast<int>(burst);
    Number(component, "rate", settings.rate);
    Number(component, "lifetime", settings.lifetime);
    Number(component, "speed", settings.speed);
    Number(component, "spread", settings.spread);
    Number(component, "size", settings.size);
    // The end size starts out equal to the size just read, so a template giving only size "2"
    // keeps particles at 2 throughout. This must stay between the two Number calls, or an explicit
    // sizeEnd would be overwritten.
    settings.sizeEnd = settings.size;
    Number(component, "sizeEnd", settings.sizeEnd);
    // A color alone also sets the end color; colorEnd, read afterwards, replaces it.
    if (const auto color = ColorOf(component, "color"))
        settings.color = settings.colorEnd = *color;
    if (const auto color = ColorOf(component, "colorEnd"))
        settings.colorEnd = *color;
    Number(component, "gravity", settings.gravity);
    Number(component, "duration", settings.duration);
    if (const auto loop = BoolOf(component, "loop"))
        settings.loop = *loop;
    if (const auto play = BoolOf(component, "playOnAwake"))
        settings.playOnAwake = *play;
    auto& emitter = object.AddComponent<Engine::ParticleEmitter>(std::move(settings));
    if (const auto order = NumbersOf(component, "order", 1))
        emitter.SetSortingOrder(static_cast<int>((*order)[0]));
}

// Unlike the particle emitter, nothing carries over from start to end here: a template that gives
// only width or color leaves widthEnd and colorEnd at the component's defaults.
void BuildTrailRenderer(Engine::GameObject& object, const PrefabComponent& component,
                        const PrefabInstantiator::Resolvers& resolvers)
{
    auto& trail = object.AddComponent<Engine::TrailRenderer>();
    trail.texture = TextureOf(component, "texture", resolvers);
    Number(component, "time", trail.time);
    Number(component, "width", trail.width);
    Number(component, "widthEnd", trail.widthEnd);
    if (const auto color = ColorOf(component, "color"))
        trail.color = *color;
    if (const auto color = ColorOf(component, "colorEnd"))
        trail.colorEnd = *color;
    if (const auto order = NumbersOf(component, "order", 1))
        trail.SetSortingOrder(static_cast<int>((*order)[0]));
}

void BuildAnimation(Engine::GameObject& object, const PrefabComponent& component,
                    const PrefabInstantiator::Resolvers&)
{
    auto& animation = object.AddComponent<Engine::Animation>();
    // Clips have names chosen by the template, so they can't be looked up by a fixed key and all
    // properties are scanned for the prefix.
    for (const auto& [name, value] : component.properties)
    {
        if (name.starts_with("clip."))
        {
            std::string error;
            // The five characters of "clip." are dropped, so "clip.Idle" yields a clip named
            // "Idle". A clip that fails to parse is logged and the others are still added.
            if (auto clip = Engine::AnimationClip::Parse(name.substr(5), value, &error))
                animation.AddClip(std::move(*clip));
            else
                Engine::Debug::LogWarning("template: Animation." + name + ": " + error);
        }
    }
    // Set after the loop, when the clips it may refer to have been added.
    if (const std::string* autoplay = component.Find("autoplay"))
        animation.SetAutoplay(*autoplay);
}

// The resolvers parameter is unused but has to be there, since all builders share one signature.
void BuildBoxCollider2D(Engine::GameObject& object, const PrefabComponent& component,
                        const PrefabInstantiator::Resolvers&)
{
    auto& collider = object.AddComponent<Engine::BoxCollider2D>();
    if (const auto size = NumbersOf(component, "size", 2))
        collider.SetSize({(*size)[0], (*size)[1]});
    if (const auto offset = NumbersOf(component, "offset", 2))
        collider.SetOffset({(*offset)[0], (*offset)[1]});
    if (const auto enabled = BoolOf(component, "enabled"))
        collider.SetEnabled(*enabled);
}

// Only loop and volume come from the template; no sound is assigned here.
void BuildAudioSource(Engine::GameObject& object, const PrefabComponent& component,
                      const PrefabInstantiator::Resolvers&)
{
    auto& source = object.AddComponent<Engine::AudioSource>();
    if (const auto loop = BoolOf(component, "loop"))
        source.SetLoop(*loop);
    if (const auto volume = NumbersOf(component, "volume", 1))
        source.SetVolume((*volume)[0]);
}
} // namespace

// The built-in builders go through the same Register as later ones, so a caller can replace any of
// them by registering the same type name.
PrefabInstantiator::PrefabInstantiator(Resolvers resolvers) : _resolvers(std::move(resolvers))
{
    Register("SpriteRenderer", BuildSpriteRenderer);
    Register("TextMesh", BuildTextMesh);
    Register("ParticleEmitter", BuildParticleEmitter);
    Register("TrailRenderer", BuildTrailRenderer);
    Register("Animation", BuildAnimation);
    Register("BoxCollider2D", BuildBoxCollider2D);
    Register("AudioSource", BuildAudioSource);
}

void PrefabInstantiator::Register(std::string type, Builder builder)
{
    // Assigning through the index replaces an earlier builder of that type, where insert would
    // keep the old one.
    _builders[std::move(type)] = std::move(builder);
}

// Accepts "#RRGGBB" or "#RRGGBBAA" with digits in either case. For example, "#ff800040" gives 1,
// 128/255 (about 0.502), 0 and 64/255 (about 0.251).
std::optional<std::array<float, 4>> PrefabInstantiator::ParseColor(const std::string& text)
{
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
    {
        return std::nullopt;
    }
    // Alpha stays at 1 when the text has only six digits.
    std::array<float, 4> rgba{1, 1, 1, 1};
    // The length check above limits this to three rounds for 7 characters and four for 9, so rgba
    // is never overrun and both digits of a pair exist.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i)
    {
        unsigned value = 0;
        const char* begin = text.data() + 1 + i * 2;
        const auto [ptr, ec] = std::from_chars(begin, begin + 2, value, 16);
        // The end pointer is compared as well because from_chars succeeds on a partial match: "1g"
        // would otherwise pass as 1.
        if (ec != std::errc() || ptr != begin + 2)
        {
            return std::nullopt;
        }
        rgba[i] = static_cast<float>(value) / 255.0f;
    }
    return rgba;
}

// Splits at whitespace, and one bad word rejects the whole text. Empty text gives an empty list,
// not a failure; NumbersOf turns that away through its count.
std::optional<std::vector<float>> PrefabInstantiator::ParseNumbers(const std::string& text)
{
    std::vector<float> numbers;
    std::istringstream stream(text);
    std::string word;
    while (stream >> word)
    {
        float value = 0;
        const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        // The whole word must be used, which refuses "1.5px", and the finite test is needed
        // because from_chars also reads "inf" and "nan". Parsing doesn't depend on the locale, so
        // the decimal sign is always a point.
        if (ec != std::errc() || ptr != word.data() + word.size() || !std::isfinite(value))
        {
            return std::nullopt;
        }
        numbers.push_back(value);
    }
    return numbers;
}

void PrefabInstantiator::Fill(Engine::GameObject& object, const PrefabNode& node)
{
    // An inactive object is made inactive first, so its components do not wake on being added.
    object.SetActive(node.active);
    object.SetLayer(node.layer);
    Engine::Transform& transform = object.GetTransform();
    transform.SetLocalPosition({node.position[0], node.position[1], node.position[2]});
    transform.SetLocalEulerAngles({node.rotation[0], node.rotation[1], node.rotation[2]});
    transform.SetLocalScale({node.scale[0], node.scale[1], node.scale[2]});
    // Components are added in template order, after the layer and transform are set, so a builder
    // already sees the object in its place.
    for (const PrefabComponent& component : node.components)
    {
        const auto builder = _builders.find(component.type);
        if (builder == _builders.end())
        {
            // Each unknown type is logged once per instantiator, however many nodes or templates
            // use it; the insert succeeds only the first time.
            if (_reported.insert(component.type).second)
            {
                Engine::Debug::LogWarning("template: no builder for the component " + component.type +
                                          "; skipped");
            }
            continue;
        }
        builder->second(object, component, _resolvers);
    }
    // Children come after the node's own components, and each is created under its parent before
    // being filled, so its position, rotation and scale are relative to that parent.
    for (const PrefabNode& child : node.children)
    {
        Fill(object.CreateChild(child.name), child);
    }
}

// Creates the root at the top of the scene, so its local transform from the template is not offset
// by any parent.
Engine::GameObject& PrefabInstantiator::Instantiate(const PrefabTemplate& prefab, Engine::Scene& scene)
{
    Engine::GameObject& object = scene.CreateObject(prefab.Root().name);
    Fill(object, prefab.Root());
    return object;
}

// Does the same below an existing object: the template's root transform is applied relative to
// `parent`, not to the scene.
Engine::GameObject& PrefabInstantiator::Instantiate(const PrefabTemplate& prefab, Engine::GameObject& parent)
{
    Engine::GameObject& object = parent.CreateChild(prefab.Root().name);
    Fill(object, prefab.Root());
    return object;
}

} // namespace Assets

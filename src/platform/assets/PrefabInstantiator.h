// Makes scene objects from templates: the object tree, its transforms and its components.
#pragma once

#include "assets/PrefabTemplate.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Engine
{
class Font;
class GameObject;
class Scene;
class Texture;
} // namespace Engine

namespace Assets
{

// Builds scene objects from templates. Each component type name has a builder that adds the
// component to the object and reads its properties; the engine's SpriteRenderer, TextMesh,
// ParticleEmitter, TrailRenderer, Animation (clips as "clip.NAME" properties in the text form of
// AnimationClip::Parse, "autoplay"), BoxCollider2D and AudioSource come built in (docs/assets.md
// lists their properties); the game registers its own components. A component type without a builder
// is logged once and skipped; a property that cannot be read is logged and left at its
// default. Asset keys in properties are resolved through the resolvers given. Main thread only.
class PrefabInstantiator
{
public:
    struct Resolvers
    {
        // The texture of an asset key; null when it cannot be loaded.
        std::function<std::shared_ptr<Engine::Texture>(const std::string& key)> texture;
        // The font of a name ("Lato", "Lato-Bold") at a pixel size; null when there is none.
        std::function<std::shared_ptr<Engine::Font>(const std::string& name, int pixelSize)> font;
    };
    using Builder = std::function<void(Engine::GameObject& object, const PrefabComponent& component,
                                       const Resolvers& resolvers)>;

    explicit PrefabInstantiator(Resolvers resolvers);

    // Adds or replaces the builder of a component type.
    void Register(std::string type, Builder builder);

    // A new root object of `scene` (or a new last child of `parent`) built from the template.
    Engine::GameObject& Instantiate(const PrefabTemplate& prefab, Engine::Scene& scene);
    Engine::GameObject& Instantiate(const PrefabTemplate& prefab, Engine::GameObject& parent);

    // Readers of property texts, shared with the game's builders. Colours are "#RRGGBB" or
    // "#RRGGBBAA"; vectors are numbers separated by blanks. None when the text is not one.
    static std::optional<std::array<float, 4>> ParseColor(const std::string& text);
    static std::optional<std::vector<float>> ParseNumbers(const std::string& text);

private:
    void Fill(Engine::GameObject& object, const PrefabNode& node);

    Resolvers _resolvers;
    std::map<std::string, Builder, std::less<>> _builders;
    std::set<std::string, std::less<>> _reported;
};

} // namespace Assets

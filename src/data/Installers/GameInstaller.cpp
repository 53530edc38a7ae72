// The game scene's bindings, in the order that decides initialisation, ticks and disposal.
#include "data/Installers/GameInstaller.h"

#include "assets/AssetTypes.h"
#include "assets/PrefabInstantiator.h"
#include "bridge/JavaObject.h"
#include "contentlib/Clock.h"
#include "data/Controllers/SpriteController.h"
#include "data/Entity/EntityInstaller.h"
#include "data/Helpers/TimeHelper.h"
#include "data/Installers/ConfigInstaller.h"
#include "data/Installers/PoolInstallers.h"
#include "data/Installers/SignalInstaller.h"
#include "data/Installers/StateReport.h"
#include "data/SDK/SDKConst.h"
#include "data/SDK/WordProxyClass.h"
#include "di/Container.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "framework/Persist/PersistSystem.h"
#include "framework/Utils/GuardUtil.h"
#include "gameplay/Controllers/AudioController.h"
#include "gameplay/Controllers/BackgroundController.h"
#include "gameplay/Controllers/CameraController.h"
#include "gameplay/Controllers/GameCameras.h"
#include "gameplay/Controllers/TouchController.h"
#include "gameplay/Controllers/TutorialController.h"
#include "gameplay/Effect/RewardAnimation.h"
#include "gameplay/GameManager.h"
#include "gameplay/Stage/StageController.h"
#include "gameplay/View/CharacterController.h"
#include "gameplay/View/FlutterController.h"
#include "services/Installers/ServiceBindings.h"
#include "ui_game/GameUIInstaller.h"
#include "ui_meta/MetaInstaller.h"
#include "ui_shell/UIInstaller.h"
#include "ui_shell/UIPanelRoutes.h"

#include <utility>

namespace Game
{
namespace
{
// Composes the game scene's container: first the resource loader and template instantiator, then
// the clock and platform services, then the sub-installers with controllers bound between them.
// Objects held in the installer's unique_ptr members reach the container by reference, so the
// installer must outlive their use. Injected pointers have to be set before the bindings that use
// them run. The smaller installers after it add touch input, the SDK services and the remaining
// controllers at their place in the same sequence.
constexpr const char* FontKeyRegular = "Assets/Resources/Lato.ttf";
constexpr const char* FontKeyBold = "Assets/Resources/Lato-Bold.ttf";
} // namespace

// Defined here, not in the header, because the header only forward-declares classes held by
// unique_ptr, and destroying those members needs the complete types.
GameInstaller::GameInstaller() = default;
GameInstaller::~GameInstaller() = default;

void GameInstaller::Inject(Di::Injector& in)
{
    in(_abLoadSystem);
}

void GameInstaller::InstallBindings()
{
    Di::Container& container = GetContainer();

    // Made first because ConfigInstaller resolves its sheets while this function is still running.
    _resources = std::make_unique<Config::BuiltInResources>(GetApplication().DataPath());
    // The loader captures the raw pointer, so it works only while _resources holds this object;
    // replacing or resetting the member would leave it dangling.
    container.SetResourceLoader(
        [resources = _resources.get()](const std::type_info& type, const std::string& name)
        { return resources->Load(type, name); });
    // Copied to a local so the resolvers below capture the asset system itself and not this
    // installer; that system must outlive the instantiator.
    Framework::ABSystem::AssetBundleSystem* assets = _abLoadSystem;
    _instantiator = std::make_unique<Assets::PrefabInstantiator>(Assets::PrefabInstantiator::Resolvers{
        // A made object holds each picture and font's reference while it keeps them: when it goes
        // (an effect played out, a result closed) the references go back with them.
        [assets](const std::string& key) { return assets->LoadShared<Engine::Texture>(key); },
        [assets](const std::string& name, int pixelSize) -> std::shared_ptr<Engine::Font>
        {
            // Any name other than "Lato-Bold" gets the regular font, so an unknown name does not
            // fail here.
            auto font =
                assets->LoadShared<Assets::FontAsset>(name == "Lato-Bold" ? FontKeyBold : FontKeyRegular);
            if (font == nullptr)
            {
                return nullptr;
            }
            std::shared_ptr<Engine::Font> sized = font->Font(pixelSize);
            if (sized == nullptr)
            {
                return nullptr;
            }
            // Taken before the move below, which leaves sized empty.
            Engine::Font* raw = sized.get();
            // The returned pointer addresses the sized font but shares ownership of the pair, so
            // the font asset stays referenced as long as anyone holds the font. When the last
            // holder lets go, the pair destroys its second member first, releasing the sized font
            // before its asset.
            return std::shared_ptr<Engine::Font>(
                std::make_shared<
                    std::pair<std::shared_ptr<Assets::FontAsset>, std::shared_ptr<Engine::Font>>>(
                    std::move(font), std::move(sized)),
                raw);
        }});
    container.Bind<Engine::Scene>().FromComponent(Object().GetScene());
    // The platform classes the level-content facade reaches by name: the level-content library
    // keeps its state and event files in the writable folder.
    const Engine::Settings& settings = GetApplication().GetSettings();
    // Kept in a member because the container is given only a reference, and filled with the proxy
    // before it is bound.
    _classRegistry = std::make_unique<Bridge::ClassRegistry>();
    TarnelSDK::RegisterWordProxy(
        *_classRegistry, SDKConst::word_proxy_class(settings),
        ContentLib::ProxySettings{GetApplication().PersistentDataPath(), ContentLib::SystemClock()});
    container.Bind<Bridge::ClassRegistry>().FromComponent(*_classRegistry);
    // The one clock of the game: stored times, cool-downs and the daily calendar read it.
    if (_clock == nullptr)
    {
        // Reached only when UseClock gave no clock. The content library above receives its own
        // system clock, so a clock given through UseClock does not change the time seen there.
        _clock = std::make_shared<Helpers::SystemClock>();
    }
    container.Bind<Helpers::IClock>().FromInstance(_clock);
    // TimeHelper stores only the clock's address; the shared pointer held in _clock keeps that
    // clock alive.
    container.Bind<Helpers::TimeHelper>().FromFactory(
        [](Di::Container& c) { return std::make_shared<Helpers::TimeHelper>(c.Resolve<Helpers::IClock>()); });
    // The guards' exception factories of the game.
    container.Bind<Framework::Utils::GuardUtil>().AsSingle();
    container.Bind<Config::BuiltInResources>().FromComponent(*_resources);
    container.Bind<Assets::PrefabInstantiator>().FromComponent(*_instantiator);
    Controllers::GameCameras::Bind(container, Object().GetScene());
    // The web client and the local stand-ins of the outside platforms, run every frame.
    Services::BindPlatform(container, GetApplication());

    // Each pool reaches only the class that uses it.
    auto receivers = std::make_shared<PoolReceivers>();
    // Generic lambdas, so one receiver can take pool bindings of different types; the template
    // keyword is needed because the type of pool is not known until the call. Each restricts its
    // pool to a single consumer class, so another class that needs the pool must be allowed here.
    receivers->CharacterNodes = [](auto& pool)
    { pool.template WhenInjectedInto<View::CharacterController>(); };
    receivers->ShadowNodes = [](auto& pool) { pool.template WhenInjectedInto<View::CharacterController>(); };
    receivers->FlutterNodes = [](auto& pool) { pool.template WhenInjectedInto<View::FlutterController>(); };
    receivers->Effects = [](auto& pool) { pool.template WhenInjectedInto<StageController>(); };
    container.Bind<PoolReceivers>().FromInstance(receivers);
    // Moving a line from here on changes the order of initialisation, ticks and disposal, even
    // where the bindings do not depend on each other.
    container.Install<Signal::SignalInstaller>();
    container.Install<SDKInstaller>();
    container.Install<Entity::EntityInstaller>();
    // Can throw when a sheet does not load, in which case none of the steps below run.
    container.Install<Config::ConfigInstaller>();
    container.Install<TouchInstaller>();
    container.Install<OtherInstaller>();
    container.Install<UI::UIInstaller>();
    // The panel routes are resolved straight after this, during installation, so their binding
    // must already be in place by then.
    UI::InstallGameUI(container);
    // The panels that live beside their services.
    Services::SetPanelRoutes(container.Resolve<UI::UIPanelRoutes>());
    UI::Meta::MetaInstaller::Install(container);
    // The pool installer goes ahead of the controller its pools are meant for; the flutter and
    // effect pairs below follow the same pattern.
    container.Install<CharacterInstaller>();
    container
        .BindWithInterfaces<View::CharacterController, Controllers::ICharacterController, Di::IInitializable,
                            Di::IDisposable>()
        .AsSingle();
    container.Install<FlutterInstaller>();
    container
        .BindWithInterfaces<View::FlutterController, Controllers::IFlutterController, Di::IInitializable,
                            Di::IDisposable>()
        .AsSingle();
    container.Install<EffectInstaller>();
    container.BindWithInterfaces<StageController, Di::IInitializable, Di::IDisposable>().AsSingle();
    // A manager already placed on the scene object is reused, so its component state is kept and
    // no second one is added; otherwise one is created here.
    GameManager* manager = Object().GetComponent<GameManager>();
    if (manager == nullptr)
    {
        manager = &Object().AddComponent<GameManager>();
    }
    // Bound as an existing component, since the scene object and not the container creates it.
    // TouchController was bound earlier, so its tick comes before the manager's.
    container
        .BindWithInterfaces<GameManager, IGameManager, Di::IInitializable, Di::ITickable, Di::IDisposable>()
        .FromComponent(*manager);
    // The state report of the scene dumps (for tools that check the game from outside).
    container.BindWithInterfaces<StateReport, Di::IInitializable, Di::IDisposable>().AsSingle();
}

void TouchInstaller::InstallBindings()
{
    GetContainer()
        .BindWithInterfaces<Controllers::TouchController, Di::IInitializable, Di::ITickable,
                            Di::IDisposable>()
        .AsSingle();
}

// Runs between the signals and the entities in the scene's sequence; the purchase records are
// bound ahead of the services.
void SDKInstaller::InstallBindings()
{
    Services::BindPurchaseRecords(GetContainer());
    Services::BindSDKServices(GetContainer());
}

void OtherInstaller::Inject(Di::Injector& in)
{
    // Used later by the photo collection's factory, not while the bindings are being listed.
    in(_persistSystem);
}

void OtherInstaller::InstallBindings()
{
    Di::Container& container = GetContainer();
    // In their order.
    container
        .BindWithInterfaces<Controllers::CameraController, Controllers::IBackgroundCamera, Di::IInitializable,
                            Di::IDisposable>()
        .AsSingle();
    container
        .BindWithInterfaces<Controllers::AudioController, Controllers::IAudioController, Di::IInitializable,
                            Di::IDisposable>()
        .AsSingle();
    container.BindWithInterfaces<Controllers::BackgroundController, Di::IInitializable, Di::IDisposable>()
        .AsSingle();
    container.BindWithInterfaces<Effect::RewardAnimation, Di::IInitializable, Di::IDisposable>().AsSingle();
    Services::BindLevelLogFields(container);
    Services::BindInfoController(container);
    // One controller offered under two narrower interfaces as well, so a consumer can ask for the
    // tutorial steps or the advertisement tutorial without depending on the whole class.
    container
        .BindWithInterfaces<Controllers::TutorialController, Controllers::ITutorialSteps,
                            Controllers::IInstADTutorial, Di::IInitializable, Di::IDisposable>()
        .AsSingle();
    Services::BindDictionaryController(container);
    Services::BindNotificationController(container);
    Services::BindGiftController(container);
    Services::BindToolController(container);
    Services::BindLimitGiftController(container);
    Services::BindInduceController(container);
    // The id and the receiver condition together keep this general collection type from answering
    // other requests: only SpriteController, asking for "PhotoDailyEntity", gets it. The factory
    // captures this installer, which must therefore outlive its use.
    container.Bind<DocDb::DocumentCollection>()
        .FromFactory(
            [this]
            {
                // Starts as a default collection that GetCollection fills through its last
                // argument; no outcome is checked, so a lookup that fills nothing hands back the
                // default one.
                DocDb::DocumentCollection photos;
                _persistSystem->GetCollection(Framework::Persist::ServiceType::ReadOnly, "PhotoDailyEntity",
                                              photos);
                return photos;
            })
        .WithId("PhotoDailyEntity")
        .WhenInjectedInto<Controllers::SpriteController>();
    // Takes the last place among these controllers, after the collection that is reserved for it.
    container.BindWithInterfaces<Controllers::SpriteController, Di::IInitializable, Di::IDisposable>()
        .AsSingle();
}

} // namespace Game

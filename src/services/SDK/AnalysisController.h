// The game's analytics events, sent at once to the analytics and the attribution platforms.
#pragma once

#include "data/Controllers/IAnalysisCoinTrace.h"
#include "di/Injector.h"
#include "di/LifeCycle.h"
#include "gameplay/Services/IAnalysisEvents.h"
#include "sdk/Analytics.h"

#include <cstdint>
#include <string>

namespace Engine
{
class Settings;
}

namespace Sdk
{
class IDeviceTools;
}

namespace Game::Entity
{
class GlobalDataController;
}

namespace Game::Controllers
{
class InfoController;
}

namespace Game::SDK
{

// Settings of the two platforms' keys. Both are secrets: placeholders in the shipped settings,
// never logged and never written to the event files.
struct AnalysisKeys
{
    static constexpr const char* AttributionDevKey = "Attribution.DevKey";
    static constexpr const char* AttributionCallbackObject = "AttributionCallbacks";
    static constexpr int ForeignZone = 1;
};

// Every event goes to both platforms (keys, parameters and values as text, in the order put in),
// except "Login" and "af_purchase" (attribution only). "U" is the device's unique id, "G" the
// current level, "S" the source of the last shop entry ("T0C"). Nothing reports a failure; main
// thread only. The social sign-in platform is started by UserController alone.
class AnalysisController : public Di::IInitializable,
                           public Di::IDisposable,
                           public Controllers::IAnalysisCoinTrace,
                           public Services::IAnalysisEvents
{
public:
    void Inject(Di::Injector& in);
    // Starts attribution and analytics, then sends "T01", the guest login and "Login".
    void Initialize() override;
    void Dispose() override {}

    void T02(std::int64_t duration) override;
    void T03(int itemid);
    void T06(const std::string& itemid) override;
    void T08();
    // `firstEntry` true (the level's first try) sends "F" "0", a later try "1".
    void T09(std::int64_t d, std::int64_t r, std::int64_t c, int p, int s, bool firstEntry, bool usedProp);
    void T0A_F() override;
    void T0C(const std::string& s);
    void T0C1(int t);
    void T0D(const std::string& i);
    void T0E(const std::string& i, const std::string& t, std::int64_t a, std::int64_t b);
    void T0G(const std::string& e, int i, std::int64_t c, std::int64_t a, int o);
    void T0O(const std::string& i, int r, int s);
    void T0R(const std::string& i, int e, int r, int s);
    void T0S(const std::string& i, int r, int e);
    void TraceLevel(int levelNo);
    void TracePaymentForAndroid(const std::string& gameAccountId, const std::string& price,
                                const std::string& productId, const std::string& currency,
                                const std::string& purchaseJson, const std::string& signature);
    // Defined for completeness; nothing sends them.
    void T04(int g, int s);
    void T0A(int i);
    void T0B(int g, std::int64_t c);
    void T0F(int l, std::int64_t a, std::int64_t b);
    void T0T(const std::string& itemid);

    void TraceAddCoin(const std::string& reason, std::int64_t amount, std::int64_t balance) override;
    void TraceUseCoin(const std::string& reason, std::int64_t amount, std::int64_t balance) override;

    const std::string& PlayerID() const { return _playerID; }
    const std::string& ShopSource() const { return T0C_S; }

    void Trace(const std::string& key);
    void TraceDic(const std::string& key, const Sdk::EventParameters& dic);
    void TraceString(const std::string& key, const std::string& content);

private:
    std::string Level() const;

    Entity::GlobalDataController* _globalDataController = nullptr;
    Controllers::InfoController* _infoController = nullptr;
    Sdk::IAnalyticsSDK* _analytics = nullptr;
    Sdk::IAttributionSDK* _attribution = nullptr;
    Sdk::IDeviceTools* _device = nullptr;
    Engine::Settings* _settings = nullptr;
    std::string _playerID;
    std::string T0C_S;
};

} // namespace Game::SDK

// The device back end of the level-content library: the library's proxy object behind the bridge.
#pragma once

#include "bridge/JavaObject.h"
#include "data/SDK/IWordSDK.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace TarnelSDK
{

class TarnelCallbackObject;

// Talks to the library's proxy class through the Java bridge. The back end owns its proxy object
// `jc`, made (by class name, with no arguments) when the back end is made, and again when initSDK
// is called while it is absent. While it is absent every call that returns text returns the empty
// text and every other call does nothing. Main thread only.
class WordAndroidSDK final : public IWordSDK
{
public:
    // The Java method names of the proxy.
    class MethodName
    {
    public:
        static constexpr const char* initSDK = "initSDK";
        static constexpr const char* log = "log";
        static constexpr const char* event = "event";
        static constexpr const char* logGameStart = "logGameStart";
        static constexpr const char* logGameEnd = "logGameEnd";
        static constexpr const char* logGamePause = "logGamePause";
        static constexpr const char* logGameResume = "logGameResume";
        static constexpr const char* getChapter = "getChapter";
        static constexpr const char* getDailyChallenge = "getDailyChallenge";
        static constexpr const char* getLevelContent = "getLevelContent";
        static constexpr const char* getGiftInfo = "getGiftInfo";
        static constexpr const char* getUniqInfo = "getUniqInfo";
        static constexpr const char* shuffle = "shuffle";
        static constexpr const char* isNeedRebuild = "isNeedRebuild";
    };

    // The answer of initSDK for an absent or empty app key; the proxy is then not called.
    static constexpr const char* EmptyKeyFailure = "failed to initSDK, androidAppKey can't be null or empty.";
    // The platform tag of getPlatformName.
    static constexpr const char* PlatformName = "Android";

    // Where the proxy object comes from: the bridge's class registry (outliving the back end;
    // null: none) and the fully qualified class name of the proxy (the setting named by
    // SDKConst::WordProxyClassKey). Makes the proxy object (it stays absent when the class is
    // unknown).
    explicit WordAndroidSDK(const Bridge::ClassRegistry* registry = nullptr, std::string className = {});

    // Whether the proxy object exists.
    bool HasProxy() const { return jc != nullptr; }
    // The receiver of the library's messages whose flag RunCallbackAfterAppFocus sets (null: none;
    // it must outlive the back end or be replaced first).
    void SetCallbackObject(TarnelCallbackObject* callback) { _callback = callback; }

    std::string initSDK(const std::string& pid, const std::string& channelID) override;
    std::string getPlatformName() override;
    void RunCallbackAfterAppFocus(bool enable) override;
    void Log(const MessageMap& message) override;
    void Event(const MessageMap& message) override;
    void LogGameStart(const MessageMap& message) override;
    void LogGameEnd(const MessageMap& message) override;
    void LogGamePause() override;
    void LogGameResume() override;
    std::string GetChapter() override;
    std::string GetLevelContent(std::int32_t levelID, bool isPlayed) override;
    std::string GetDailyChallenge(const std::string& date) override;
    std::string IsNeedRebuild(std::int32_t levelID, const std::string& levelMatrix,
                              const std::string& remainWords, const std::string& rowAndColumn) override;
    std::string Shuffle(std::int32_t levelID, const std::string& levelMatrix, const std::string& remainWords,
                        const std::string& rowAndColumn) override;
    std::string GetGiftInfo(const MessageMap& message) override;
    std::string GetUniqInfo() override;

private:
    void CreateProxy();
    std::string CallJava(std::string_view method, const std::vector<Bridge::Value>& args = {});
    void CallJavaV(std::string_view method, const std::vector<Bridge::Value>& args = {});

    std::unique_ptr<Bridge::JavaObject> jc;
    std::string JavaClassName_WordProxy;
    const Bridge::ClassRegistry* _registry = nullptr;
    TarnelCallbackObject* _callback = nullptr;
};

} // namespace TarnelSDK

// The device back end's calls of the proxy object.
#include "data/SDK/WordAndroidSDK.h"

#include "data/SDK/TarnelCallbackObject.h"
#include "engine/Debug.h"

namespace TarnelSDK
{

// Gives compact JSON text, which the logging calls and GetGiftInfo pass as their single argument.
// Invalid UTF-8 is replaced, so a bad string in a message does not make the dump throw.
std::string EncodeMessage(const MessageMap& message)
{
    return message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The class name and registry must be set before the body runs, since CreateProxy reads both.
WordAndroidSDK::WordAndroidSDK(const Bridge::ClassRegistry* registry, std::string className)
    : JavaClassName_WordProxy(std::move(className)), _registry(registry)
{
    CreateProxy();
}

// Runs from the constructor and again from initSDK while jc is null. Without a registry it leaves
// jc as it is.
void WordAndroidSDK::CreateProxy()
{
    if (_registry != nullptr)
    {
        jc = Bridge::JavaObject::Create(*_registry, JavaClassName_WordProxy);
    }
}

// The arguments are matched to the Java method by position, so callers must keep their order.
std::string WordAndroidSDK::CallJava(std::string_view method, const std::vector<Bridge::Value>& args)
{
    return jc ? jc->CallString(method, args) : std::string();
}

void WordAndroidSDK::CallJavaV(std::string_view method, const std::vector<Bridge::Value>& args)
{
    if (jc)
    {
        jc->Call(method, args);
    }
}

std::string WordAndroidSDK::initSDK(const std::string& pid, const std::string& channelID)
{
    // The key is tested before the proxy, so an empty key gives this failure text even when no
    // proxy exists.
    if (pid.empty())
    {
        Engine::Debug::Log(std::string("===> ") + EmptyKeyFailure);
        return EmptyKeyFailure;
    }
    // Only initSDK retries the creation; the other calls just find the proxy absent.
    if (!jc)
    {
        CreateProxy();
    }
    // The order is receiving object, receiving method, app key, channel id. The two constants are
    // turned into std::string so that they go over as text like the other two.
    return CallJava(MethodName::initSDK,
                    {std::string(TarnelCallbackObject::CallbackObjectName),
                     std::string(TarnelCallbackObject::CallbackMethodName), pid, channelID});
}

std::string WordAndroidSDK::getPlatformName()
{
    // Answered here without the proxy, so it gives the same text when the proxy is absent.
    return PlatformName;
}

void WordAndroidSDK::RunCallbackAfterAppFocus(bool enable)
{
    // The flag is written only to the receiver attached at this moment; one attached later does
    // not get an earlier setting.
    if (_callback != nullptr)
    {
        _callback->enableCallbackAfterAppFocus = enable;
    }
}

void WordAndroidSDK::Log(const MessageMap& message)
{
    CallJavaV(MethodName::log, {EncodeMessage(message)});
}

void WordAndroidSDK::Event(const MessageMap& message)
{
    CallJavaV(MethodName::event, {EncodeMessage(message)});
}

void WordAndroidSDK::LogGameStart(const MessageMap& message)
{
    CallJavaV(MethodName::logGameStart, {EncodeMessage(message)});
}

void WordAndroidSDK::LogGameEnd(const MessageMap& message)
{
    CallJavaV(MethodName::logGameEnd, {EncodeMessage(message)});
}

void WordAndroidSDK::LogGamePause()
{
    CallJavaV(MethodName::logGamePause);
}

void WordAndroidSDK::LogGameResume()
{
    CallJavaV(MethodName::logGameResume);
}

std::string WordAndroidSDK::GetChapter()
{
    return CallJava(MethodName::getChapter);
}

std::string WordAndroidSDK::GetLevelContent(std::int32_t levelID, bool isPlayed)
{
    // The answer is passed on raw; the handling of replays lives in Word::GetLevelContent.
    return CallJava(MethodName::getLevelContent, {levelID, isPlayed});
}

std::string WordAndroidSDK::GetDailyChallenge(const std::string& date)
{
    return CallJava(MethodName::getDailyChallenge, {date});
}

std::string WordAndroidSDK::IsNeedRebuild(std::int32_t levelID, const std::string& levelMatrix,
                                          const std::string& remainWords, const std::string& rowAndColumn)
{
    return CallJava(MethodName::isNeedRebuild, {levelID, levelMatrix, remainWords, rowAndColumn});
}

std::string WordAndroidSDK::Shuffle(std::int32_t levelID, const std::string& levelMatrix,
                                    const std::string& remainWords, const std::string& rowAndColumn)
{
    // The board is returned as the proxy gave it; Word::Shuffle applies the column shift
    // afterwards.
    return CallJava(MethodName::shuffle, {levelID, levelMatrix, remainWords, rowAndColumn});
}

std::string WordAndroidSDK::GetGiftInfo(const MessageMap& message)
{
    return CallJava(MethodName::getGiftInfo, {EncodeMessage(message)});
}

std::string WordAndroidSDK::GetUniqInfo()
{
    return CallJava(MethodName::getUniqInfo);
}

} // namespace TarnelSDK

// The level-content facade: lazy back end, device back end over the bridge, reshuffle, column shift.
#include "LogCapture.h"
#include "data/SDK/SDKConst.h"
#include "data/SDK/TarnelCallbackObject.h"
#include "data/SDK/Word.h"
#include "data/SDK/WordAndroidSDK.h"
#include "data/SDK/WordIdeSDK.h"
#include "data/SDK/WordProxyClass.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Scene.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using TarnelSDK::Word;
using TarnelSDK::WordAndroidSDK;

// One call that reached the proxy class.
struct JavaCall
{
    std::string method;
    // Held by copy, so a test can inspect the arguments after the call has returned.
    std::vector<Bridge::Value> args;
};

// A proxy class that records every call and answers "answer:<method>".
class RecordingClass final : public Bridge::IJavaClass
{
public:
    // Stores only a reference; the vector must outlive this object.
    explicit RecordingClass(std::vector<JavaCall>& calls) : _calls(calls) {}
    std::string Invoke(std::string_view method, const std::vector<Bridge::Value>& args) override
    {
        // The method name arrives as a view, which may not outlive the call, so it is copied into
        // a string of its own.
        _calls.push_back({std::string(method), args});
        return "answer:" + std::string(method);
    }

private:
    // Points at the fixture's list because the registry's factory makes this object and hands it
    // over, leaving the test no direct access to it.
    std::vector<JavaCall>& _calls;
};

// A back end whose level and shuffle answers are set by the test; counts shuffle calls.
class ScriptedBackEnd final : public TarnelSDK::IWordSDK
{
public:
    // Left empty, this and the shuffle answer stand for a library that gives nothing.
    std::string levelAnswer;
    std::string shuffleAnswer;
    int shuffles = 0;
    // The board from the latest shuffle call, showing what the facade passed on.
    std::string shuffledBoard;

    // Calls the tests do not script return an empty string or do nothing.
    std::string initSDK(const std::string&, const std::string&) override { return {}; }
    // Differs from the device back end's "Android", so a test can tell which back end a facade
    // holds.
    std::string getPlatformName() override { return "Test"; }
    void RunCallbackAfterAppFocus(bool) override {}
    void Log(const TarnelSDK::MessageMap&) override {}
    void Event(const TarnelSDK::MessageMap&) override {}
    void LogGameStart(const TarnelSDK::MessageMap&) override {}
    void LogGameEnd(const TarnelSDK::MessageMap&) override {}
    void LogGamePause() override {}
    void LogGameResume() override {}
    std::string GetChapter() override { return {}; }
    // Ignores the level number and the replay flag, so any difference between first play and
    // replay comes from the facade.
    std::string GetLevelContent(std::int32_t, bool) override { return levelAnswer; }
    std::string GetDailyChallenge(const std::string&) override { return {}; }
    std::string IsNeedRebuild(std::int32_t, const std::string&, const std::string&,
                              const std::string&) override
    {
        return {};
    }
    std::string Shuffle(std::int32_t, const std::string& board, const std::string&,
                        const std::string&) override
    {
        ++shuffles;
        shuffledBoard = board;
        return shuffleAnswer;
    }
    std::string GetGiftInfo(const TarnelSDK::MessageMap&) override { return {}; }
    std::string GetUniqInfo() override { return {}; }
};

class WordFacade : public testing::Test
{
protected:
    // The name is free to choose, but the registry and the facade must be given the same one.
    static constexpr const char* ClassName = "test.content.WordProxy";

    // Makes the device back end the facade's, with the recording class registered or not.
    void UseDevice(bool withClass)
    {
        if (withClass)
        {
            // The factory runs later, when the proxy is created, and captures this; whichever
            // object it makes writes to the one shared list.
            _registry.Register(ClassName, [this] { return std::make_unique<RecordingClass>(_calls); });
        }
        // Replaces the facade made with the fixture. It keeps no class of its own, so a test may
        // still register one in _registry afterwards.
        _word = std::make_unique<Word>(&_registry, ClassName);
    }

    // Whether the device back end of the facade holds its proxy object.
    bool HasProxy()
    {
        // Instance() makes the back end if there is none yet. For a scripted back end the cast
        // gives null and the answer is false.
        auto* device = dynamic_cast<WordAndroidSDK*>(&_word->Instance());
        return device != nullptr && device->HasProxy();
    }

    ScriptedBackEnd& UseScripted()
    {
        auto backEnd = std::make_unique<ScriptedBackEnd>();
        // Taken before ownership moves to the facade. The object stays where it is on the heap, so
        // the reference holds until the facade gets another back end.
        ScriptedBackEnd& result = *backEnd;
        _word->SetInstance(std::move(backEnd));
        return result;
    }

    // The registry and the call list are declared before _word, so they are destroyed after the
    // facade that uses them.
    Bridge::ClassRegistry _registry;
    std::vector<JavaCall> _calls;
    std::unique_ptr<Word> _word = std::make_unique<Word>();
};

struct ShiftCase
{
    const char* answer;
    // Rows, then columns: "2,3" reads a six-character board as two rows of three, row by row.
    const char* rc;
    const char* expected;
};

TEST_F(WordFacade, ShuffleShiftsUntilTheLastColumnHoldsALetter)
{
    // '0' marks an empty cell. "AB0CD0" is AB0 over CD0; one step to the right gives 0AB over 0CD,
    // whose last column holds letters, so shifting stops. A board without letters would never
    // reach that point and must come back unchanged, as must one whose size cannot be read.
    const ShiftCase cases[] = {
        {"AB0CD0", "2,3", "0AB0CD"}, // one empty last column
        {"A00B00", "2,3", "00A00B"}, // two empty columns on the right
        {"ABCDEF", "2,3", "ABCDEF"}, // a letter in the last column
        {"000000", "2,3", "000000"}, // no letter at all
        {"", "2,3", ""}, // no answer
        {"AB0CD0", "2,x", "AB0CD0"}, // unreadable size
    };
    ScriptedBackEnd& backEnd = UseScripted();
    for (const auto& c : cases)
    {
        backEnd.shuffleAnswer = c.answer;
        // The board passed in does not matter, because the scripted back end answers the same
        // whatever it gets.
        EXPECT_EQ(_word->Shuffle(1, "ignored", "W", c.rc), c.expected) << c.answer << " on " << c.rc;
    }
}

TEST_F(WordFacade, FirstPlayIsNeverReshuffled)
{
    ScriptedBackEnd& backEnd = UseScripted();
    backEnd.levelAnswer = R"({"level_id":3,"content_id":"3-a","level_content":{"mtx":"AB"}})";
    // Set although no shuffle is expected: if the facade did reshuffle, the board "BA" would show
    // in the answer.
    backEnd.shuffleAnswer = "BA";
    EXPECT_EQ(_word->GetLevelContent(3, false), backEnd.levelAnswer);
    EXPECT_EQ(backEnd.shuffles, 0);
}

TEST_F(WordFacade, ReplayOfALevelObjectGetsAShuffledBoard)
{
    ScriptedBackEnd& backEnd = UseScripted();
    // The keys are out of order and "extra" and "more" are unknown on purpose. The facade writes
    // the answer anew with the known keys in a fixed order, so both extras disappear.
    backEnd.levelAnswer = R"({"extra":1,"content_id":"3-a","level_id":3,)"
                          R"("level_content":{"rc":"1,2","w":"AB","mtx":"AB","theme":"T","more":2}})";
    // On a board of one row and two columns "BA" already has a letter in the last column, so no
    // shift alters it.
    backEnd.shuffleAnswer = "BA";
    EXPECT_EQ(
        _word->GetLevelContent(3, true),
        R"({"level_content":{"theme":"T","mtx":"BA","w":"AB","rc":"1,2"},"level_id":3,"content_id":"3-a"})");
    EXPECT_EQ(backEnd.shuffles, 1);
    // The board handed to the shuffle is the "mtx" value of the level answer.
    EXPECT_EQ(backEnd.shuffledBoard, "AB");
}

TEST_F(WordFacade, ReplayAnswerThatIsNoLevelObjectPassesUnchanged)
{
    ScriptedBackEnd& backEnd = UseScripted();
    backEnd.shuffleAnswer = "BA";
    // Nothing, plain text, valid JSON that is an array, and an object cut off in the middle: each
    // must come back character for character, with no shuffle attempted.
    for (const char* answer : {"", "not json", "[1,2]", "{\"level_id\":3,"})
    {
        backEnd.levelAnswer = answer;
        EXPECT_EQ(_word->GetLevelContent(3, true), answer);
    }
    EXPECT_EQ(backEnd.shuffles, 0);
}

TEST_F(WordFacade, ReplayKeepsItsBoardWhenTheShuffleGivesNothing)
{
    // shuffleAnswer stays empty here; the replay must then keep "AB" and not write an empty board
    // into the level.
    ScriptedBackEnd& backEnd = UseScripted();
    backEnd.levelAnswer =
        R"({"level_id":3,"content_id":"3-a","level_content":{"mtx":"AB","rc":"1,2","w":"AB"}})";
    EXPECT_NE(_word->GetLevelContent(3, true).find(R"("mtx":"AB")"), std::string::npos);
}

TEST_F(WordFacade, InstanceIsMadeOnceAndKept)
{
    UseDevice(false);
    TarnelSDK::IWordSDK& first = _word->Instance();
    // The same address twice shows that the second call did not build another back end.
    EXPECT_EQ(&first, &_word->Instance());
    EXPECT_EQ(_word->getPlatformName(), "Android");
}

TEST_F(WordFacade, WithoutTheLibraryTextCallsAreEmptyAndOthersDoNothing)
{
    // The class is never registered, so the device back end is in place but cannot create its
    // proxy object.
    UseDevice(false);
    const TarnelSDK::MessageMap message = {{"key", "value"}};
    EXPECT_EQ(_word->GetChapter(), "");
    EXPECT_EQ(_word->GetLevelContent(2, false), "");
    // The replay path must also cope with an empty level answer and not try to reshuffle it.
    EXPECT_EQ(_word->GetLevelContent(2, true), "");
    EXPECT_EQ(_word->GetDailyChallenge("2026-01-02"), "");
    EXPECT_EQ(_word->IsNeedRebuild(2, "AB", "AB", "1,2"), "");
    EXPECT_EQ(_word->Shuffle(2, "AB", "AB", "1,2"), "");
    EXPECT_EQ(_word->GetGiftInfo(message), "");
    EXPECT_EQ(_word->GetUniqInfo(), "");
    _word->Log(message);
    _word->Event(message);
    _word->LogGameStart(message);
    _word->LogGameEnd(message);
    _word->LogGamePause();
    _word->LogGameResume();
    // No callback object was set on this back end, so the flag has nowhere to go and the call must
    // simply return.
    _word->RunCallbackAfterAppFocus(true);
    // Checked last, so that none of the calls above can have created a proxy unnoticed.
    EXPECT_FALSE(HasProxy());
    EXPECT_TRUE(_calls.empty());
}

TEST_F(WordFacade, InitWithAnEmptyKeyIsRefusedWithoutCallingTheLibrary)
{
    // The class is registered, so an empty call list below proves that the key check stopped the
    // call and not a missing library.
    UseDevice(true);
    // Has to exist before the call, as the refusal is logged during it.
    TestSupport::LogCapture log;
    EXPECT_EQ(_word->initSDK("", "32400"), "failed to initSDK, androidAppKey can't be null or empty.");
    const std::vector<std::string> lines = log.Texts();
    EXPECT_TRUE(_calls.empty());
    ASSERT_EQ(lines.size(), 1U);
    // The logged line carries an arrow in front of the same text that the caller receives.
    EXPECT_EQ(lines[0], "===> failed to initSDK, androidAppKey can't be null or empty.");
}

TEST_F(WordFacade, InitMakesTheProxyWhenAbsentAndPassesTheCallbackNames)
{
    UseDevice(false);
    // This first call makes the back end while the class is still unknown, leaving it without a
    // proxy.
    EXPECT_EQ(_word->GetChapter(), "");
    // Registered only now, so initSDK has to try again to create the proxy and cannot rely on the
    // earlier attempt.
    _registry.Register(ClassName, [this] { return std::make_unique<RecordingClass>(_calls); });
    EXPECT_EQ(_word->initSDK("123456", "32400"), "answer:initSDK");
    // One call only: GetChapter above never reached the class.
    ASSERT_EQ(_calls.size(), 1U);
    // The order is part of the contract with the library: the callback object's name, its method's
    // name, then the key and the channel.
    const std::vector<Bridge::Value> expected = {std::string("TarnelSDK_Callback_Object"),
                                                 std::string("onJavaCallback"), std::string("123456"),
                                                 std::string("32400")};
    EXPECT_EQ(_calls[0].args, expected);
}

TEST_F(WordFacade, CallsReachTheirJavaMethodsWithBoxedArguments)
{
    UseDevice(true);
    _word->GetLevelContent(7, false);
    _word->IsNeedRebuild(7, "AB", "AB", "1,2");
    _word->LogGamePause();
    _word->LogGameResume();
    // A message crosses the bridge as a single string of JSON, with its keys in the order they
    // were added.
    _word->Log({{"word", "RED"}, {"axis", {1, 2, 3}}, {"match_word", true}});
    ASSERT_EQ(_calls.size(), 5U);
    EXPECT_EQ(_calls[0].method, "getLevelContent");
    // The values are compared with their types, so the level number must arrive as a 32-bit
    // integer and the flag as a boolean.
    EXPECT_EQ(_calls[0].args, (std::vector<Bridge::Value>{std::int32_t{7}, false}));
    EXPECT_EQ(_calls[1].method, "isNeedRebuild");
    EXPECT_EQ(_calls[1].args, (std::vector<Bridge::Value>{std::int32_t{7}, std::string("AB"),
                                                          std::string("AB"), std::string("1,2")}));
    EXPECT_EQ(_calls[2].method, "logGamePause");
    EXPECT_TRUE(_calls[2].args.empty());
    EXPECT_EQ(_calls[3].method, "logGameResume");
    EXPECT_TRUE(_calls[3].args.empty());
    EXPECT_EQ(_calls[4].method, "log");
    EXPECT_EQ(_calls[4].args, (std::vector<Bridge::Value>{
                                  std::string(R"({"word":"RED","axis":[1,2,3],"match_word":true})")}));
}

TEST_F(WordFacade, ReachesTheLevelContentLibrary)
{
    TarnelSDK::RegisterWordProxy(_registry, ClassName, {{}, [] { return 1000; }});
    _word = std::make_unique<Word>(&_registry, ClassName);
    // A refused init must not spoil the facade: the same object accepts a proper key on the next
    // line.
    EXPECT_EQ(_word->initSDK("", "32400"), WordAndroidSDK::EmptyKeyFailure);
    EXPECT_NE(_word->initSDK("100000", "32400").find(R"("code":0)"), std::string::npos);
    EXPECT_EQ(_word->GetChapter(), R"({"level_count":2000,"chapter_level_count":20})");
    const std::string replay = _word->GetLevelContent(5, true);
    // A replay is written anew by the facade, which puts "level_content" and its "theme" first;
    // this prefix therefore shows that the library's answer went through the reshuffle path.
    EXPECT_EQ(replay.rfind(R"({"level_content":{"theme":)", 0), 0U) << replay;
}

TEST_F(WordFacade, TwoFacadesKeepTheirOwnBackEnds)
{
    ScriptedBackEnd& first = UseScripted();
    first.levelAnswer = "first";
    // A second facade with its own back end: its empty answer next to "first" shows that no state
    // is shared.
    Word other(std::make_unique<ScriptedBackEnd>());
    EXPECT_EQ(other.GetLevelContent(3, false), "");
    EXPECT_EQ(_word->GetLevelContent(3, false), "first");
    // Setting null drops the back end, and the next call makes the default one, which answers
    // "Android". The other facade keeps its scripted one.
    other.SetInstance(nullptr);
    EXPECT_EQ(other.getPlatformName(), "Android");
    EXPECT_EQ(_word->getPlatformName(), "Test");
}

TEST_F(WordFacade, FocusCallbackFlagReachesTheSceneReceiver)
{
    Engine::SceneRegistry scenes;
    // Application takes the scene list when it is built, so the scene is registered beforehand.
    scenes.Register(0, "Startup", [](Engine::Scene&) {});
    Engine::LaunchOptions options;
    options.headless = true;
    options.dataDir = testing::TempDir() + "/word-facade-focus";
    Engine::Application app(options, scenes);
    ASSERT_TRUE(app.Start());
    Engine::Scene& scene = app.GetSceneManager().GetSceneAt(0);
    TarnelSDK::TarnelCallbackObject& receiver = TarnelSDK::TarnelCallbackObject::Create(scene);
    // Asking again for the same scene gives the same receiver, not a second one.
    EXPECT_EQ(&receiver, &TarnelSDK::TarnelCallbackObject::Create(scene));
    auto device = std::make_unique<WordAndroidSDK>();
    // Done before the move, after which device is empty. The back end gets only a pointer to the
    // receiver, so calls that use it must happen while app is alive.
    device->SetCallbackObject(&receiver);
    _word->SetInstance(std::move(device));
    _word->RunCallbackAfterAppFocus(true);
    EXPECT_TRUE(receiver.enableCallbackAfterAppFocus);
    // Sent both ways, so a flag that could be set but not cleared would fail.
    _word->RunCallbackAfterAppFocus(false);
    EXPECT_FALSE(receiver.enableCallbackAfterAppFocus);
}

TEST(WordProxyClass, ReachesTheLevelContentProxyThroughTheBridge)
{
    // The process id keeps test processes that run side by side out of each other's folder.
    const auto folder =
        std::filesystem::path(testing::TempDir()) / ("bridge-wordproxy-" + std::to_string(::getpid()));
    // Leftovers must go first, or an events file from an earlier run would satisfy the last check.
    std::filesystem::remove_all(folder);
    Bridge::ClassRegistry registry;
    TarnelSDK::RegisterWordProxy(registry, TarnelSDK::DefaultWordProxyClassName,
                                 {folder, [] { return 1000; }});
    auto proxy = Bridge::JavaObject::Create(registry, TarnelSDK::DefaultWordProxyClassName);
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->CallString("getChapter"), R"({"level_count":2000,"chapter_level_count":20})");
    const std::string level = proxy->CallString("getLevelContent", {std::int32_t{5}, false});
    EXPECT_NE(level.find(R"("level_id":5)"), std::string::npos);
    // Text "5" is not converted to the number 5: an argument of the wrong type gives an error
    // object as the answer.
    EXPECT_TRUE(proxy->CallString("getLevelContent", {std::string("5"), false}).starts_with("{\"error\":"));
    proxy->Call("logGamePause");
    // The pause call returns no text here, so its effect is looked for on disk.
    EXPECT_TRUE(std::filesystem::exists(folder / "contentlib" / "events.jsonl"));
}

TEST(WordIdeSDK, ShuffleStacksTheRemainingWordsShortestFirst)
{
    // The folder does not exist, so the shuffle and the chapter text must work without files,
    // while the level lookup finds nothing.
    TarnelSDK::WordIdeSDK local(testing::TempDir() + "/no-such-folder", "app");
    // The literals join into one board of 25 characters. Each word takes its own row from the
    // left, filled up with '0'; the longest lies at the bottom and unused rows stay empty on top.
    EXPECT_EQ(local.Shuffle(1, "", "PINK,RED,BLACK", "5,5"), "00000"
                                                             "00000"
                                                             "RED00"
                                                             "PINK0"
                                                             "BLACK");
    // Seven letters do not fit a row of three, so there is no board at all.
    EXPECT_EQ(local.Shuffle(1, "", "TOOLONG", "2,3"), "");
    EXPECT_EQ(local.GetLevelContent(1, false), "");
    EXPECT_EQ(local.GetChapter(), "{\"level_count\":2000,\"chapter_level_count\": 10}");
}

TEST(WordIdeSDK, ServesLevelsFromItsFiles)
{
    const auto folder =
        std::filesystem::path(testing::TempDir()) / ("word-ide-sdk-" + std::to_string(::getpid()));
    const auto config = folder / "Assets" / "AssetBundle" / "NetConfig";
    std::filesystem::create_directories(config);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // reader opens the file.
    std::ofstream(config / "words_levels.json") << R"([{"level_id":1},{"level_id":2}])";
    std::ofstream(config / "words_daily_challenge.json") << R"([{"level_id":9}])";
    TarnelSDK::WordIdeSDK local(folder, "app");
    EXPECT_EQ(local.GetLevelContent(2, false), R"({"level_id":2})");
    // A level number missing from the list gives an empty answer, not the nearest level.
    EXPECT_EQ(local.GetLevelContent(3, false), "");
    EXPECT_EQ(local.GetDailyChallenge("2026-01-01"), R"({"level_id":9})");
    // The unique info is simply the second constructor argument.
    EXPECT_EQ(local.GetUniqInfo(), "app");
    std::filesystem::remove_all(folder);
}

} // namespace

namespace
{

TEST(SDKConst, LibraryValuesComeFromTheSettings)
{
    Engine::Settings settings;
    // Replaces the environment lookup with one that finds nothing, so variables set on the machine
    // cannot change the defaults checked next.
    settings.SetEnvironment([](const std::string&) { return std::nullopt; });
    EXPECT_EQ(Game::SDKConst::pid(settings), "");
    EXPECT_EQ(Game::SDKConst::channel_id(settings), "32400");
    EXPECT_EQ(Game::SDKConst::word_proxy_class(settings), TarnelSDK::DefaultWordProxyClassName);
    ASSERT_TRUE(settings.OverlayJson(R"({"SDKConst":{"pid":"123456","channel_id":"11111"}})"));
    // The same settings object now gives the new values, so the functions read it on each call and
    // keep no earlier result.
    EXPECT_EQ(Game::SDKConst::pid(settings), "123456");
    EXPECT_EQ(Game::SDKConst::channel_id(settings), "11111");
}

} // namespace

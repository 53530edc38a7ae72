// Tests of the levelled logger's texts and channels, and of the level flag helpers.
#include "framework/Utils/LogUtil.h"

#include "LogCapture.h"
#include "engine/Debug.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using Framework::Utils::LogLevel;
using Framework::Utils::LogLevelExtend;
using Framework::Utils::LogUtil;

using Line = TestSupport::LogCapture::Line;

// Captures the engine's log lines and restores the level afterwards.
class LogFixture : public ::testing::Test
{
protected:
    // The level is set through a static call and outlives each test. Returning it to 0 lets the
    // next test start silent, which the first check of LevelChoosesWhichOperationsWrite relies on.
    void TearDown() override { LogUtil::SetLevel(LogLevel{0}); }
    // Must stay declared before lines: members are initialised in declaration order, and the
    // reference binds to a member of this object.
    TestSupport::LogCapture _capture;
    std::vector<Line>& lines = _capture.lines;
};

// One logging call and the single line it should produce. Every write function receives a context,
// but rows with withContext false ignore it and expect a null one in the captured line.
struct Case
{
    const char* name;
    std::function<void(const void* context)> write;
    bool withContext;
    std::string text;
    Engine::LogType type;
};

// Only its address matters, as a recognisable context; the value is never read.
const int Object = 0;

// Texts are compared exactly, including the case of the colour code: Info writes 00ff00 without a
// context and 00FF00 with one.
TEST_F(LogFixture, EachOperationWritesItsTagAndChannel)
{
    const std::vector<Case> cases = {
        {"Verbose", [](const void*) { LogUtil::Verbose("x"); }, false, "<color=#87CEFF>x</color>",
         Engine::LogType::Log},
        {"Verbose ctx", [](const void* c) { LogUtil::Verbose(c, "x"); }, true, "<color=#87CEFF>x</color>",
         Engine::LogType::Log},
        {"Info", [](const void*) { LogUtil::Info("x"); }, false, "<color=#00ff00>x</color>",
         Engine::LogType::Log},
        {"Info ctx", [](const void* c) { LogUtil::Info(c, "x"); }, true, "<color=#00FF00>x</color>",
         Engine::LogType::Log},
        {"Warning", [](const void*) { LogUtil::Warning("x"); }, false, "<color=#DC143C>x</color>",
         Engine::LogType::Warning},
        {"Warning ctx", [](const void* c) { LogUtil::Warning(c, "x"); }, true, "<color=#DC143C>x</color>",
         Engine::LogType::Warning},
        {"Error", [](const void*) { LogUtil::Error("x"); }, false, "<color=#FFD700>x</color>",
         Engine::LogType::Error},
        {"Error ctx", [](const void* c) { LogUtil::Error(c, "x"); }, true, "<color=#FFD700>x</color>",
         Engine::LogType::Error},
    };
    // Every row expects a line, so this level has to let all four kinds of message through.
    LogUtil::SetLevel(LogLevel{15});
    for (const Case& c : cases)
    {
        // Clearing first makes lines[0] the line of this row, and the ASSERT below stops the test
        // before an empty list is indexed.
        lines.clear();
        c.write(&Object);
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_EQ(lines[0].text, c.text) << c.name;
        EXPECT_EQ(lines[0].type, c.type) << c.name;
        EXPECT_EQ(lines[0].context, c.withContext ? &Object : nullptr) << c.name;
    }
}

TEST_F(LogFixture, LevelChoosesWhichOperationsWrite)
{
    auto writeAll = []
    {
        LogUtil::Verbose("v");
        LogUtil::Verbose(&Object, "v");
        LogUtil::Info("i");
        LogUtil::Info(&Object, "i");
        LogUtil::Warning("w");
        LogUtil::Warning(&Object, "w");
        LogUtil::Error("e");
        LogUtil::Error(&Object, "e");
    };
    // The level is still 0 here, so none of the eight calls may write.
    writeAll();
    EXPECT_TRUE(lines.empty());

    LogUtil::SetLevel(LogLevel::WARN | LogLevel::ERROR);
    writeAll();
    std::vector<std::string> texts;
    for (const Line& line : lines)
    {
        texts.push_back(line.text);
    }
    // Four of the eight calls pass, in call order, with and without a context alike.
    EXPECT_EQ(texts, (std::vector<std::string>{"<color=#DC143C>w</color>", "<color=#DC143C>w</color>",
                                               "<color=#FFD700>e</color>", "<color=#FFD700>e</color>"}));
}

TEST_F(LogFixture, EmptyMessageWritesTheTagsAlone)
{
    LogUtil::SetLevel(LogLevel::INFO);
    // An empty message is still logged rather than skipped.
    LogUtil::Info({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "<color=#00ff00></color>");
}

// Equal asks whether self holds every flag of other, so the order of the arguments matters:
// INFO|WARN against INFO is true, but INFO against INFO|WARN is false. An empty other is contained
// in any level, even 0.
TEST(LogLevelExtend, EqualIsASubsetTest)
{
    struct EqualCase
    {
        LogLevel self;
        LogLevel other;
        bool expected;
    };
    const std::vector<EqualCase> cases = {
        {LogLevel::INFO | LogLevel::WARN, LogLevel::INFO, true},
        {LogLevel::INFO, LogLevel::INFO | LogLevel::WARN, false},
        {LogLevel{0}, LogLevel{0}, true},
        {LogLevel::ERROR, LogLevel{0}, true},
        {LogLevel::ERROR, LogLevel::WARN, false},
    };
    for (const EqualCase& c : cases)
    {
        EXPECT_EQ(LogLevelExtend::Equal(c.self, c.other), c.expected)
            << static_cast<int>(c.self) << " " << static_cast<int>(c.other);
    }
}

TEST(LogLevelExtend, AddAndRemoveAreIdempotent)
{
    LogLevel level = LogLevel::INFO;
    // INFO is already set, so a version that toggled bits would clear it here. Removing WARN,
    // which is not set, checks the same for Remove.
    LogLevelExtend::Add(level, LogLevel::INFO);
    EXPECT_EQ(level, LogLevel::INFO);
    LogLevelExtend::Add(level, LogLevel::ERROR);
    EXPECT_EQ(level, LogLevel::INFO | LogLevel::ERROR);
    LogLevelExtend::Remove(level, LogLevel::WARN);
    EXPECT_EQ(level, LogLevel::INFO | LogLevel::ERROR);
    LogLevelExtend::Remove(level, LogLevel::INFO);
    EXPECT_EQ(level, LogLevel::ERROR);
}

} // namespace

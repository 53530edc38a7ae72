// Input edges from a script, the script's format, application events and the command line.
#include "engine/Input.h"

#include "EngineTestSupport.h"
#include "engine/InputScript.h"
#include "engine/LaunchOptions.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

using EngineTest::HeadlessApp;
using EngineTest::Recorder;
using Strings = std::vector<std::string>;

namespace
{
// Writes one letter per frame: D down, H held, U up, B back key, '.' nothing; then the position.
class InputProbe : public Engine::Component
{
public:
    // Feeds scripted lines, application events and command lines to the engine and compares what
    // comes out with exact expected text. The probe turns the input state of each frame into a
    // short string, so a whole run reads as one list. Script tests write files next to the data
    // folder, boot an application on them and step it; parser tests call the engine directly.
    // Where a script waits for a file, a second thread plays the driver while the main thread is
    // stepping.
    explicit InputProbe(Strings& frames) : _frames(&frames) {}

protected:
    void Update() override
    {
        const Engine::Input& input = GetApplication().GetInput();
        std::string s;
        // A press shows as down and held together, so its frame reads "DH". A press and release
        // inside one frame reads "DU", since the button is no longer held when the probe looks.
        s += input.GetMouseButtonDown(0) ? "D" : "";
        s += input.GetMouseButton(0) ? "H" : "";
        s += input.GetMouseButtonUp(0) ? "U" : "";
        s += input.GetKeyDown(Engine::KeyCode::Escape) ? "B" : "";
        const auto p = input.MousePosition();
        // The dot stands in only when no letter was added; the position follows in either case.
        s += (s.empty() ? "." : "") + std::string(" ") + std::to_string(static_cast<int>(p.x)) + "," +
             std::to_string(static_cast<int>(p.y));
        _frames->push_back(s);
    }

private:
    Strings* _frames;
};
} // namespace

using ScriptedInput = HeadlessApp;

TEST_F(ScriptedInput, EdgesFollowTheScriptFrameByFrame)
{
    const std::string path = dataDir + "-script.txt";
    // The lines for frame 5 come after the one for frame 6 on purpose: a script need not be sorted
    // by frame.
    std::ofstream(path) << "# a swipe, a tap inside one frame, the back key\n"
                           "2 down 10 20\n"
                           "3 move 30 20\n"
                           "4 up 40 20\n"
                           "\n"
                           "6 back\n"
                           "5 down 1 2\n"
                           "5 up 3 4\n";
    Strings frames;
    Engine::LaunchOptions options;
    options.scriptPath = path;
    Boot([&](Engine::Scene& scene) { scene.CreateObject("Probe").AddComponent<InputProbe>(frames); },
         options);
    Frames(7);
    std::remove(path.c_str());

    // Frame 5 gets both the down at 1,2 and the up at 3,4, so the probe sees both edges but only
    // the last position. Frames 6 and 7 keep 3,4 because nothing moves the pointer again.
    EXPECT_EQ(frames, (Strings{". 0,0", "DH 10,20", "H 30,20", "U 40,20", "DU 3,4", "B 3,4", ". 3,4"}));
}

TEST_F(ScriptedInput, AppEventsReachComponentsAndQuitEndsTheRun)
{
    Boot([this](Engine::Scene& scene) { scene.CreateObject("A").AddComponent<Recorder>(log, "A"); });
    std::string error;
    // The second pause in frame 1 must add nothing: the expected list holds a single A.Pause.
    auto script =
        Engine::InputScript::Parse("1 pause\n1 pause\n2 resume\n2 unfocus\n3 focus\n3 quit\n", error);
    ASSERT_TRUE(script) << error;
    app->SetInputScript(*script);
    // Drops the hooks recorded while booting, so the list starts with the first scripted frame.
    log.clear();
    EXPECT_TRUE(app->Step());
    EXPECT_TRUE(app->Step());
    // The frame that quits returns false, yet the focus event of that same frame still reaches the
    // component.
    EXPECT_FALSE(app->Step());
    app->Shutdown();
    // Searching for "Update" removes the LateUpdate entries too. What stays is the application
    // events and the final OnDestroy.
    std::erase_if(log, [](const std::string& s)
                  { return s.find("Update") != std::string::npos || s == "A.Start"; });
    EXPECT_EQ(log, (Strings{"A.Pause", "A.Resume", "A.Unfocus", "A.Focus", "A.Quit", "A.OnDestroy"}));
}

// A driver plays step by step: each awaited file, written while the run waits, adds the next lines
// (a line for a frame already past applies in the next frame); dumps come at their frames.
TEST_F(ScriptedInput, AwaitedFilesContinueTheScriptWhereItWaits)
{
    const std::string first = dataDir + "-await-1.txt";
    const std::string second = dataDir + "-await-2.txt";
    const std::string script = dataDir + "-await.txt";
    // The dump of frame 2 must be on disk before the run stops to wait. The driver answers only
    // once it sees that dump, so the opposite order would leave both sides waiting for each other.
    std::ofstream(script) << "2 down 10 20\n2 dump " << dataDir << "-dump-2.json\n2 await " << first << "\n";
    Strings frames;
    Engine::LaunchOptions options;
    options.scriptPath = script;
    Boot([&](Engine::Scene& scene) { scene.CreateObject("Probe").AddComponent<InputProbe>(frames); },
         options);
    std::thread driver(
        [&]
        {
            // Waits for the dump of frame 2, then answers; the second file is there before it is awaited.
            while (!std::filesystem::exists(dataDir + "-dump-2.json"))
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            // Written under another name and then renamed, so the awaited path never shows a
            // partly written file.
            std::ofstream(second + ".tmp") << "5 up 50 20\n";
            std::filesystem::rename(second + ".tmp", second);
            // The move for frame 4 stands after the await of frame 4 and still has to apply in
            // that frame, before the wait.
            std::ofstream(first + ".tmp") << "1 move 30 20\n4 await " << second << "\n4 move 40 20\n";
            std::filesystem::rename(first + ".tmp", first);
        });
    Frames(6);
    driver.join();
    for (const std::string& path : {script, first, second, dataDir + "-dump-2.json"})
    {
        std::remove(path.c_str());
    }
    // The line for frame 1 arrives when frame 2 is already past, so its move to 30,20 shows in
    // frame 3. Frame 4 moves to 40,20, frame 5 takes the release from the second file, and frame 6
    // keeps that position.
    EXPECT_EQ(frames, (Strings{". 0,0", "DH 10,20", "H 30,20", "H 40,20", "U 50,20", ". 50,20"}));
}

// An awaited file that cannot be read ends the run at the next frame with status 1.
TEST_F(ScriptedInput, UnreadableAwaitedFileEndsTheRun)
{
    const std::string script = dataDir + "-await-bad.txt";
    const std::string next = dataDir + "-await-bad-next.txt";
    std::ofstream(script) << "1 await " << next << "\n";
    std::ofstream(next) << "3 jump\n";
    Engine::LaunchOptions options;
    options.scriptPath = script;
    // Far above the two steps taken here, so the false below cannot come from the frame limit.
    options.frames = 100;
    Boot([this](Engine::Scene& scene) { scene.CreateObject("A").AddComponent<Recorder>(log, "A"); }, options);
    EXPECT_TRUE(app->Step());
    EXPECT_FALSE(app->Step());
    app->Shutdown();
    std::remove(script.c_str());
    std::remove(next.c_str());
    // Even when the run ends on a bad script, components are still told that the application
    // quits.
    EXPECT_NE(std::find(log.begin(), log.end(), "A.Quit"), log.end());
}

TEST(InputScript, BadLinesAreReportedWithTheirNumber)
{
    const std::pair<const char*, const char*> cases[] = {
        {"1 down 10", "line 1:"}, {"# ok\n0 back", "line 2:"}, {"x down 1 2", "line 1:"},
        {"1 jump", "line 1:"},    {"1 back now", "line 1:"},   {"1 move 1 y", "line 1:"},
        {"1 dump", "line 1:"},    {"2 await a b", "line 1:"},  {"1 back\n3 screenshot", "line 2:"},
    };
    for (const auto& [text, prefix] : cases)
    {
        std::string error;
        EXPECT_FALSE(Engine::InputScript::Parse(text, error)) << text;
        // rfind with position 0 can match only at the start, so this asks whether the message
        // begins with the prefix.
        EXPECT_EQ(error.rfind(prefix, 0), 0u) << text << " -> " << error;
    }
}

TEST(InputScript, HostileFilesAreClearErrors)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("plindor-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The second line holds nothing but spaces, so only its length, one over the limit, can be the
    // reason for refusing it.
    std::ofstream(folder / "long.txt")
        << "1 back\n"
        << std::string(Engine::InputScript::MaxLineLength + 1, ' ') << "\n2 back\n";
    // The last line has no line end, and Load still takes it. The comment and the blank line add
    // no events, which leaves two.
    std::ofstream(folder / "ok.txt") << "1 back\n# note\n\n3 down 1 2";
    const std::pair<std::string, std::string> cases[] = {
        {"/dev/zero", "/dev/zero: line 1: longer than"},
        {(folder / "long.txt").string(), "line 2: longer than"},
        {folder.string(), "is a folder"},
        {(folder / "missing.txt").string(), "cannot read the input script"},
    };
    for (const auto& [path, reason] : cases)
    {
        std::string error;
        EXPECT_FALSE(Engine::InputScript::Load(path, error)) << path;
        EXPECT_NE(error.find(reason), std::string::npos) << path << " -> " << error;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    std::string error;
    const auto script = Engine::InputScript::Load((folder / "ok.txt").string(), error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->Events().size(), 2u);
    std::filesystem::remove_all(folder);
}

// A driven run appends a step at a time for hours: the script keeps only the events still to
// come, and a step's events still apply in frame order after the earlier steps'.
TEST(InputScript, AppendedStepsKeepOnlyTheEventsStillToCome)
{
    std::string error;
    auto script = Engine::InputScript::Parse("1 down 10 20\n2 up 10 20\n", error);
    ASSERT_TRUE(script) << error;
    Engine::Input input;
    std::vector<Engine::AppEvent> appEvents;
    // Runs 1000 rounds of three frames. In the first, frames 1 and 2 use up the two parsed events
    // before the step for frames 3 and 4 is added; in later rounds, frame - 2 plays the release
    // left from the step before.
    for (std::int64_t frame = 3; frame < 3003; frame += 3)
    {
        script->Apply(frame - 2, input, appEvents);
        script->Apply(frame - 1, input, appEvents);
        // The later event is written first, so the press at this frame applies in time only if the
        // events are put in frame order.
        const std::string step =
            std::to_string(frame + 1) + " up 5 6\n" + std::to_string(frame) + " down 5 6\n";
        const auto more = Engine::InputScript::Parse(step, error);
        ASSERT_TRUE(more) << error;
        script->Append(*more);
        // Only the two events just added may remain. If played events were kept, the count would
        // grow by two each round.
        ASSERT_EQ(script->Events().size(), 2u) << "frame " << frame;
        script->Apply(frame, input, appEvents);
        EXPECT_TRUE(input.GetMouseButton(0)) << "the later step's press applies at its own frame";
    }
}

TEST(LaunchOptions, ReadsEveryOption)
{
    const char* argv[] = {"plindor", "--headless", "--frames", "120",          "--data-dir",
                          "/tmp/d",  "--script",   "s.txt",    "--screenshot", "out.png"};
    std::string error;
    auto options = Engine::ParseLaunchOptions(10, argv, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 120);
    EXPECT_EQ(options->dataDir, "/tmp/d");
    EXPECT_EQ(options->scriptPath, "s.txt");
    EXPECT_EQ(options->screenshotPath, "out.png");
}

TEST(LaunchOptions, BadOptionsAreRefused)
{
    // Covers an unknown option, a missing value, a frame count of zero, a number with trailing
    // text and a word without dashes.
    const std::vector<std::vector<const char*>> cases = {
        {"plindor", "--fast"},          {"plindor", "--frames"},   {"plindor", "--frames", "0"},
        {"plindor", "--frames", "12x"}, {"plindor", "--data-dir"}, {"plindor", "headless"},
    };
    for (const auto& argv : cases)
    {
        std::string error;
        EXPECT_FALSE(Engine::ParseLaunchOptions(static_cast<int>(argv.size()), argv.data(), error))
            << argv.back();
        EXPECT_FALSE(error.empty());
    }
}

TEST(InputClaim, APressClaimedStaysClaimedUntilTheFrameAfterItsRelease)
{
    Engine::Input input;
    std::string claims;
    // Frames: press (claimed), held, released, the next frame, then a new unclaimed press.
    const auto frame = [&](auto events)
    {
        input.BeginFrame();
        events();
        // Read after the events of the frame, so a claim made in this frame already counts.
        claims += input.IsPrimaryClaimed() ? 'C' : '.';
    };
    frame(
        [&]
        {
            input.PointerDown(0, {10, 10});
            input.ClaimPrimary();
        });
    frame([] {});
    frame([&] { input.PointerUp(0, {10, 10}); });
    frame([] {});
    frame([&] { input.PointerDown(0, {10, 10}); });
    frame([&] { input.PointerUp(0, {10, 10}); });
    // A claim without a held button, and a press and release inside one claimed frame.
    frame([&] { input.ClaimPrimary(); });
    frame([] {});
    frame(
        [&]
        {
            input.PointerDown(0, {10, 10});
            input.PointerUp(0, {10, 10});
            input.ClaimPrimary();
        });
    frame([] {});
    // The first three frames are press, hold and release under one claim. The next three stay
    // clear, although they hold a new press and its release. A claim without a button, and one on
    // a press released in the same frame, each last a single frame.
    EXPECT_EQ(claims, "CCC...C.C.");
}

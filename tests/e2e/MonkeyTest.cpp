// The monkey: random players on the real program. Each session starts the game headless on a
// fresh player folder and, step by step, taps what the screen shows (weighted towards buttons and
// board blocks), swipes runs of blocks and the answers it finds on the board, presses the back key,
// pauses, resumes and switches focus, with a scene dump after every frame; after every frame the
// invariants of GameReport.h hold, no error line or sanitizer report appears in the program's
// output after start-up, and the program never ends by itself; at the end it quits with status 0.
//
// Environment: PLINDOR_MONKEY_SESSIONS (2), PLINDOR_MONKEY_FRAMES per session (600),
// PLINDOR_MONKEY_SEED of the first session (1; "random" draws one), each later session the next
// seed. Every session prints its seed; `PLINDOR_MONKEY_SEED=<seed> PLINDOR_MONKEY_SESSIONS=1`
// replays a finding exactly (the headless program runs a fixed time step).
#include "GameReport.h"
#include "Session.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

long long EnvNumber(const char* name, long long fallback)
{
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atoll(text) : fallback;
}

std::uint64_t FirstSeed()
{
    const char* text = std::getenv("PLINDOR_MONKEY_SEED");
    if (text != nullptr && std::string(text) == "random")
    {
        return std::random_device{}() % 1000000000u;
    }
    return static_cast<std::uint64_t>(EnvNumber("PLINDOR_MONKEY_SEED", 1));
}

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Pixel(double value)
{
    std::ostringstream out;
    out.precision(1);
    out << std::fixed << value;
    return out.str();
}

// One session of one seed.
class MonkeySession
{
public:
    MonkeySession(std::uint64_t seed, long long frames) : _random(seed), _seed(seed), _frames(frames) {}

    // Plays the session; the findings (empty when none).
    std::vector<std::string> Play()
    {
        E2e::Session session("monkey-" + std::to_string(_seed));
        _work = session.Work();
        E2e::Screen screen = session.Start(1);
        screen = session.Wait(150); // the loading bar
        _logRead = session.Log().size();
        while (session.Frame() < _frames && session.Running() && _findings.empty())
        {
            screen = Act(session, screen);
        }
        if (_findings.empty())
        {
            if (!session.Running())
            {
                _findings.push_back("the program ended by itself: " + session.Log().substr(_logRead));
            }
            else if (const int status = session.Quit(); status != 0)
            {
                _findings.push_back("the program quit with status " + std::to_string(status));
            }
            for (const std::string& line : E2e::FaultLines(session.Log(), _logRead))
            {
                _findings.push_back("at the end: " + line);
            }
        }
        if (!_findings.empty())
        {
            ::setenv("PLINDOR_E2E_KEEP", "1", 1);
            _findings.push_back("actions before it (frame: action):");
            for (const std::string& action : _history)
            {
                _findings.push_back("  " + action);
            }
            _findings.push_back("work folder kept: " + _work.string());
        }
        return _findings;
    }

    std::int64_t FramesPlayed() const { return _played; }

private:
    // One random action, with a dump of every frame it lasts, all of them checked.
    E2e::Screen Act(E2e::Session& session, const E2e::Screen& screen)
    {
        std::vector<std::string> lines;
        std::string name;
        const int pick = Uniform(0, 99);
        const auto blocks = screen.Blocks();
        std::vector<const E2e::Node*> buttons =
            screen.All([](const E2e::Node& n) { return n.touchable && n.kind == "ui"; });
        const auto report = E2e::GameReport::From(screen);
        if (pick < 30 && !buttons.empty())
        {
            const E2e::Node& node =
                *buttons[static_cast<std::size_t>(Uniform(0, static_cast<int>(buttons.size()) - 1))];
            name = "tap " + node.path + (node.text.empty() ? "" : " \"" + node.text + "\"");
            Tap(lines, node.Centre());
        }
        else if (pick < 40 && !blocks.empty())
        {
            const auto& block =
                blocks[static_cast<std::size_t>(Uniform(0, static_cast<int>(blocks.size()) - 1))];
            name = std::string("tap block ") + block.letter;
            Tap(lines, block.centre);
        }
        else if (pick < 58 && blocks.size() > 1)
        {
            name = "swipe " + RandomRun(screen, lines);
        }
        else if (pick < 68 && report && !report->answers.empty())
        {
            const std::string& word = report->answers[static_cast<std::size_t>(
                Uniform(0, static_cast<int>(report->answers.size()) - 1))];
            const auto run = screen.Run(word);
            name = "swipe answer " + word + (run.empty() ? " (not on screen: a wait)" : "");
            Swipe(lines, run);
        }
        else if (pick < 75)
        {
            const E2e::Point at{Uniform(5, 535) * 1.0, Uniform(5, 955) * 1.0};
            name = "tap " + Pixel(at.x) + "," + Pixel(at.y);
            Tap(lines, at);
        }
        else if (pick < 83 && !AtHome(report))
        {
            // (The back key on the home screen ends the game, as on a phone: not pressed there.)
            name = "back";
            lines.push_back("1 back");
        }
        else if (pick < 86)
        {
            const int gap = Uniform(1, 40);
            name = "pause and resume after " + std::to_string(gap) + " frames";
            lines.push_back("1 pause");
            lines.push_back(std::to_string(1 + gap) + " resume");
        }
        else if (pick < 89)
        {
            const int gap = Uniform(1, 40);
            name = "unfocus and focus after " + std::to_string(gap) + " frames";
            lines.push_back("1 unfocus");
            lines.push_back(std::to_string(1 + gap) + " focus");
        }
        else if (pick < 91)
        {
            name = "double tap";
            const E2e::Node* node = buttons.empty() ? nullptr : buttons.front();
            const E2e::Point at = node != nullptr ? node->Centre() : E2e::Point{270, 480};
            const std::string xy = " " + Pixel(at.x) + " " + Pixel(at.y);
            lines = {"1 down" + xy, "1 up" + xy, "2 down" + xy, "2 up" + xy};
        }
        else
        {
            name = "wait";
        }
        int last = 0;
        for (const std::string& line : lines)
        {
            last = std::max(last, std::atoi(line.c_str()));
        }
        const int length =
            std::min<long long>(last + Uniform(1, 30), std::max<long long>(1, _frames - session.Frame()));
        for (int frame = 1; frame < length; ++frame)
        {
            lines.push_back(std::to_string(frame) + " dump " + FrameDump(frame).string());
        }
        const std::int64_t start = session.Frame();
        _history.push_back(std::to_string(start + 1) + ": " + name);
        if (_history.size() > 25)
        {
            _history.pop_front();
        }
        E2e::Screen next = session.Play(lines, 1);
        // Every frame of the step: the dumps written for it, the last one being the step's own.
        for (int frame = 1; frame < length && _findings.empty(); ++frame)
        {
            const fs::path path = FrameDump(frame);
            const std::string json = ReadText(path);
            fs::remove(path);
            Check(E2e::ParseScreen(start + frame, json), json, start + frame);
        }
        for (int frame = 1; frame < length; ++frame)
        {
            fs::remove(FrameDump(frame));
        }
        if (_findings.empty())
        {
            Check(next, next.Json(), session.Frame());
        }
        const std::string log = session.Log();
        for (const std::string& line : E2e::FaultLines(log, _logRead))
        {
            _findings.push_back("frame " + std::to_string(session.Frame()) + ": " + line);
        }
        _logRead = log.size();
        _played = session.Frame();
        return next;
    }

    void Check(const E2e::Screen& parsedOrEmpty, const std::string& json, std::int64_t frame)
    {
        if (json.empty())
        {
            _findings.push_back("frame " + std::to_string(frame) + ": no scene dump");
            return;
        }
        const auto report = E2e::GameReport::From(json);
        if (!report)
        {
            return; // before the game scene runs
        }
        const E2e::Screen& screen = parsedOrEmpty;
        for (const std::string& broken : E2e::BrokenInvariants(*report, screen))
        {
            _findings.push_back("frame " + std::to_string(frame) + ": " + broken);
        }
    }

    // Whether the home panel shows (the back key is then left alone, even under a panel over it).
    static bool AtHome(const std::optional<E2e::GameReport>& report)
    {
        return !report ||
               std::find(report->panels.begin(), report->panels.end(), "Main") != report->panels.end();
    }

    fs::path FrameDump(int frame) const
    {
        return _work / ("monkey-frame-" + std::to_string(frame) + ".json");
    }

    void Tap(std::vector<std::string>& lines, E2e::Point at)
    {
        const std::string xy = " " + Pixel(at.x) + " " + Pixel(at.y);
        const int hold = Uniform(1, 4);
        lines.push_back("1 down" + xy);
        lines.push_back(std::to_string(1 + hold) + " up" + xy);
    }

    void Swipe(std::vector<std::string>& lines, const std::vector<E2e::Point>& points)
    {
        if (points.empty())
        {
            return;
        }
        int offset = 1;
        lines.push_back(std::to_string(offset++) + " down " + Pixel(points.front().x) + " " +
                        Pixel(points.front().y));
        for (std::size_t i = 1; i < points.size(); ++i)
        {
            lines.push_back(std::to_string(offset++) + " move " + Pixel(points[i].x) + " " +
                            Pixel(points[i].y));
        }
        lines.push_back(std::to_string(offset) + " up " + Pixel(points.back().x) + " " +
                        Pixel(points.back().y));
    }

    // A straight run of 2 to 7 neighbouring blocks from a random block; its letters.
    std::string RandomRun(const E2e::Screen& screen, std::vector<std::string>& lines)
    {
        const auto blocks = screen.Blocks();
        const double cell = screen.CellPixels();
        const auto& first = blocks[static_cast<std::size_t>(Uniform(0, static_cast<int>(blocks.size()) - 1))];
        const E2e::Point directions[] = {{cell, 0}, {-cell, 0}, {0, cell}, {0, -cell}};
        const E2e::Point step = directions[Uniform(0, 3)];
        const int want = Uniform(2, 7);
        std::vector<E2e::Point> points{first.centre};
        std::string letters(1, first.letter);
        while (static_cast<int>(points.size()) < want)
        {
            const E2e::Point next{points.back().x + step.x, points.back().y + step.y};
            const auto found = std::find_if(blocks.begin(), blocks.end(),
                                            [&](const auto& b) {
                                                return std::abs(b.centre.x - next.x) < cell / 3 &&
                                                       std::abs(b.centre.y - next.y) < cell / 3;
                                            });
            if (found == blocks.end())
            {
                break;
            }
            points.push_back(found->centre);
            letters += found->letter;
        }
        // Sometimes the finger slides past the last block.
        if (Uniform(0, 3) == 0)
        {
            points.push_back({points.back().x + step.x, points.back().y + step.y});
        }
        Swipe(lines, points);
        return letters;
    }

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_random); }

    std::mt19937_64 _random;
    std::uint64_t _seed;
    long long _frames;
    fs::path _work;
    std::size_t _logRead = 0;
    std::deque<std::string> _history;
    std::vector<std::string> _findings;
    std::int64_t _played = 0;
};

// Plays `sessions` random players of `frames` frames each from `first` on, each checked.
void PlayRandomPlayers(std::uint64_t first, long long sessions, long long frames)
{
    std::int64_t total = 0;
    const auto began = std::chrono::steady_clock::now();
    for (long long i = 0; i < sessions; ++i)
    {
        const std::uint64_t seed = first + static_cast<std::uint64_t>(i);
        std::printf("monkey: session %lld of %lld, seed %llu, %lld frames\n", i + 1, sessions,
                    static_cast<unsigned long long>(seed), frames);
        std::fflush(stdout);
        MonkeySession monkey(seed, frames);
        const auto findings = monkey.Play();
        total += monkey.FramesPlayed();
        std::string text;
        for (const std::string& line : findings)
        {
            text += line + "\n";
        }
        EXPECT_TRUE(findings.empty()) << "seed " << seed << ":\n" << text;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("monkey: %lld sessions, %lld frames checked, %.0f s\n", sessions,
                static_cast<long long>(total), seconds);
}

// Ads close by themselves and the sandbox store and sign-in answer, so nobody waits forever on a
// window the screen dump does not list (random taps still reach their buttons).
void AnswerTheStandIns()
{
    ::setenv("PLINDOR_SETTING_STANDINS_ADS_AUTOCLOSESECONDS", "6", 0);
    ::setenv("PLINDOR_SETTING_STANDINS_STORE_AUTOCONFIRM", "buy", 0);
    ::setenv("PLINDOR_SETTING_STANDINS_SIGNIN_AUTOCONFIRM", "continue", 0);
}

} // namespace

// Headless runs draw only the frames they take pictures of; these players read scene dumps only.
TEST(Monkey, RandomPlayersBreakNoInvariant)
{
    AnswerTheStandIns();
    ::setenv("PLINDOR_SETTING_HEADLESS_SKIPDRAWING", "true", 1);
#ifdef PLINDOR_E2E_SANITIZED
    const long long frames = EnvNumber("PLINDOR_MONKEY_FRAMES", 300);
#else
    const long long frames = EnvNumber("PLINDOR_MONKEY_FRAMES", 600);
#endif
    PlayRandomPlayers(FirstSeed(), EnvNumber("PLINDOR_MONKEY_SESSIONS", 2), frames);
}

// One random player whose every frame is drawn, so that drawing each screen it reaches stays under
// test (a crash or a fault line while drawing fails it).
TEST(Monkey, ARandomPlayerWhoseEveryFrameIsDrawnBreaksNoInvariant)
{
    AnswerTheStandIns();
    ::setenv("PLINDOR_SETTING_HEADLESS_SKIPDRAWING", "false", 1);
#ifdef PLINDOR_E2E_SANITIZED
    const long long frames = 200;
#else
    const long long frames = 600;
#endif
    PlayRandomPlayers(FirstSeed() + 1000, 1, frames);
}

// Plays the real game program as a player does: it runs headless on a player folder and waits at
// each step of its input script for the next one, while the test reads what is on screen (the
// scene dump), taps, swipes, presses the back key and lets frames pass. Afterwards the player
// database can be read. Nothing here knows the game's code: only its program, its screen and its
// saved records.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <sys/types.h>
#include <vector>

namespace E2e
{

// A point on the screen in script pixels (origin at the bottom left).
struct Point
{
    double x = 0;
    double y = 0;
};

// One visible object of a scene dump.
struct Node
{
    std::string kind;
    std::string name;
    std::string path;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    std::string text;
    bool touchable = false;

    Point Centre() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Point p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

// What the screen showed at one frame.
// One node of a scene dump's JSON list.
Node NodeFromJson(const nlohmann::json& item);

class Screen
{
public:
    Screen() = default;
    Screen(std::int64_t frame, std::vector<Node> nodes, std::string json)
        : _frame(frame), _nodes(std::move(nodes)), _json(std::move(json))
    {
    }

    std::int64_t Frame() const { return _frame; }
    const std::vector<Node>& Nodes() const { return _nodes; }
    // The dump as the program wrote it (for failure messages).
    const std::string& Json() const { return _json; }

    // The first node with this name; none when absent.
    const Node* Named(const std::string& name) const;
    // The first node whose path contains `part` ("Main/BtnStart", "[CharacterNode]").
    const Node* AtPath(const std::string& part) const;
    // The first node showing exactly this text; `touchableOnly` skips those a press does not reach.
    const Node* WithText(const std::string& text, bool touchableOnly = false) const;
    // Every node the predicate accepts.
    std::vector<const Node*> All(const std::function<bool(const Node&)>& accept) const;
    bool Shows(const std::string& name) const { return Named(name) != nullptr; }

    // The letter blocks of the board: each block's face (a scene object named "CharacterNode"
    // under "[CharacterNode]") with the one-letter text drawn inside it.
    struct Block
    {
        char letter = ' ';
        Point centre;
        bool touchable = false;
    };
    std::vector<Block> Blocks() const;
    // The block whose centre is nearest to `point`, within half a cell; none when no block is there.
    std::optional<Block> BlockAt(Point point) const;
    // The distance between the centres of neighbouring blocks (0 with fewer than two blocks).
    double CellPixels() const;
    // The centres of `word`'s blocks along one straight run of neighbouring blocks (any of the
    // four directions); empty when the word cannot be read on the board.
    std::vector<Point> Run(const std::string& word) const;

private:
    std::int64_t _frame = 0;
    std::vector<Node> _nodes;
    std::string _json;
};

// One run of the program, step by step. Every call that lets frames pass returns the screen of
// the last of them; a failure (the program ended, an unreadable dump) is reported through gtest
// and gives an empty screen, so a test asserts on what it expects to see.
class Session
{
public:
    struct Options
    {
        // The player's folder; empty: a fresh one inside the session's work folder.
        std::filesystem::path playerDir;
        int width = 540;
        int height = 960;
        // More command-line options of the program.
        std::vector<std::string> extraArgs;
        // False: the program opens its window (under Xvfb where no display exists).
        bool headless = true;
        // Every screen of the session is held to the layout check (LayoutCheck.h); each fault is
        // reported once per session.
        bool checkLayout = true;
    };

    // `name` names the work folder (under the system's temporary folder, emptied first).
    explicit Session(const std::string& name);
    Session(const std::string& name, Options options);
    // Ends a program still running (killed) and removes the work folder unless
    // PLINDOR_E2E_KEEP is set.
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Starts the program and lets `frames` frames pass.
    Screen Start(int frames = 1);
    bool Running() const { return _pid > 0; }
    std::int64_t Frame() const { return _frame; }

    // Lets `frames` frames pass (at least 1).
    Screen Wait(int frames);
    // Lets frames pass, `stride` at a time, until `done` accepts the screen or `limit` frames have
    // passed; the last screen (check it with `done` again, or use the Until helpers below).
    Screen WaitUntil(const std::function<bool(const Screen&)>& done, int limit = 1200, int stride = 10);
    Screen WaitForName(const std::string& name, int limit = 1200)
    {
        return WaitUntil([&](const Screen& s) { return s.Shows(name); }, limit);
    }
    Screen WaitForText(const std::string& text, int limit = 1200)
    {
        return WaitUntil([&](const Screen& s) { return s.WithText(text) != nullptr; }, limit);
    }
    // Waits until two screens `stride` frames apart are the same (nothing moves), or `limit`.
    Screen WaitUntilStill(int limit = 1200, int stride = 15);

    // Taps a point (down in the next frame, up two frames later), then lets `after` frames pass.
    Screen Tap(Point at, int after = 20);
    Screen Tap(const Node& node, int after = 20) { return Tap(node.Centre(), after); }
    // Presses at the first point, moves through the others one frame each, and lifts at the last;
    // then lets `after` frames pass.
    Screen Swipe(const std::vector<Point>& points, int after = 30);
    // Presses and releases the back key, then lets `after` frames pass.
    Screen Back(int after = 30);
    // Sends application events ("pause", "resume", "focus", "unfocus") in the next frame.
    Screen AppEvent(const std::string& name, int after = 10);
    // Plays raw script lines whose frames count from the next frame (1 is the next frame), e.g.
    // {"1 down 10 10", "4 up 10 10"}, then lets `after` frames pass beyond the last line.
    Screen Play(const std::vector<std::string>& relativeLines, int after = 1);
    // Writes a PNG of the next frame to `path`.
    Screen Screenshot(const std::filesystem::path& path);

    // Ends the run with a quit event; the exit status (-1 when it did not end by itself in time).
    int Quit();
    // Waits for the program to end by itself; the exit status, -1 on time-out (then killed).
    int WaitForExit(int seconds = 240);
    // Writes the next script step (raw lines, frames counting from the next frame) that lets
    // `frames` frames pass, and returns at once, while the program plays it: for killing it
    // somewhere inside those frames. Only Kill may follow.
    void Launch(const std::vector<std::string>& relativeLines, int frames);
    // Ends the program at once with SIGKILL (nothing of it runs afterwards); the session can
    // Start again on the same player folder.
    void Kill();
    // The program's process id; -1 when it does not run.
    pid_t Pid() const { return _pid; }

    const std::filesystem::path& Work() const { return _work; }
    const std::filesystem::path& Player() const { return _player; }
    // The program's log so far.
    std::string Log() const;

    // The documents of one table of the player database (read-only; best after Quit), in id order.
    std::vector<nlohmann::json> Records(const std::string& table) const;
    // The document with id 1 (the player's global state and the other one-record tables); null if none.
    nlohmann::json Record(const std::string& table) const;
    // The document whose "Id" member is `id` (a level's record by its number); null if none.
    nlohmann::json RecordById(const std::string& table, std::int64_t id) const;
    std::vector<std::string> Tables() const;

private:
    // Writes the next chunk of script: `lines` (absolute frames), then a dump and an await at
    // frame `until`; waits for the dump.
    Screen Step(std::vector<std::string> lines, std::int64_t until);
    std::optional<int> Reap(bool block);
    // Holds a dump to the layout check.
    void CheckLayoutOf(const std::string& json);
    std::filesystem::path StepFile(const std::string& kind, int chunk) const;

    std::filesystem::path _work;
    std::filesystem::path _player;
    Options _options;
    pid_t _pid = -1;
    int _status = -1;
    std::int64_t _frame = 0;
    int _chunk = 0;
    int _run = 0;
    std::set<std::string> _layoutFaults;
};

// The player database's file in a player folder.
std::filesystem::path SaveFile(const std::filesystem::path& playerDir);

// Sets whole-number members of the player's global record in a player folder no program uses at
// the moment (a player who had won the levels before, left some days ago...); false when the
// database cannot be written or has no such record.
bool SetGlobal(const std::filesystem::path& playerDir,
               const std::vector<std::pair<std::string, long long>>& members);

} // namespace E2e

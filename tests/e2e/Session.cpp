// Running the game program step by step through its input script and scene dumps.
#include "Session.h"

#include "ChildProcess.h"
#include "LayoutCheck.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace E2e
{
namespace
{
// How long one step may take before the session gives up on the program.
constexpr auto StepTimeout = std::chrono::seconds(300);

std::string ReadText(const fs::path& path)
{
    // In one read: a long session reads thousands of dumps of some hundred kilobytes.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // Opened at its end, so that tellg below gives the size. A file that does not exist yields an
    // empty text, not a failure: Log relies on this before the first run has written anything.
    if (!in)
    {
        return {};
    }
    // tellg gives -1 when it fails. Clamped to 0, that makes an empty buffer; cast to size_t
    // unclamped, it would ask for an enormous one.
    std::string text(static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg())), '\0');
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Keeps only what was really read, so a file that turned out shorter than measured leaves no
    // zero bytes at the end.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

// Written beside the file and renamed, so that the program never reads half of it.
void WriteWhole(const fs::path& path, const std::string& text)
{
    const fs::path part = path.string() + ".part";
    // The unnamed stream is closed at the end of this statement, so the text is flushed before the
    // rename below makes it visible under its real name.
    std::ofstream(part, std::ios::binary | std::ios::trunc) << text;
    fs::rename(part, path);
}

// Sets `error` only when the dump is unusable and leaves it alone otherwise, so callers pass an
// empty string and test whether it is still empty.
std::vector<Node> ParseNodes(const std::string& json, std::string& error)
{
    std::vector<Node> nodes;
    // With exceptions turned off, broken or empty text gives a discarded value. That is not an
    // array either, so both kinds of bad dump end in the one error below.
    const nlohmann::json list = nlohmann::json::parse(json, nullptr, false);
    if (!list.is_array())
    {
        error = "the scene dump is not a JSON list";
        return nodes;
    }
    for (const auto& item : list)
    {
        nodes.push_back(NodeFromJson(item));
    }
    return nodes;
}

// Script coordinates are written as whole pixels. Halves round away from zero: 12.5 becomes "13".
std::string Pixel(double value)
{
    std::ostringstream out;
    out << std::lround(value);
    return out.str();
}

// A table name cannot be bound as an SQL parameter, so Records pastes it into its query. Letters,
// digits and underscores cannot close the quotes around it.
bool SafeTableName(const std::string& name)
{
    return !name.empty() && name.size() <= 64 &&
           std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}
} // namespace

// The pointer leads into this screen's own nodes. It is valid only while the Screen lives and is
// not assigned anew, so keep the Screen in a variable before using the node; AtPath, WithText and
// All follow the same rule.
const Node* Screen::Named(const std::string& name) const
{
    for (const Node& node : _nodes)
    {
        if (node.name == name)
        {
            return &node;
        }
    }
    return nullptr;
}

const Node* Screen::AtPath(const std::string& part) const
{
    for (const Node& node : _nodes)
    {
        // A match anywhere in the path counts, also in the middle of a name: "Main/Btn" finds
        // "Main/BtnStart" too. The first match in dump order wins, so pass a part long enough to
        // be unique.
        if (node.path.find(part) != std::string::npos)
        {
            return &node;
        }
    }
    return nullptr;
}

const Node* Screen::WithText(const std::string& text, bool touchableOnly) const
{
    for (const Node& node : _nodes)
    {
        if (node.text == text && (!touchableOnly || node.touchable))
        {
            return &node;
        }
    }
    return nullptr;
}

std::vector<const Node*> Screen::All(const std::function<bool(const Node&)>& accept) const
{
    std::vector<const Node*> found;
    for (const Node& node : _nodes)
    {
        if (accept(node))
        {
            found.push_back(&node);
        }
    }
    return found;
}

// Works in two passes, because a letter may come before or after its face in the dump: first all
// faces are collected, then each letter is given to the face its centre lies in. `faces` and
// `blocks` run in parallel, so index i means the same block in both.
std::vector<Screen::Block> Screen::Blocks() const
{
    std::vector<Block> blocks;
    std::vector<const Node*> faces;
    for (const Node& node : _nodes)
    {
        if (node.kind == "scene" && node.path == "[CharacterNode]/CharacterNode")
        {
            faces.push_back(&node);
            // The space stands for "no letter found yet"; faces that still have it at the end are
            // dropped.
            blocks.push_back({' ', node.Centre(), node.touchable});
        }
    }
    for (const Node& node : _nodes)
    {
        // rfind from position 0 tests for a prefix. The text's size counts bytes, so only
        // single-byte characters pass as letters.
        if (node.kind != "scene" || node.path.rfind("[CharacterNode]/CharacterNode/", 0) != 0 ||
            node.text.size() != 1)
        {
            continue;
        }
        for (std::size_t i = 0; i < faces.size(); ++i)
        {
            if (faces[i]->Contains(node.Centre()))
            {
                blocks[i].letter = node.text[0];
            }
        }
    }
    // Must come after the letters are assigned: erasing earlier would shift `blocks` against
    // `faces`.
    std::erase_if(blocks, [](const Block& b) { return b.letter == ' '; });
    return blocks;
}

std::optional<Screen::Block> Screen::BlockAt(Point point) const
{
    const double cell = CellPixels();
    std::optional<Block> best;
    double bestDistance = 0;
    for (const Block& block : Blocks())
    {
        const double d = std::hypot(block.centre.x - point.x, block.centre.y - point.y);
        // With cells of 60 pixels a block 25 away is accepted and one 30 away is not. With fewer
        // than two blocks there is no cell size to measure by, so the distance limit is dropped
        // and the nearest block is taken.
        if ((cell <= 0 || d < cell / 2) && (!best || d < bestDistance))
        {
            best = block;
            bestDistance = d;
        }
    }
    return best;
}

// Compares every pair of centres and keeps the shortest distance. Centres at 100, 160 and 220 in a
// row give 60 and 120, so 60. This equals the cell only if at least two blocks on the board are
// neighbours.
double Screen::CellPixels() const
{
    const std::vector<Block> blocks = Blocks();
    double best = 0;
    for (const Block& a : blocks)
    {
        for (const Block& b : blocks)
        {
            const double d = std::hypot(a.centre.x - b.centre.x, a.centre.y - b.centre.y);
            // Leaves out a block paired with itself and blocks lying on the same spot. A `best` of
            // 0 means that no pair has counted so far.
            if (d > 1.0 && (best == 0 || d < best))
            {
                best = d;
            }
        }
    }
    return best;
}

// Tries each block with the word's first letter as the start and walks from it in each direction,
// one cell per letter. The first complete walk is returned, so a word that can be read in two
// places gives the one whose start comes first in the dump.
std::vector<Point> Screen::Run(const std::string& word) const
{
    const std::vector<Block> blocks = Blocks();
    const double cell = CellPixels();
    if (word.empty() || cell <= 0)
    {
        return {};
    }
    // Right, left, up, down: y grows upwards, as the origin is at the bottom left.
    const Point directions[] = {{cell, 0}, {-cell, 0}, {0, cell}, {0, -cell}};
    for (const Block& first : blocks)
    {
        if (first.letter != word[0])
        {
            continue;
        }
        for (const Point& step : directions)
        {
            std::vector<Point> points{first.centre};
            for (std::size_t i = 1; i < word.size(); ++i)
            {
                // Measured from the centre found last, not from the first block, so small
                // deviations do not add up over a long word. With cells of 60 the next centre may
                // be off by less than 20 pixels on either axis.
                const Point want{points.back().x + step.x, points.back().y + step.y};
                const Block* next = nullptr;
                for (const Block& b : blocks)
                {
                    if (b.letter == word[i] && std::abs(b.centre.x - want.x) < cell / 3 &&
                        std::abs(b.centre.y - want.y) < cell / 3)
                    {
                        next = &b;
                    }
                }
                if (next == nullptr)
                {
                    break;
                }
                points.push_back(next->centre);
            }
            // A walk that broke off has fewer points than the word has letters. A one-letter word
            // is complete at once, without a step.
            if (points.size() == word.size())
            {
                return points;
            }
        }
    }
    return {};
}

fs::path SaveFile(const fs::path& playerDir)
{
    return playerDir / "WordData.db";
}

// Each member is an UPDATE of its own, with no transaction around them: members written before a
// failing one stay written.
bool SetGlobal(const std::filesystem::path& playerDir,
               const std::vector<std::pair<std::string, long long>>& members)
{
    sqlite3* db = nullptr;
    // Without the CREATE flag a missing database fails to open and is not created empty. SQLite
    // can hand out a handle even when opening fails, so it is closed on that path too.
    if (sqlite3_open_v2(E2e::SaveFile(playerDir).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    {
        sqlite3_close(db);
        return false;
    }
    bool ok = true;
    for (const auto& [member, value] : members)
    {
        sqlite3_stmt* statement = nullptr;
        const std::string path = "$." + member;
        const char* sql = "UPDATE \"GlobalEntity\" SET doc = json_set(doc, ?, ?) WHERE id = 1";
        // After the first failure `ok` skips the remaining statements. An UPDATE that matches no
        // row also ends with SQLITE_DONE, so only the change count shows that the record is
        // missing.
        ok = ok && sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
             sqlite3_bind_text(statement, 1, path.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
             sqlite3_bind_int64(statement, 2, value) == SQLITE_OK && sqlite3_step(statement) == SQLITE_DONE &&
             sqlite3_changes(db) == 1;
        // Also reached with a null statement, when preparing failed or was skipped; SQLite accepts
        // that as a no-op.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return ok;
}

Session::Session(const std::string& name) : Session(name, Options{}) {}

Session::Session(const std::string& name, Options options) : _options(std::move(options))
{
    // The process id keeps test programs running side by side apart. Two sessions alive in one
    // process need different names, since the later one empties the folder of the earlier.
    _work = fs::temp_directory_path() / ("plindor-e2e-" + std::to_string(::getpid()) + "-" + name);
    std::error_code ec;
    fs::remove_all(_work, ec);
    fs::create_directories(_work);
    // A folder given in the options is used with what it holds and is not emptied. Unless it lies
    // inside the work folder it outlives the session, so a later session can go on with the same
    // player.
    _player = _options.playerDir.empty() ? _work / "player" : _options.playerDir;
    fs::create_directories(_player);
}

Session::~Session()
{
    // The program is killed and waited for before the folder goes, so it can no longer write there
    // and leaves no zombie process.
    if (_pid > 0)
    {
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, nullptr, 0);
    }
    if (std::getenv("PLINDOR_E2E_KEEP") == nullptr)
    {
        std::error_code ec;
        fs::remove_all(_work, ec);
    }
}

// The script and dump names come from here. The first run's chunk 0 has "run1-script-0.txt" and
// "run1-dump-0.json".
fs::path Session::StepFile(const std::string& kind, int chunk) const
{
    // Each run of the program has its own files, so that no run reads an earlier one's.
    return _work / ("run" + std::to_string(_run) + "-" + kind + "-" + std::to_string(chunk) +
                    (kind == "dump" ? ".json" : ".txt"));
}

std::string Session::Log() const
{
    return ReadText(_work / "run.err");
}

// Begins the exchange that Step carries on: the script of a chunk ends with a dump and then an
// await naming the next chunk's script. The program halts there until that file appears, so the
// dump shows the state it is waiting in.
Screen Session::Start(int frames)
{
    if (_pid > 0)
    {
        ADD_FAILURE() << "the program is running already";
        return {};
    }
    _frame = 0;
    _chunk = 0;
    // Must be raised before the first StepFile call, as the run number is part of each name.
    ++_run;
    const std::int64_t until = std::max(frames, 1);
    const fs::path first = StepFile("script", 0);
    WriteWhole(first, std::to_string(until) + " dump " + StepFile("dump", 0).string() + "\n" +
                          std::to_string(until) + " await " + StepFile("script", 1).string() + "\n");
    std::vector<std::string> args{PLINDOR_EXE, "--data-dir", _player.string(), "--script", first.string()};
    if (_options.headless)
    {
        args.insert(args.begin() + 1, "--headless");
    }
    args.insert(args.end(), _options.extraArgs.begin(), _options.extraArgs.end());
    const std::string err = (_work / "run.err").string();
    const std::string out = (_work / "run.out").string();
    const std::string width = std::to_string(_options.width);
    const std::string height = std::to_string(_options.height);
    TestSupport::ChildSpec child;
    child.args = std::move(args);
    child.environment = {{"PLINDOR_DATA_DIR", PLINDOR_DATA_DIR},
                         {"SDL_AUDIODRIVER", "dummy"},
                         {"PLINDOR_SETTING_WINDOWWIDTH", width},
                         {"PLINDOR_SETTING_WINDOWHEIGHT", height}};
    if (_options.headless)
    {
        child.environment.emplace_back("SDL_VIDEODRIVER", "dummy");
    }
    child.out = out;
    child.err = err;
    const pid_t pid = TestSupport::SpawnChild(child);
    // Reap and the destructor work on _pid, so it has to be set before the waiting below.
    _pid = pid;
    _chunk = 0;
    // The first chunk is the start script itself: wait for its dump.
    const fs::path dump = StepFile("dump", 0);
    const auto deadline = std::chrono::steady_clock::now() + StepTimeout;
    while (!fs::exists(dump))
    {
        // Reap gives a value as soon as the program has ended, so a crash at start is reported at
        // once and not after the whole time-out. After a time-out the program is still running,
        // and the destructor ends it.
        if (Reap(false) || std::chrono::steady_clock::now() > deadline)
        {
            ADD_FAILURE() << "the program did not reach frame " << until << ":\n" << Log();
            return {};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    _frame = until;
    // Chunk 0 is played; the program now awaits script 1, which the next Step writes.
    _chunk = 1;
    std::string error;
    std::string json = ReadText(dump);
    std::vector<Node> nodes = ParseNodes(json, error);
    EXPECT_TRUE(error.empty()) << error;
    // Needs _frame set already, for its message, and `json` still whole, so the move into the
    // Screen comes last.
    CheckLayoutOf(json);
    return Screen(_frame, std::move(nodes), std::move(json));
}

void Session::CheckLayoutOf(const std::string& json)
{
    if (!_options.checkLayout)
    {
        return;
    }
    for (const LayoutFault& fault : CheckLayout(json))
    {
        // insert tells whether the text is new. The set is not cleared by Start, so a fault seen
        // before a Kill is not reported again after the restart.
        if (_layoutFaults.insert(fault.Text()).second)
        {
            ADD_FAILURE() << "layout rule " << fault.Text() << " (frame " << _frame << ")";
        }
    }
}

// Collects the program's exit status. No value means that it still runs; once it has ended, later
// calls return the remembered status.
std::optional<int> Session::Reap(bool block)
{
    if (_pid <= 0)
    {
        return _status;
    }
    int status = 0;
    const pid_t done = ::waitpid(_pid, &status, block ? 0 : WNOHANG);
    if (done != _pid)
    {
        return std::nullopt;
    }
    // The system may give the number to another process once this one is collected, so it must not
    // be signalled or waited for again.
    _pid = -1;
    // A program ended by a signal gets 128 plus its number, as in a shell: SIGKILL, 9, gives 137.
    _status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return _status;
}

Screen Session::Step(std::vector<std::string> lines, std::int64_t until)
{
    // Tests whether Reap has a value, not what it is: an exit with status 0 counts as ended too.
    if (_pid <= 0 || Reap(false))
    {
        ADD_FAILURE() << "the program is not running (status " << _status << "):\n" << Log();
        return {};
    }
    // _chunk is the script the program is waiting for at this moment. Its last line names the one
    // after, which the next call writes.
    const fs::path script = StepFile("script", _chunk);
    const fs::path dump = StepFile("dump", _chunk);
    const fs::path next = StepFile("script", _chunk + 1);
    std::string text;
    for (const std::string& line : lines)
    {
        text += line + "\n";
    }
    text += std::to_string(until) + " dump " + dump.string() + "\n";
    text += std::to_string(until) + " await " + next.string() + "\n";
    WriteWhole(script, text);
    const auto deadline = std::chrono::steady_clock::now() + StepTimeout;
    while (!fs::exists(dump))
    {
        if (Reap(false) || std::chrono::steady_clock::now() > deadline)
        {
            ADD_FAILURE() << "the program ended or stalled before frame " << until << " (status " << _status
                          << "):\n"
                          << Log();
            return {};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Moves on only after the dump has arrived; a failed step leaves the chunk and the frame as
    // they were.
    ++_chunk;
    _frame = until;
    std::string error;
    std::string json = ReadText(dump);
    // The program has read this step's script and written its dump: neither is needed again, and
    // a long session would otherwise leave hundreds of thousands of files behind.
    if (std::getenv("PLINDOR_E2E_KEEP") == nullptr)
    {
        std::error_code ec;
        fs::remove(dump, ec);
        fs::remove(script, ec);
    }
    std::vector<Node> nodes = ParseNodes(json, error);
    EXPECT_TRUE(error.empty()) << error;
    CheckLayoutOf(json);
    return Screen(_frame, std::move(nodes), std::move(json));
}

Screen Session::Wait(int frames)
{
    // Script frames are absolute, counted from the program's start. At least one frame must pass,
    // since the current one is already played.
    return Step({}, _frame + std::max(frames, 1));
}

Screen Session::WaitUntil(const std::function<bool(const Screen&)>& done, int limit, int stride)
{
    const std::int64_t end = _frame + limit;
    Screen screen = Wait(1);
    // Looks after the first frame and then after every `stride`, so the limit may be overshot:
    // with limit 20 and stride 10 the looks come after 1, 11 and 21 frames. Running ends the loop
    // when the program has ended.
    while (!done(screen) && _frame < end && Running())
    {
        screen = Wait(stride);
    }
    return screen;
}

Screen Session::WaitUntilStill(int limit, int stride)
{
    const std::int64_t end = _frame + limit;
    Screen before = Wait(stride);
    while (_frame < end && Running())
    {
        Screen now = Wait(stride);
        // Compares the whole dumps as text, so a change in any value they hold counts as movement.
        // When the limit runs out the newest screen is returned without a sign that it was not
        // still.
        if (now.Json() == before.Json())
        {
            return now;
        }
        before = std::move(now);
    }
    return before;
}

// Turns the relative frames into absolute ones. At frame 100, "4 up 10 10" with `after` 1 becomes
// "104 up 10 10", and the dump is taken at 105.
Screen Session::Play(const std::vector<std::string>& relativeLines, int after)
{
    std::vector<std::string> lines;
    std::int64_t last = _frame;
    for (const std::string& line : relativeLines)
    {
        std::istringstream in(line);
        std::int64_t offset = 0;
        in >> offset;
        std::string rest;
        // The rest keeps its leading space, so the new frame number can be put straight in front
        // of it.
        std::getline(in, rest);
        const std::int64_t frame = _frame + std::max<std::int64_t>(offset, 1);
        // The lines need not be in order: the largest frame decides when the dump comes, so it
        // never precedes an input.
        last = std::max(last, frame);
        lines.push_back(std::to_string(frame) + rest);
    }
    return Step(std::move(lines), last + std::max(after, 1));
}

Screen Session::Tap(Point at, int after)
{
    const std::string xy = " " + Pixel(at.x) + " " + Pixel(at.y);
    return Play({"1 down" + xy, "3 up" + xy}, after);
}

Screen Session::Swipe(const std::vector<Point>& points, int after)
{
    // front and back must not be called on an empty list. The frames still pass, so the caller
    // gets a real screen.
    if (points.empty())
    {
        ADD_FAILURE() << "a swipe needs points";
        return Wait(after);
    }
    std::vector<std::string> lines;
    int offset = 1;
    lines.push_back(std::to_string(offset++) + " down " + Pixel(points.front().x) + " " +
                    Pixel(points.front().y));
    for (std::size_t i = 1; i < points.size(); ++i)
    {
        lines.push_back(std::to_string(offset++) + " move " + Pixel(points[i].x) + " " + Pixel(points[i].y));
    }
    // The lift has a frame of its own after the last move. Three points give down at 1, moves at 2
    // and 3, up at 4; a single point gives down at 1 and up at 2.
    lines.push_back(std::to_string(offset) + " up " + Pixel(points.back().x) + " " + Pixel(points.back().y));
    return Play(lines, after);
}

Screen Session::Back(int after)
{
    return Play({"1 back"}, after);
}

Screen Session::AppEvent(const std::string& name, int after)
{
    return Play({"1 " + name}, after);
}

Screen Session::Screenshot(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    // Made absolute here, so the file's place does not depend on the folder the program works in.
    return Play({"1 screenshot " + fs::absolute(path).string()}, 1);
}

int Session::Quit()
{
    if (_pid <= 0)
    {
        return _status;
    }
    // Does not go through Step, which would wait for a dump: after the quit there is none.
    WriteWhole(StepFile("script", _chunk), std::to_string(_frame + 1) + " quit\n");
    return WaitForExit();
}

void Session::Launch(const std::vector<std::string>& relativeLines, int frames)
{
    if (_pid <= 0)
    {
        return;
    }
    std::string text;
    for (const std::string& line : relativeLines)
    {
        std::istringstream in(line);
        std::int64_t offset = 0;
        in >> offset;
        std::string rest;
        std::getline(in, rest);
        text += std::to_string(_frame + std::max<std::int64_t>(offset, 1)) + rest + "\n";
    }
    const std::int64_t until = _frame + std::max(frames, 1);
    // The await names a script that is not written here, so the program halts at `until` if it has
    // not been killed by then.
    text += std::to_string(until) + " await " + StepFile("script", _chunk + 1).string() + "\n";
    WriteWhole(StepFile("script", _chunk), text);
    ++_chunk;
    // The frame the program will reach, not the one it is at: nothing here waits for it.
    _frame = until;
}

void Session::Kill()
{
    if (_pid > 0)
    {
        ::kill(_pid, SIGKILL);
        // Waits until the process is really gone, so that a following Start does not meet it on
        // the same player folder.
        Reap(true);
    }
}

int Session::WaitForExit(int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (_pid > 0 && !Reap(false))
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            ::kill(_pid, SIGKILL);
            Reap(true);
            // Only this call returns -1; _status keeps the 137 of the kill.
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return _status;
}

// A database that cannot be opened gives an empty list without a test failure, whereas Records
// reports one.
std::vector<std::string> Session::Tables() const
{
    std::vector<std::string> names;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(SaveFile(_player).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1,
                               &statement, nullptr) == SQLITE_OK)
        {
            while (sqlite3_step(statement) == SQLITE_ROW)
            {
                names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return names;
}

std::vector<nlohmann::json> Session::Records(const std::string& table) const
{
    std::vector<nlohmann::json> records;
    if (!SafeTableName(table))
    {
        ADD_FAILURE() << "not a table name: " << table;
        return records;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(SaveFile(_player).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    {
        ADD_FAILURE() << "cannot open " << SaveFile(_player) << ": " << sqlite3_errmsg(db);
        sqlite3_close(db);
        return records;
    }
    sqlite3_stmt* statement = nullptr;
    const std::string sql = "SELECT doc FROM \"" + table + "\" ORDER BY id";
    // A table that does not exist fails here and gives an empty list, the same as a table without
    // rows.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK)
    {
        while (sqlite3_step(statement) == SQLITE_ROW)
        {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            // A missing or broken document becomes a discarded value and throws nothing, so the
            // list keeps one entry for each row read.
            records.push_back(nlohmann::json::parse(text != nullptr ? text : "", nullptr, false));
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return records;
}

nlohmann::json Session::Record(const std::string& table) const
{
    return RecordById(table, 1);
}

nlohmann::json Session::RecordById(const std::string& table, std::int64_t id) const
{
    for (const nlohmann::json& record : Records(table))
    {
        // value throws on anything but an object, so discarded entries are passed over first. A
        // record without an "Id" counts as -1.
        if (record.is_object() && record.value("Id", std::int64_t{-1}) == id)
        {
            return record;
        }
    }
    return nlohmann::json();
}

// Members missing from the dump take the defaults given here. The item itself must be a JSON
// object, as value throws for other kinds.
Node NodeFromJson(const nlohmann::json& item)
{
    Node node;
    node.kind = item.value("kind", "");
    node.name = item.value("name", "");
    node.path = item.value("path", "");
    node.x = item.value("x", 0.0);
    node.y = item.value("y", 0.0);
    node.width = item.value("width", 0.0);
    node.height = item.value("height", 0.0);
    node.text = item.value("text", "");
    node.touchable = item.value("touchable", false);
    return node;
}

} // namespace E2e

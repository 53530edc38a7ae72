// By-name dispatch of the proxy's calls, with their argument lists checked.
#include "contentlib/WordProxy.h"

#include "contentlib/ErrorAnswer.h"

#include <nlohmann/json.hpp>

namespace ContentLib
{
namespace
{

using K = ArgumentKind;

// Answers calls made by method name. MethodTable says what each method takes, Call checks the name
// and arguments against it, and Dispatch then runs the matching branch and unpacks the arguments
// without testing them again. Signature and Methods read the same table, so a new method needs
// both an entry there and a branch in Dispatch. The unique id and the offers share one state file,
// and the offers and the event log share one clock.
struct MethodInfo
{
    std::string_view name;
    std::vector<ArgumentKind> arguments;
};

const std::vector<MethodInfo>& MethodTable()
{
    // Static, because Signature hands out pointers into the table that must stay valid after the
    // call.
    static const std::vector<MethodInfo> table = {
        {"initSDK", {K::Text, K::Text, K::Text, K::Text}},
        {"log", {K::Text}},
        {"event", {K::Text}},
        {"logGameStart", {K::Text}},
        {"logGameEnd", {K::Text}},
        {"logGamePause", {}},
        {"logGameResume", {}},
        {"getChapter", {}},
        {"getLevelContent", {K::Int32, K::Bool}},
        {"getDailyChallenge", {K::Text}},
        {"shuffle", {K::Int32, K::Text, K::Text, K::Text}},
        {"isNeedRebuild", {K::Int32, K::Text, K::Text, K::Text}},
        {"getGiftInfo", {K::Text}},
        {"getUniqInfo", {}},
    };
    return table;
}

const char* KindName(ArgumentKind kind)
{
    switch (kind)
    {
    case K::Int32:
        return "int";
    case K::Bool:
        return "bool";
    case K::Text:
        break;
    }
    return "text";
}

// The refusal of a call whose arguments do not fit the method's list.
std::string ArgumentError(std::string_view method, const std::vector<ArgumentKind>& kinds, std::size_t given)
{
    std::string list;
    for (const ArgumentKind kind : kinds)
    {
        list += list.empty() ? "" : ", ";
        list += KindName(kind);
    }
    // A single text given to getLevelContent yields "getLevelContent takes (int, bool), given 1
    // argument". The ending about other types appears only when the count is right, since then the
    // types must be at fault.
    return ErrorAnswer(std::string(method) + " takes (" + list + "), given " + std::to_string(given) +
                       " argument" + (given == 1 ? "" : "s") +
                       (given == kinds.size() ? " of other types" : ""));
}

bool Matches(const std::vector<ArgumentKind>& kinds, const std::vector<Argument>& args)
{
    if (kinds.size() != args.size())
    {
        return false;
    }
    for (std::size_t i = 0; i < kinds.size(); ++i)
    {
        // A null argument satisfies none of the three tests, so it is refused in every position.
        const bool ok = (kinds[i] == K::Text && std::holds_alternative<std::string>(args[i])) ||
                        (kinds[i] == K::Int32 && std::holds_alternative<std::int32_t>(args[i])) ||
                        (kinds[i] == K::Bool && std::holds_alternative<bool>(args[i]));
        if (!ok)
        {
            return false;
        }
    }
    return true;
}

const std::string& Text(const std::vector<Argument>& args, std::size_t i)
{
    // Throws when the argument is no text, and needs an index within the list; Matches has settled
    // both before Dispatch runs.
    return std::get<std::string>(args[i]);
}

std::filesystem::path InFolder(const std::filesystem::path& folder, const char* name)
{
    // An empty folder must stay an empty path: joining the names to it would give a path relative
    // to the current directory.
    return folder.empty() ? std::filesystem::path{} : folder / "contentlib" / name;
}

} // namespace

// Members are built in the order the class declares them, not the order written here. The clock
// must come before the event log and the offers, and the state file before the offers, because
// these take them as arguments.
WordProxy::WordProxy(ProxySettings settings)
    : _clock(settings.clock ? settings.clock : SystemClock()),
      _state(InFolder(settings.writableDir, "state.json")),
      _events(InFolder(settings.writableDir, "events.jsonl"), settings.eventFileLimit, _clock),
      _levels(ThemeCatalogue::Builtin()), _offers(_state, _clock)
{
}

const std::vector<ArgumentKind>* WordProxy::Signature(std::string_view method)
{
    for (const auto& info : MethodTable())
    {
        if (info.name == method)
        {
            return &info.arguments;
        }
    }
    return nullptr;
}

std::vector<std::string_view> WordProxy::Methods()
{
    std::vector<std::string_view> names;
    for (const auto& info : MethodTable())
    {
        names.push_back(info.name);
    }
    return names;
}

std::string WordProxy::Call(std::string_view method, const std::vector<Argument>& args) noexcept
{
    // The lookups and the refusal texts are inside the block too, since building a string can
    // throw and an exception leaving a noexcept function ends the program. The empty text returned
    // on failure is also the normal answer of the logging methods.
    try
    {
        const auto* signature = Signature(method);
        if (signature == nullptr)
        {
            return ErrorAnswer("unknown method " + std::string(method));
        }
        if (!Matches(*signature, args))
        {
            return ArgumentError(method, *signature, args.size());
        }
        return Dispatch(method, args);
    }
    catch (...)
    {
        return {};
    }
}

std::string WordProxy::Dispatch(std::string_view method, const std::vector<Argument>& args)
{
    if (method == "initSDK")
    {
        // Position 2 is the app key, the only one of the four texts that is looked at.
        if (Text(args, 2).empty())
        {
            return R"({"code":1,"message":"app key missing"})";
        }
        return R"({"code":0,"message":"ok"})";
    }
    if (method == "log" || method == "event" || method == "logGameStart" || method == "logGameEnd")
    {
        // The method name is passed along with the message, because four methods share this branch
        // and one log.
        _events.Append(method, Text(args, 0));
        return {};
    }
    if (method == "logGamePause" || method == "logGameResume")
    {
        _events.Append(method, "");
        return {};
    }
    if (method == "getChapter")
    {
        // The ordered type writes keys as they were added; the plain one would sort
        // chapter_level_count first.
        nlohmann::ordered_json chapter;
        chapter["level_count"] = LevelCatalogue::LevelCount;
        chapter["chapter_level_count"] = LevelCatalogue::ChapterLevelCount;
        return chapter.dump();
    }
    if (method == "getLevelContent")
    {
        // A replayed level gets the same content; the game's facade reshuffles it.
        const auto content = _levels.Level(std::get<std::int32_t>(args[0]));
        return content ? content->ToJson() : std::string{};
    }
    if (method == "getDailyChallenge")
    {
        const auto content = _levels.Daily(Text(args, 0));
        return content ? content->ToJson() : std::string{};
    }
    if (method == "shuffle")
    {
        return _boards.Shuffle(std::get<std::int32_t>(args[0]), Text(args, 1), Text(args, 2), Text(args, 3));
    }
    if (method == "isNeedRebuild")
    {
        return _boards.IsNeedRebuild(std::get<std::int32_t>(args[0]), Text(args, 1), Text(args, 2),
                                     Text(args, 3));
    }
    if (method == "getGiftInfo")
    {
        return _offers.GetGiftInfo(Text(args, 0));
    }
    if (method == "getUniqInfo")
    {
        return _state.UniqueId();
    }
    // Each name in the table has a branch above, so this is reached only if a name is added there
    // without one here.
    return {};
}

} // namespace ContentLib

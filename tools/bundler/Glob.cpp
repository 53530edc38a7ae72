// Pattern expansion over the file system, segment by segment.
#include "Glob.h"

#include <algorithm>
#include <system_error>

namespace Bundler
{
namespace fs = std::filesystem;

namespace
{
// Splits a pattern at '/' and walks the tree recursively, one segment at a time, collecting the
// paths that are left when the segments run out. Literal segments are joined on without listing
// the folder, wildcard segments filter a listing through MatchSegment, and "**" spans any depth.
// Folders that cannot be listed add nothing, as errors go into error codes. Glob sorts the hits
// because directory order is unspecified.
std::vector<std::string> SplitSegments(std::string_view pattern)
{
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= pattern.size())
    {
        std::size_t end = pattern.find('/', start);
        if (end == std::string_view::npos)
        {
            end = pattern.size();
        }
        // Empty segments are dropped, so "a//b/" gives "a" and "b", and a leading '/' leaves no
        // trace; Glob handles that one itself.
        if (end > start)
        {
            segments.emplace_back(pattern.substr(start, end - start));
        }
        start = end + 1;
    }
    return segments;
}

bool HasWildcard(std::string_view segment)
{
    return segment.find_first_of("*?") != std::string_view::npos;
}

bool Hidden(const std::string& name)
{
    return name.empty() || name.front() == '.' || name.back() == '~';
}

void Walk(const fs::path& at, const std::vector<std::string>& segments, std::size_t index, bool folders,
          std::vector<fs::path>& out)
{
    std::error_code error;
    if (index == segments.size())
    {
        if (folders ? fs::is_directory(at, error) : fs::is_regular_file(at, error))
        {
            out.push_back(at);
        }
        return;
    }
    const std::string& segment = segments[index];
    if (segment == "**")
    {
        Walk(at, segments, index + 1, folders, out);
        for (fs::directory_iterator it(at, error), end; !error && it != end; it.increment(error))
        {
            if (it->is_directory(error) && !Hidden(it->path().filename().string()))
            {
                Walk(it->path(), segments, index, folders, out);
            }
        }
        return;
    }
    if (!HasWildcard(segment))
    {
        // Hidden is not asked here, so a pattern can still reach a dot folder by spelling out its
        // name.
        const fs::path next = at / segment;
        if (fs::exists(next, error))
        {
            Walk(next, segments, index + 1, folders, out);
        }
        return;
    }
    for (fs::directory_iterator it(at, error), end; !error && it != end; it.increment(error))
    {
        const std::string name = it->path().filename().string();
        if (!Hidden(name) && MatchSegment(segment, name))
        {
            Walk(it->path(), segments, index + 1, folders, out);
        }
    }
}
} // namespace

bool MatchSegment(std::string_view pattern, std::string_view name)
{
    // Iterative match with one backtracking point for the last '*'.
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t star = std::string_view::npos;
    std::size_t resume = 0;
    while (n < name.size())
    {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n]))
        {
            ++p;
            ++n;
        }
        else if (p < pattern.size() && pattern[p] == '*')
        {
            star = p++;
            resume = n;
        }
        else if (star != std::string_view::npos)
        {
            // The last '*' takes one more character and matching restarts behind it. For "*ab" on
            // "aab", 'b' fails against the second 'a', so `n` goes back to 1 and "ab" then
            // matches.
            p = star + 1;
            n = ++resume;
        }
        else
        {
            return false;
        }
    }
    // Stars left over match the empty run, so "a*" accepts "a".
    while (p < pattern.size() && pattern[p] == '*')
    {
        ++p;
    }
    return p == pattern.size();
}

std::vector<fs::path> Glob(const fs::path& root, std::string_view pattern, bool folders)
{
    const bool absolute = !pattern.empty() && pattern.front() == '/';
    std::vector<fs::path> out;
    Walk(absolute ? fs::path("/") : root, SplitSegments(pattern), 0, folders, out);
    std::sort(out.begin(), out.end());
    // A pattern with two "**" can reach one path by several routes; unique removes only
    // neighbours, so the sort must come first.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

} // namespace Bundler

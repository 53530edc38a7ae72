// Parsing markup, filling templates and breaking text into lines.
#include "ui/TextLayout.h"

#include <algorithm>
#include <cctype>

namespace Gui
{

// Prepares text for drawing in steps that build on each other: ApplyTemplate fills in variables,
// ParseMarkup splits text into runs of one style, and LayoutText breaks runs into lines of
// measured segments. The functions share no state; the caller passes each result on. What does not
// read as a tag or a variable stays as plain text. EscapeMarkup is the counterpart of ParseMarkup
// for text to be shown as it is.
std::vector<TextRun> ParseMarkup(std::string_view text)
{
    std::vector<TextRun> runs;
    int boldDepth = 0;
    std::vector<Color> colors;
    std::string current;
    // Closes the current run in the style in force, so it must come before each change of
    // boldDepth or colors. Neighbours of one style are joined: "a[b][/b]c" gives the single run
    // "ac".
    auto flush = [&]()
    {
        if (current.empty())
        {
            return;
        }
        TextRun run{current, boldDepth > 0,
                    colors.empty() ? std::nullopt : std::optional<Color>(colors.back())};
        if (!runs.empty() && runs.back().bold == run.bold && runs.back().color == run.color)
        {
            runs.back().text += run.text;
        }
        else
        {
            runs.push_back(std::move(run));
        }
        current.clear();
    };
    std::size_t i = 0;
    while (i < text.size())
    {
        if (text[i] != '[')
        {
            current += text[i++];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '[')
        {
            current += '[';
            i += 2;
            continue;
        }
        const std::size_t close = text.find(']', i);
        if (close == std::string_view::npos)
        {
            current += text.substr(i);
            break;
        }
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        bool known = true;
        if (tag == "b")
        {
            flush();
            ++boldDepth;
        }
        else if (tag == "/b" && boldDepth > 0)
        {
            flush();
            --boldDepth;
        }
        else if (tag.substr(0, 6) == "color=" && Color::Parse(tag.substr(6)))
        {
            flush();
            colors.push_back(*Color::Parse(tag.substr(6)));
        }
        else if (tag == "/color" && !colors.empty())
        {
            flush();
            colors.pop_back();
        }
        else if (tag == "br")
        {
            current += '\n';
        }
        else
        {
            known = false;
        }
        if (known)
        {
            i = close + 1;
        }
        else
        {
            // Only the bracket is taken as text and the scan goes on behind it, so a tag further
            // in still works: "[x[b]y" gives "[x" and a bold y.
            current += text[i++];
        }
    }
    flush();
    return runs;
}

// Doubles each '[', which ParseMarkup reads back as one: "[b]" becomes "[[b]" and is shown as
// "[b]". A ']' needs no escape, since it has meaning only after an opening bracket.
std::string EscapeMarkup(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text)
    {
        escaped += c;
        if (c == '[')
        {
            escaped += '[';
        }
    }
    return escaped;
}

namespace
{

// A piece of one run, so of one style: a word, a stretch of spaces, or a line break, whose text is
// empty.
struct Token
{
    std::string text;
    bool bold = false;
    std::optional<Color> color;
    bool space = false;
    bool newline = false;
};

std::vector<Token> Tokenize(const std::vector<TextRun>& runs)
{
    std::vector<Token> tokens;
    for (const TextRun& run : runs)
    {
        std::size_t i = 0;
        while (i < run.text.size())
        {
            const char ch = run.text[i];
            Token t{{}, run.bold, run.color};
            if (ch == '\n')
            {
                t.newline = true;
                ++i;
            }
            else if (ch == ' ' || ch == '\t')
            {
                t.space = true;
                while (i < run.text.size() && (run.text[i] == ' ' || run.text[i] == '\t'))
                {
                    t.text += ' ';
                    ++i;
                }
            }
            else if (ch != '\r')
            {
                while (i < run.text.size() && run.text[i] != ' ' && run.text[i] != '\t' &&
                       run.text[i] != '\n' && run.text[i] != '\r')
                {
                    t.text += run.text[i++];
                }
            }
            else
            {
                // A '\r' yields no token, so "\r\n" breaks the line once.
                ++i;
                continue;
            }
            tokens.push_back(std::move(t));
        }
    }
    return tokens;
}

} // namespace

TextLayoutResult LayoutText(const std::vector<TextRun>& runs, const TextMeasure& measure, float maxWidth,
                            float lineSpacing)
{
    TextLayoutResult result;
    // The least height of a line, so blank lines and empty text still take up room.
    const float emptyHeight = measure("A", false).y;
    std::vector<Token> tokens = Tokenize(runs);
    // The lines point into `tokens`, which must not change from here on. Starting with one line
    // means lines.back() is valid from the first token.
    std::vector<std::vector<const Token*>> lines(1);
    std::vector<float> widths(1, 0.0f);
    for (const Token& token : tokens)
    {
        if (token.newline)
        {
            lines.emplace_back();
            widths.push_back(0.0f);
            continue;
        }
        const float w = measure(token.text, token.bold).x;
        // With a maxWidth of 100, a line at 70 and a word of 40 make 110, so the word moves down.
        // On an empty line a word wider than maxWidth stays whole.
        if (maxWidth > 0.0f && !token.space && !lines.back().empty() && widths.back() + w > maxWidth)
        {
            // Trailing spaces do not count toward a broken line.
            while (!lines.back().empty() && lines.back().back()->space)
            {
                lines.back().pop_back();
            }
            lines.emplace_back();
            widths.push_back(0.0f);
        }
        // The first line keeps its leading spaces; with a maxWidth, a line begun by '\n' loses
        // them too.
        if (token.space && lines.back().empty() && lines.size() > 1 && maxWidth > 0.0f)
        {
            continue; // a wrapped line does not start with a space
        }
        lines.back().push_back(&token);
        widths.back() += w;
    }
    float y = 0.0f;
    for (std::size_t li = 0; li < lines.size(); ++li)
    {
        TextLine line;
        line.y = y;
        line.height = emptyHeight;
        // Merge neighbouring tokens of one style into a segment, measured as a whole.
        for (const Token* token : lines[li])
        {
            if (line.segments.empty() || line.segments.back().bold != token->bold ||
                line.segments.back().color != token->color)
            {
                line.segments.push_back({0.0f, 0.0f, {}, token->bold, token->color});
            }
            line.segments.back().text += token->text;
        }
        float x = 0.0f;
        for (TextSegment& seg : line.segments)
        {
            // The widths added up above only decide the breaks; the final ones come from whole
            // segments, the strings that are drawn.
            const Vec2 size = measure(seg.text, seg.bold);
            seg.x = x;
            seg.width = size.x;
            x += size.x;
            line.height = std::max(line.height, size.y);
        }
        line.width = x;
        result.width = std::max(result.width, x);
        // Spacing goes between lines only: three lines of 20 with a spacing of 3 start at 0, 23
        // and 46 and end at 66.
        y += line.height + (li + 1 < lines.size() ? lineSpacing : 0.0f);
        result.lines.push_back(std::move(line));
    }
    result.height = y;
    return result;
}

std::string ApplyTemplate(std::string_view text, const std::vector<std::pair<std::string, std::string>>& vars)
{
    std::string out;
    std::size_t i = 0;
    while (i < text.size())
    {
        if (text[i] != '{')
        {
            out += text[i++];
            continue;
        }
        const std::size_t close = text.find('}', i);
        if (close == std::string_view::npos)
        {
            out += text.substr(i);
            break;
        }
        const std::string_view body = text.substr(i + 1, close - i - 1);
        const std::size_t eq = body.find('=');
        const std::string_view name = body.substr(0, eq);
        const bool isName =
            !name.empty() &&
            std::all_of(name.begin(), name.end(),
                        [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; });
        if (!isName)
        {
            // Only the brace is copied, so in "{ {n}" the inner variable is still found.
            out += text[i++];
            continue;
        }
        auto it = std::find_if(vars.begin(), vars.end(), [&](const auto& v) { return v.first == name; });
        if (it != vars.end())
        {
            // A set variable wins over the default even when its value is empty, and the value is
            // not scanned again. With only n set, to 7, "{n=3}/{m=5}" gives "7/5".
            out += it->second;
        }
        else if (eq != std::string_view::npos)
        {
            out += body.substr(eq + 1);
        }
        i = close + 1;
    }
    return out;
}

} // namespace Gui

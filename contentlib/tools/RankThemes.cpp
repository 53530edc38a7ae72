// plindor-rank-themes: ranks the words of the curated themes by familiarity, at build time.
//
//   plindor-rank-themes --scowl DIR --wordnet DIR --out FILE THEME_FILE...
//
// A word's familiarity is the size of the smallest of scowl's English and American word lists
// (english-words.N, american-words.N: 10 the most common words, 95 the rarest) that holds it, 99
// when none does; among words of one size, the one WordNet has seen tagged more often as a noun
// comes first. Writes each theme as "# TITLE" followed by "WORD FAMILIARITY" lines, most familiar
// first; the theme files' "@" lines and sense offsets are left out.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{

struct Word
{
    std::string text;
    int familiarity = 99;
    int tagged = 0;
    std::string sense; // the WordNet sense offset the theme gives the word, when it names one
};

std::string Lower(std::string text)
{
    for (char& c : text)
    {
        if (c >= 'A' && c <= 'Z')
        {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// Smallest list size per lower-case word.
std::unordered_map<std::string, int> ReadScowl(const std::filesystem::path& dir)
{
    std::unordered_map<std::string, int> sizes;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
    {
        const std::string name = entry.path().filename().string();
        for (const std::string prefix : {"english-words.", "american-words."})
        {
            if (name.rfind(prefix, 0) != 0)
            {
                continue;
            }
            const int size = std::stoi(name.substr(prefix.size()));
            std::ifstream in(entry.path());
            std::string word;
            while (std::getline(in, word))
            {
                auto [it, added] = sizes.emplace(word, size);
                if (!added)
                {
                    it->second = std::min(it->second, size);
                }
            }
        }
    }
    return sizes;
}

// Tagged-sense counts of WordNet's nouns.
std::unordered_map<std::string, int> ReadTagCounts(const std::filesystem::path& dir)
{
    std::unordered_map<std::string, int> counts;
    std::ifstream in(dir / "index.noun");
    std::string line;
    while (std::getline(in, line))
    {
        if (line.empty() || line[0] == ' ')
        {
            continue;
        }
        std::istringstream fields(line);
        std::string lemma, pos, skip;
        int synsets = 0, pointers = 0, senses = 0, tagged = 0;
        fields >> lemma >> pos >> synsets >> pointers;
        for (int i = 0; i < pointers; ++i)
        {
            fields >> skip;
        }
        fields >> senses >> tagged;
        counts[lemma] = tagged;
    }
    return counts;
}

} // namespace

int main(int argc, char** argv)
{
    std::filesystem::path scowl, wordnet, out;
    std::vector<std::filesystem::path> themes;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if ((arg == "--scowl" || arg == "--wordnet" || arg == "--out") && i + 1 < argc)
        {
            (arg == "--scowl" ? scowl : arg == "--wordnet" ? wordnet : out) = argv[++i];
        }
        else
        {
            themes.emplace_back(arg);
        }
    }
    if (scowl.empty() || wordnet.empty() || out.empty() || themes.empty())
    {
        std::cerr << "usage: plindor-rank-themes --scowl DIR --wordnet DIR --out FILE THEME_FILE...\n";
        return 2;
    }
    if (!std::filesystem::is_directory(scowl) || !std::filesystem::exists(wordnet / "index.noun"))
    {
        std::cerr << "plindor-rank-themes: the scowl word lists (" << scowl.string() << ") or WordNet ("
                  << wordnet.string() << ") are missing\n";
        return 1;
    }
    const auto sizes = ReadScowl(scowl);
    const auto tags = ReadTagCounts(wordnet);
    std::sort(themes.begin(), themes.end());
    std::ostringstream text;
    for (const auto& file : themes)
    {
        std::ifstream in(file);
        if (!in)
        {
            std::cerr << "plindor-rank-themes: cannot read " << file.string() << "\n";
            return 1;
        }
        std::string line;
        std::string title;
        std::vector<Word> words;
        while (std::getline(in, line))
        {
            if (line.rfind("# ", 0) == 0)
            {
                title = line.substr(2);
                continue;
            }
            std::istringstream fields(line);
            Word word;
            if (line.empty() || line[0] == '@' || !(fields >> word.text))
            {
                continue;
            }
            fields >> word.sense;
            const std::string lower = Lower(word.text);
            if (const auto found = sizes.find(lower); found != sizes.end())
            {
                word.familiarity = found->second;
            }
            if (const auto found = tags.find(lower); found != tags.end())
            {
                word.tagged = found->second;
            }
            words.push_back(word);
        }
        std::stable_sort(words.begin(), words.end(),
                         [](const Word& a, const Word& b) {
                             return a.familiarity != b.familiarity ? a.familiarity < b.familiarity
                                                                   : a.tagged > b.tagged;
                         });
        text << "# " << title << "\n";
        for (const auto& word : words)
        {
            text << word.text << " " << word.familiarity << (word.sense.empty() ? "" : " " + word.sense)
                 << "\n";
        }
    }
    std::ofstream output(out);
    output << text.str();
    return output ? 0 : 1;
}

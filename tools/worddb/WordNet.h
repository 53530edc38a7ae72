// Reads WordNet's index and data files and gives the descriptions of a word.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Tools::WordDb
{

// WordNet's four parts of speech, loaded whole from one folder. Immutable after loading.
class WordNet
{
public:
    // The most descriptions kept per word.
    static constexpr std::size_t kMaxDescriptions = 3;

    // Loads index.{noun,verb,adj,adv} and data.{noun,verb,adj,adv} from `dir`. Throws BuildError
    // naming the file when one cannot be read.
    explicit WordNet(const std::filesystem::path& dir);

    // The cleaned descriptions of `word` (upper or lower case letters), at most kMaxDescriptions,
    // without repeats: up to two senses of its most used part of speech, then the first sense of
    // each other part of speech, then further senses in that order. Senses that only name a
    // person or place (capitalised in WordNet) are skipped, and so are glosses that name the word
    // itself unless no other gloss is left. Empty when WordNet does not know it.
    std::vector<std::string> Describe(std::string_view word) const { return Describe(word, false); }

    // As Describe; when WordNet does not know `word` itself, the descriptions of its base form
    // (FRIENDS as FRIEND, KNOWS as KNOW, EATEN as EAT), found by WordNet's inflection rules and
    // exception lists; as a last resort the senses WordNet only gives capitalised (STETSON).
    // Used for answer words, which must have a description.
    std::vector<std::string> DescribeInflected(std::string_view word) const;

    // The cleaned description of the noun synset at `offset` of data.noun (the sense a theme
    // gives a word); nothing when there is no synset there, it has no definition, or WordNet marks
    // its usage as vulgar, obscene, a slur, an insult or disparaging.
    std::optional<std::string> DescribeNounSense(std::size_t offset) const;
    // The same sense's definition parts (its gloss split at "; "), each described on its own as
    // DescribeNounSense describes a whole gloss, usage examples left out; empty when
    // DescribeNounSense would give nothing for the sense's usage or gloss.
    std::vector<std::string> DescribeNounSenseParts(std::size_t offset) const;
    // The data.noun offset of the first sense the noun synset at `offset` is a kind of (its first
    // hypernym); nothing when there is no synset there or it names none.
    std::optional<std::size_t> NounHypernym(std::size_t offset) const;
    // Where the noun synset at `offset` stands among the noun senses of `word` (0 for its most
    // used sense); the number of its senses when it is not one of them.
    std::size_t NounSenseRank(std::string_view word, std::size_t offset) const;

private:
    struct IndexEntry
    {
        int TaggedSenses = 0;
        std::vector<std::size_t> Offsets;
    };
    struct PartOfSpeech
    {
        std::unordered_map<std::string, IndexEntry> Index;
        std::unordered_map<std::string, std::vector<std::string>> Exceptions; // inflected -> base forms
        std::string Data;
    };

    std::vector<std::string> Describe(std::string_view word, bool properSenses) const;
    // The raw gloss of the synset at `offset`, or empty when the sense is a proper noun of `lemma`
    // and `properSenses` is false, or when its usage is marked offensive (these senses are never
    // described).
    std::string_view Gloss(const PartOfSpeech& pos, std::size_t offset, std::string_view lemma,
                           bool properSenses) const;

    std::array<PartOfSpeech, 4> _parts;
};

} // namespace Tools::WordDb

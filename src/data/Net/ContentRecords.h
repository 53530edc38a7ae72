// The level-content records: the library's answers and the challenge documents of the word database.
#pragma once

#include "framework/Persist/StoredText.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Game::Entity::Net
{

// The content of a level: answer words joined by ",", title, size "R,C" and board (R * C
// characters, top row first, '0' for an empty cell).
struct LevelContent
{
    std::string w;
    std::string theme;
    std::string rc;
    std::string mtx;

    PLINDOR_RECORD(LevelContent, w, theme, rc, mtx)
};

// A numbered level or board-only daily challenge from the library.
struct NetLevelEntity
{
    std::string content_id;
    std::int32_t level_id = 0;
    LevelContent level_content;

    PLINDOR_RECORD(NetLevelEntity, content_id, level_id, level_content)
};

// Chapter sizes from the library.
struct ChapterEntity
{
    std::int32_t chapter_level_count = 0;
    std::int32_t level_count = 0;

    PLINDOR_RECORD(ChapterEntity, chapter_level_count, level_count)
};

// The library's rebuild verdict; `mtx` is the rebuilt board when `need_rebuild` is true.
struct RebuildEntity
{
    bool need_rebuild = false;
    std::string mtx;

    PLINDOR_RECORD(RebuildEntity, need_rebuild, mtx)
};

// A shuffled board from the library (its answer is the plain board string).
struct ShuffleEntity
{
    ShuffleEntity() = default;
    explicit ShuffleEntity(std::string board) : mtx(std::move(board)) {}

    std::string mtx;
};

// A picture challenge's content: the level content plus the picture's file name and, per answer
// word, its label position "x,y" on the picture.
struct ImageLevelContent
{
    std::string w;
    std::string theme;
    std::string rc;
    std::string mtx;
    std::string image;
    std::map<std::string, std::string> coords;

    PLINDOR_RECORD(ImageLevelContent, w, theme, rc, mtx, image, coords)
};

// A picture challenge of the word database (collection "PhotoDailyEntity", id = level_id).
struct PhotoDailyEntity
{
    std::int32_t level_id = 0;
    std::string content_id;
    ImageLevelContent level_content;
    float difficulty_degree = 0.0F;

    PLINDOR_RECORD(PhotoDailyEntity, level_id, content_id, level_content, difficulty_degree)
    PLINDOR_RECORD_ID(level_id)
};

// A quotation challenge's content; `theme` is the quotation with blanks for the answer words.
struct QuotesLevelContent
{
    std::string theme;
    std::string w;
    std::string rc;
    std::string mtx;

    PLINDOR_RECORD(QuotesLevelContent, theme, w, rc, mtx)
};

// A quotation challenge of the word database (collection "QuotesDailyEntity", id = level_id).
struct QuotesDailyEntity
{
    std::int32_t level_id = 0;
    std::string content_id;
    QuotesLevelContent level_content;

    PLINDOR_RECORD(QuotesDailyEntity, level_id, content_id, level_content)
    PLINDOR_RECORD_ID(level_id)
};

// A clue challenge's content.
struct CluesLevelContent
{
    std::string w;
    std::string theme;
    std::string rc;
    std::string mtx;

    PLINDOR_RECORD(CluesLevelContent, w, theme, rc, mtx)
};

// A clue challenge of the word database (collection "CluesDailyEntity", id = level_id): per
// answer word, the clue sentences the parrot speaks.
struct CluesDailyEntity
{
    std::int32_t level_id = 0;
    std::string content_id;
    CluesLevelContent level_content;
    std::map<std::string, std::vector<std::string>> words_clues;

    PLINDOR_RECORD(CluesDailyEntity, level_id, content_id, level_content, words_clues)
    PLINDOR_RECORD_ID(level_id)
};

} // namespace Game::Entity::Net

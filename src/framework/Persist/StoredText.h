// How the game stores its records: the mapping every player and content record is written by, and
// the record macros that name it.
#pragma once

#include "docdb/Record.h"

#include <string>
#include <string_view>

namespace Framework::Persist
{

// `text` without leading and trailing white space (ASCII white space and the Unicode space
// characters, in UTF-8).
std::string TrimText(std::string_view text);

// The game's texts rule: a text is stored trimmed of surrounding white space, and a text that is
// then empty is stored as null (so it is not written, and reads back as the record's constructor
// default, not as an empty text). A player who sets a name to "" or to blanks only gets the
// default back. This is deliberate: stored files rely on it.
struct StoredText
{
    static DocDb::Document Write(const std::string& text);
};

// The game's mapping of its records (the policy the document database writes them by): texts by
// StoredText, and a member whose value is null (an empty optional, a blank text) left out of the
// document, so that it reads back as the record's constructor default. Stored files rely on both.
struct GameMapping
{
    static DocDb::Document WriteText(const std::string& text) { return StoredText::Write(text); }
    static constexpr bool WriteNullMembers = false;
};

} // namespace Framework::Persist

// Declares a game record: its collection name (the bare class name), its stored members in order,
// and the game's mapping. Place it inside the class, after the members.
#define PLINDOR_RECORD(Type, ...)                                                                            \
    DOCDB_RECORD(Type, __VA_ARGS__)                                                                          \
    DOCDB_MAPPING(::Framework::Persist::GameMapping)

// Names the record's id member when it is not `Id`. Place it inside the class.
#define PLINDOR_RECORD_ID(member) DOCDB_RECORD_ID(member)

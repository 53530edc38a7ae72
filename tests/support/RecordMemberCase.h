// A table row for a record's storage rules: a change to a default record, the member it stores
// (its JSON text, or absent), and what the record reads back from that stored text. Shared by the
// document codec's tests and the game's texts rule.
#pragma once

#include "docdb/Document.h"
#include "docdb/Record.h"

#include <functional>
#include <gtest/gtest.h>

namespace TestSupport
{

template <class Record> struct RecordMemberCase
{
    const char* Label;
    std::function<void(Record&)> Change;
    const char* Member;
    const char* Stored; // JSON text of the member, or nullptr when it must be absent
    std::function<bool(const Record&)> ReadsBack;
};

// Writes the changed record, checks the member's stored text, and reads the record back through
// the stored text, as a file would hold it.
template <class Record> void CheckRecordMember(const RecordMemberCase<Record>& c)
{
    Record record;
    c.Change(record);
    const DocDb::Document doc = DocDb::ToDocument(record);
    const auto found = doc.find(c.Member);
    if (c.Stored)
    {
        ASSERT_NE(found, doc.end()) << DocDb::DumpDocument(doc);
        EXPECT_EQ(DocDb::DumpDocument(*found), c.Stored);
    }
    else
    {
        EXPECT_EQ(found, doc.end()) << DocDb::DumpDocument(doc);
    }
    Record back;
    ASSERT_TRUE(DocDb::FromDocument(DocDb::Document::parse(DocDb::DumpDocument(doc)), back));
    EXPECT_TRUE(c.ReadsBack(back));
}

} // namespace TestSupport

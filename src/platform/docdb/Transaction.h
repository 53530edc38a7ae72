// Several writes of one database made as one: all on disk, or none.
#pragma once

#include "docdb/DocumentCollection.h"

#include <memory>

namespace DocDb
{

namespace Detail
{
class Connection;
}

// Begins a transaction on the database of `collection` (any collection of that database will do);
// every write through any of its collections until Commit belongs to it. A transaction that is
// destroyed without a successful Commit is rolled back, so a process killed before the commit
// leaves none of its writes. A write that fails inside the transaction makes Commit fail and roll
// back everything. Transactions nest: only the outermost commit writes. Active() is false when
// the database is closed or the transaction could not begin (then writes go on one by one).
class Transaction
{
public:
    explicit Transaction(const DocumentCollection& collection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool Active() const { return _active; }
    // True when every write since the start is on disk; false (all undone) otherwise.
    bool Commit();
    void Rollback();

private:
    std::shared_ptr<Detail::Connection> _connection;
    bool _active = false;
};

} // namespace DocDb

// The record of a store transaction whose goods were granted, kept in the player database.
#pragma once

#include "framework/Persist/StoredText.h"

#include <cstdint>
#include <string>

namespace Game::SDK
{

// One per granted transaction, under the store's transaction id: a delivery of a transaction
// that has a record is answered as complete without granting again.
struct PurchaseTransactionEntity
{
    std::string Id;
    std::string ProductID;
    std::int64_t GrantTime = 0;

    PLINDOR_RECORD(PurchaseTransactionEntity, Id, ProductID, GrantTime)
};

} // namespace Game::SDK

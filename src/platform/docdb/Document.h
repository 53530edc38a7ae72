// The JSON form of a stored document; members keep the order in which they were written.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace DocDb
{

using Document = nlohmann::ordered_json;

// The JSON text of `doc` as it is stored: compact, invalid UTF-8 replaced, never throws.
std::string DumpDocument(const Document& doc);

// A stored document's text read back: none, with the reason in `error` when given, when it is not
// JSON or breaks the limits on outside JSON (engine/JsonLimits.h). Never throws.
std::optional<Document> ParseDocument(std::string_view text, std::string* error = nullptr);

} // namespace DocDb

// The JSON form of a stored document; members keep the order in which they were written.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace DocDb
{

using Document = nlohmann::ordered_json;

// The JSON text of `doc` as it is stored: compact, invalid UTF-8 replaced, never throws.
std::string DumpDocument(const Document& doc);

} // namespace DocDb

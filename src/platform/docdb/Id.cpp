// Text forms of document ids.
#include "docdb/Id.h"

namespace DocDb
{

// Reads ids as text: Text needs a static empty string to reference for integers, and ToString
// quotes only texts.
const std::string& Id::Text() const
{
    static const std::string empty;
    const auto* text = std::get_if<std::string>(&_value);
    return text ? *text : empty;
}

std::string Id::ToString() const
{
    if (IsInteger())
    {
        return std::to_string(Integer());
    }
    return "\"" + Text() + "\"";
}

} // namespace DocDb

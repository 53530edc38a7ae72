// The size and nesting limits of outside JSON text.
#include "engine/JsonLimits.h"

#include <gtest/gtest.h>

// Runs small texts through the limit check and compares the exact reason, where an empty string
// means accepted.
TEST(JsonLimits, NestingAndSizeAreCounted)
{
    const Engine::JsonLimits limits{100, 3};
    // Brackets inside strings do not count, and an escaped quote does not end a string. Surplus
    // closing brackets pass, since only limits are checked, not syntax.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"a": [1, {"b": 2}]})", ""},
        {R"({"a": [[{"b": 2}]]})", "nested deeper than 3 levels"},
        {R"({"a": "[[[[[[{{{{"})", ""},
        {R"({"a": "\"[[[[", "b": "\\"})", ""},
        {R"({"a": "\\"} [[[[)", "nested deeper than 3 levels"},
        {"]]]]{[[", ""},
        {std::string(101, ' '), "larger than 100 bytes"},
    };
    for (const auto& [text, reason] : cases)
    {
        EXPECT_EQ(Engine::CheckJsonLimits(text, limits), reason) << text;
    }
    EXPECT_EQ(Engine::CheckJsonLimits(std::string(64, '[')), "");
    EXPECT_EQ(Engine::CheckJsonLimits(std::string(65, '[')), "nested deeper than 64 levels");
}

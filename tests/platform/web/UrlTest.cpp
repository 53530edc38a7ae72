// Percent-encoding of URL parts and the addresses written to the log.
#include "web/Url.h"

#include <gtest/gtest.h>

// Checks the address helpers with inputs and their expected texts: encoding one part, joining a
// query, shortening an address for the log and trimming a configured base address. Each helper is
// a plain call on its argument, so the cases share no state and need no order.
TEST(PercentEncode, KeepsOnlyUnreservedCharacters)
{
    const struct
    {
        // A std::string with an explicit length can hold a zero byte, which a plain literal would
        // end at; the three bytes C3 A9 00 become %C3%A9%00.
        std::string in;
        std::string out;
    } cases[] = {
        {"abcXYZ019-._~", "abcXYZ019-._~"},
        {"a b", "a%20b"},
        {"x&level=999", "x%26level%3D999"},
        {"a/b?c#d", "a%2Fb%3Fc%23d"},
        {"100%", "100%25"},
        {"+", "%2B"},
        {std::string("\xC3\xA9\x00", 3), "%C3%A9%00"},
        {"", ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Web::PercentEncode(c.in), c.out) << c.in;
    }
}

TEST(BuildQuery, EncodesKeysAndValuesInOrder)
{
    // Pairs stay in the order given, not sorted, and an empty value keeps its equals sign.
    EXPECT_EQ(Web::BuildQuery({{"b", "2"}, {"a", "x&y"}, {"k k", ""}}), "b=2&a=x%26y&k%20k=");
}

TEST(LoggableUrl, DropsQueryAndFragment)
{
    EXPECT_EQ(Web::LoggableUrl("https://h/api/x?token=abc&id=1"), "https://h/api/x");
    EXPECT_EQ(Web::LoggableUrl("https://h/api/x#frag"), "https://h/api/x");
    EXPECT_EQ(Web::LoggableUrl("https://h/api/x"), "https://h/api/x");
}

TEST(LoggableUrl, CredentialsInTheAddressAreNeverLogged)
{
    const struct
    {
        const char* url;
        const char* logged;
    } cases[] = {
        {"https://user:secret@h/api/x?token=abc", "https://h/api/x"},
        {"https://user:secret@h", "https://h"},
        {"https://a@b:c@h:8080/p", "https://h:8080/p"},
        {"user:secret@h/p", "h/p"},
        {"https://h/p@q", "https://h/p@q"}, // an '@' in the path is no credential
    };
    for (const auto& c : cases)
    {
        // Credentials end at the last @ before the path: a@b:c@h:8080 leaves h:8080.
        EXPECT_EQ(Web::LoggableUrl(c.url), c.logged) << c.url;
        EXPECT_EQ(Web::LoggableUrl(c.url).find("secret"), std::string::npos);
    }
}

TEST(ServiceBase, AQueryOrFragmentInTheSettingSwallowsNothingAddedAfterIt)
{
    const std::pair<const char*, const char*> cases[] = {
        {"https://h", "https://h"},       {"https://h/", "https://h"},     {"https://h/#", "https://h"},
        {"https://h#x", "https://h"},     {"https://h/?a=1", "https://h"}, {"https://h/p/?#", "https://h/p"},
        {"https://h/p//", "https://h/p"},
    };
    for (const auto& [setting, base] : cases)
    {
        EXPECT_EQ(Web::ServiceBase(setting), base) << setting;
    }
}

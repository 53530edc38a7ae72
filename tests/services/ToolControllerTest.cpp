// The store page and the privacy page: addresses built from settings stay one address.
#include "ServicesFixture.h"

namespace ServicesTest
{
namespace
{

class ToolTest : public ServicesFixture
{
protected:
    // Looks for a part of a line in everything logged since SetUp(), so the prefix of a log line
    // does not matter.
    bool Logged(const std::string& text) const
    {
        return std::any_of(Log.begin(), Log.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
};

TEST_F(ToolTest, TheStorePageAddressKeepsThePackageNameInItsParameter)
{
    // Left as they are, '&' would begin a second parameter and '#' a fragment; the expected
    // address has them as %26 and %23.
    SettingsJson = R"({"App": {"PackageName": "com.x&referrer=evil #y"}})";
    Start();
    Get<Controllers::ToolController>().OpenAppStoreForRate();
    EXPECT_TRUE(Logged("market://details?id=com.x%26referrer%3Devil%20%23y"))
        << ::testing::PrintToString(Log);
}

TEST_F(ToolTest, AnOverlongPrivacyAddressIsRefusedWithAWarning)
{
    // The 10,000 letters alone exceed the limit of 4096 named in the warning.
    SettingsJson = R"({"App": {"PrivacyUrl": "https://p.example/)" + std::string(10000, 'a') + R"("}})";
    Start();
    EXPECT_FALSE(Get<Controllers::ToolController>().OpenPrivacyPolicy());
    EXPECT_TRUE(Logged("App.PrivacyUrl is longer than 4096 characters"));
}

} // namespace
} // namespace ServicesTest

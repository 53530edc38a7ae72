// The social sign-in through the sandbox.
#include "ServicesFixture.h"

namespace ServicesTest
{
namespace
{

class UserTest : public ServicesFixture
{
protected:
    SDK::UserController& User() { return Get<SDK::UserController>(); }
};

TEST_F(UserTest, ResultsTable)
{
    // `result` is what the sandbox is set to return and `answer` is what the player replies. The
    // last row has both at odds: a refused dialog fails even when the set result is success.
    const struct
    {
        const char* result;
        bool answer;
        bool success;
    } cases[] = {{"success", true, true},
                 {"error", true, false},
                 {"cancel", true, false},
                 {"null", true, false},
                 {"success", false, false}};
    for (const auto& c : cases)
    {
        // Stop() keeps the recorded signals, so without this the count of one would fail from the
        // second case on.
        Logins.clear();
        SettingsJson = std::string(R"({"StandIns": {"SignIn": {"Result": ")") + c.result + "\"}}}";
        Start();
        Frame();
        User().FacebookLogin();
        ASSERT_TRUE(StandIns->SignIn().IsAsking());
        // Checked while the dialog is still open, before Answer() ends it.
        EXPECT_TRUE(Get<Controllers::ADController>().IsHideInst());
        StandIns->SignIn().Answer(c.answer);
        ASSERT_EQ(Logins.size(), 1u) << c.result;
        EXPECT_EQ(Logins[0].Success, c.success) << c.result;
        EXPECT_EQ(Gdc->FacebookLoginStatus(), c.success) << c.result;
        const auto t03 = Events("analytics.jsonl", "T03");
        ASSERT_FALSE(t03.empty());
        // The file can hold T03 lines from before this answer, so only the last one is compared.
        EXPECT_EQ(t03.back()["value"], c.success ? "0" : "1") << c.result;
        Stop();
    }
}

TEST_F(UserTest, AutoLoginOnlyAfterAnEarlierSignIn)
{
    SettingsJson = R"({"StandIns": {"SignIn": {"AutoConfirm": "continue", "Result": "error"}}})";
    Start();
    User().AutoLogin();
    // With no earlier sign-in stored, AutoLogin() ends without a result signal.
    EXPECT_TRUE(Logins.empty());
    EXPECT_EQ(Events("analytics.jsonl", "T03").size(), 1u);
    Gdc->SetFacebookLogin(true);
    User().AutoLogin();
    ASSERT_EQ(Logins.size(), 1u);
    EXPECT_FALSE(Logins[0].Success);
    // A failed automatic sign-in does not clear the stored flag.
    EXPECT_TRUE(Gdc->FacebookLogin());
}

} // namespace
} // namespace ServicesTest

// Removes this test process's fixture folder when the tests end.
#include "TestFiles.h"

namespace Tools::WordDb
{
namespace
{

class TestFileCleanup : public testing::Environment
{
public:
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(ProcessTestDir(), ignored);
    }
};

// Registered with the test runner before main runs, as the TEST macros register tests.
[[maybe_unused]] testing::Environment* const kCleanup =
    testing::AddGlobalTestEnvironment(new TestFileCleanup);

} // namespace
} // namespace Tools::WordDb

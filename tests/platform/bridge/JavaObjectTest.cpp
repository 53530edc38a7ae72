// The bridge makes objects by class name and calls them by method name, as the game's facade does.
#include "bridge/JavaObject.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Returns its one string argument unchanged and an empty string for any other call, so a test can
// tell whether method name and arguments arrived.
class Echo final : public Bridge::IJavaClass
{
public:
    std::string Invoke(std::string_view method, const std::vector<Bridge::Value>& args) override
    {
        // The order matters: the size is checked before args[0] is read, and the type before
        // std::get, which throws on another alternative.
        if (method != "echo" || args.size() != 1 || !std::holds_alternative<std::string>(args[0]))
        {
            return {};
        }
        return std::get<std::string>(args[0]);
    }
};

} // namespace

TEST(JavaObject, UnknownClassGivesNoObject)
{
    Bridge::ClassRegistry registry;
    EXPECT_EQ(Bridge::JavaObject::Create(registry, "com.example.Missing"), nullptr);
}

TEST(JavaObject, CallsByMethodName)
{
    Bridge::ClassRegistry registry;
    // The registry holds a factory under the class name, and Create finds it by that name to make
    // the object.
    registry.Register("com.example.Echo", [] { return std::make_unique<Echo>(); });
    auto object = Bridge::JavaObject::Create(registry, "com.example.Echo");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->CallString("echo", {std::string("hi")}), "hi");
    EXPECT_EQ(object->CallString("missing", {std::string("hi")}), "");
    // The monostate argument is no string, so Echo answers with its empty default.
    EXPECT_EQ(object->CallString("echo", {std::monostate{}}), "");
}

TEST(JavaObject, AFailingFactoryGivesNoObject)
{
    Bridge::ClassRegistry registry;
    // The return type is spelled out because a body that only throws would be deduced as void. An
    // int is thrown, so Create cannot rely on catching std::exception alone.
    registry.Register("com.example.Broken", []() -> std::unique_ptr<Bridge::IJavaClass> { throw 1; });
    EXPECT_EQ(Bridge::JavaObject::Create(registry, "com.example.Broken"), nullptr);
}

// The bridge makes objects by class name and calls them by method name, as the game's facade does.
#include "bridge/JavaObject.h"

#include "bridge/WordProxyClass.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{

class Echo final : public Bridge::IJavaClass
{
public:
    std::string Invoke(std::string_view method, const std::vector<Bridge::Value>& args) override
    {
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
    registry.Register("com.example.Echo", [] { return std::make_unique<Echo>(); });
    auto object = Bridge::JavaObject::Create(registry, "com.example.Echo");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->CallString("echo", {std::string("hi")}), "hi");
    EXPECT_EQ(object->CallString("missing", {std::string("hi")}), "");
    EXPECT_EQ(object->CallString("echo", {std::monostate{}}), "");
}

TEST(JavaObject, AFailingFactoryGivesNoObject)
{
    Bridge::ClassRegistry registry;
    registry.Register("com.example.Broken", []() -> std::unique_ptr<Bridge::IJavaClass> { throw 1; });
    EXPECT_EQ(Bridge::JavaObject::Create(registry, "com.example.Broken"), nullptr);
}

TEST(JavaObject, ReachesTheLevelContentProxy)
{
    const auto folder = std::filesystem::path(testing::TempDir()) / "bridge-wordproxy";
    std::filesystem::remove_all(folder);
    Bridge::ClassRegistry registry;
    Bridge::RegisterWordProxy(registry, Bridge::DefaultWordProxyClassName, {folder, [] { return 1000; }});
    auto proxy = Bridge::JavaObject::Create(registry, Bridge::DefaultWordProxyClassName);
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->CallString("getChapter"), R"({"level_count":2000,"chapter_level_count":20})");
    const std::string level = proxy->CallString("getLevelContent", {std::int32_t{5}, false});
    EXPECT_NE(level.find(R"("level_id":5)"), std::string::npos);
    EXPECT_TRUE(proxy->CallString("getLevelContent", {std::string("5"), false}).starts_with("{\"error\":"));
    proxy->Call("logGamePause");
    EXPECT_TRUE(std::filesystem::exists(folder / "contentlib" / "events.jsonl"));
}

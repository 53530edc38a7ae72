// Tests of the guards and their exception factories.
#include "framework/Utils/GuardUtil.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{
using Framework::Utils::ArgumentException;
using Framework::Utils::ArgumentNullException;
using Framework::Utils::GuardUtil;

// The default constructor has a text of its own, so a test can tell from what() which constructor
// was used.
struct BaseKind : std::runtime_error
{
    using std::runtime_error::runtime_error;
    BaseKind() : std::runtime_error("base default") {}
};
// Inheriting constructors does not bring in the base's default constructor, so this kind defines
// one with its own text.
struct DerivedKind : BaseKind
{
    using BaseKind::BaseKind;
    DerivedKind() : BaseKind("derived default") {}
};
// std::runtime_error has no default constructor, so this kind can only be built with a message.
struct FactoryKind : std::runtime_error
{
    using std::runtime_error::runtime_error;
};
struct NullFactoryKind : std::runtime_error
{
    using std::runtime_error::runtime_error;
};
// Unrelated to std::exception, yet Requires must still compile for it, because the refusal is
// tested at run time.
struct NotAnException
{
};

// Each test has guards of its own, with an empty factory table.
class Guards : public testing::Test
{
protected:
    GuardUtil guard;
};

// An exception_ptr can only be looked into by rethrowing it. The result is the text if the
// exception is an E or derives from it, and otherwise a marker that matches no expected text. The
// pointer must not be null, as std::rethrow_exception requires one that holds an exception.
template <class E> std::string MessageOf(const std::exception_ptr& made)
{
    try
    {
        std::rethrow_exception(made);
    }
    catch (const E& error)
    {
        return error.what();
    }
    catch (...)
    {
        return "<other kind>";
    }
}

TEST_F(Guards, RequiresDoesNothingWhenTheConditionHolds)
{
    EXPECT_NO_THROW(guard.Requires<BaseKind>(true, "never"));
    // The kind is not judged while the condition holds, so even a type that is no exception passes
    // here.
    EXPECT_NO_THROW(guard.Requires<NotAnException>(true, "never"));
}

TEST_F(Guards, RequiresRaisesTheKindWithTheMessage)
{
    try
    {
        guard.Requires<BaseKind>(false, "bad level");
        // Reached only if Requires returned without throwing.
        FAIL();
    }
    catch (const BaseKind& error)
    {
        EXPECT_STREQ(error.what(), "bad level");
    }
}

TEST_F(Guards, EmptyMessageUsesTheDefaultConstructor)
{
    EXPECT_EQ(MessageOf<BaseKind>(guard.CreateExceptionInstance<BaseKind>("")), "base default");
    // Leaving the message out and passing an empty one must behave alike.
    EXPECT_EQ(MessageOf<BaseKind>(guard.CreateExceptionInstance<BaseKind>()), "base default");
}

TEST_F(Guards, InnerExceptionIsNested)
{
    auto inner = std::make_exception_ptr(std::out_of_range("inner"));
    std::exception_ptr made = guard.CreateExceptionInstance<BaseKind>("outer", inner);
    try
    {
        std::rethrow_exception(made);
    }
    catch (const BaseKind& error)
    {
        EXPECT_STREQ(error.what(), "outer");
        // rethrow_if_nested does nothing for an exception that carries no nested one, so this
        // fails if the inner exception was lost.
        EXPECT_THROW(std::rethrow_if_nested(error), std::out_of_range);
    }
}

TEST_F(Guards, NonExceptionKindRaisesInvalidArgument)
{
    try
    {
        guard.Requires<NotAnException>(false, "x");
        FAIL();
    }
    catch (const ArgumentException& error)
    {
        // The error names the guard's own type argument, not a parameter of the caller.
        EXPECT_EQ(error.ParamName(), "exceptionType");
        // The text includes the type name with its namespace, so renaming or moving NotAnException
        // changes what is expected here.
        EXPECT_STREQ(error.what(), "Type: (anonymous namespace)::NotAnException must be inherited from: "
                                   "std::exception.");
    }
}

TEST_F(Guards, RegisteredFactoryGetsMessageAndState)
{
    // any_cast needs the exact stored type: the state 7 is an int, and a long in its place would
    // throw std::bad_any_cast. The message, "#" and the state then join to "m#7".
    guard.Extend<FactoryKind>(
        [](const std::optional<std::string>& message, std::exception_ptr, const std::any& state)
        {
            return std::make_exception_ptr(
                FactoryKind(message.value_or("") + "#" + std::to_string(std::any_cast<int>(state))));
        });
    EXPECT_EQ(MessageOf<FactoryKind>(guard.CreateExceptionInstance<FactoryKind>("m", nullptr, 7)), "m#7");
}

TEST_F(Guards, FactoryGivingNothingFallsBackToTheDefault)
{
    // An empty exception_ptr from a factory means it declined, and the exception is then built
    // from the message as if no factory were registered.
    guard.Extend<NullFactoryKind>([](const std::optional<std::string>&, std::exception_ptr, const std::any&)
                                  { return std::exception_ptr(); });
    EXPECT_EQ(MessageOf<NullFactoryKind>(guard.CreateExceptionInstance<NullFactoryKind>("plain")), "plain");
}

TEST_F(Guards, FactoryOfABaseKindIsNotUsedForADerivedKind)
{
    guard.Extend<BaseKind>([](const std::optional<std::string>&, std::exception_ptr, const std::any&)
                           { return std::make_exception_ptr(BaseKind("from factory")); });
    // Factories are looked up by the exact kind. Had the one for BaseKind been used, MessageOf
    // would not match DerivedKind and would return its marker.
    EXPECT_EQ(MessageOf<DerivedKind>(guard.CreateExceptionInstance<DerivedKind>("own")), "own");
    EXPECT_EQ(MessageOf<BaseKind>(guard.CreateExceptionInstance<BaseKind>("own")), "from factory");
}

TEST_F(Guards, FactoriesBelongToTheGuardsTheyWereGivenTo)
{
    // Both objects are asked for the same kind, but only the one that was extended uses the
    // factory. A table shared between guards would fail the last check.
    GuardUtil other;
    other.Extend<FactoryKind>([](const std::optional<std::string>&, std::exception_ptr, const std::any&)
                              { return std::make_exception_ptr(FactoryKind("other's factory")); });
    EXPECT_EQ(MessageOf<FactoryKind>(other.CreateExceptionInstance<FactoryKind>("own")), "other's factory");
    EXPECT_EQ(MessageOf<FactoryKind>(guard.CreateExceptionInstance<FactoryKind>("own")), "own");
}

TEST_F(Guards, ParameterNotNullWithAPresentValueDoesNothing)
{
    // The value is zero on purpose: the pointer is tested for null, not what it points to.
    int value = 0;
    auto shared = std::make_shared<int>(1);
    std::optional<int> set = 3;
    // A message and an inner exception are ready here, yet neither may cause a throw while the
    // value is present.
    EXPECT_NO_THROW(GuardUtil::ParameterNotNull(&value, "value", "ignored",
                                                std::make_exception_ptr(std::runtime_error("x"))));
    EXPECT_NO_THROW(GuardUtil::ParameterNotNull(shared, "shared"));
    EXPECT_NO_THROW(GuardUtil::ParameterNotNull(set, "set"));
}

TEST_F(Guards, ParameterNotNullRaisesWithTheDefaultMessage)
{
    const int* absent = nullptr;
    try
    {
        GuardUtil::ParameterNotNull(absent, "levelData");
        FAIL();
    }
    catch (const ArgumentNullException& error)
    {
        EXPECT_EQ(error.ParamName(), "levelData");
        // The default text is built around the parameter name, so both the name and the wording
        // are fixed here.
        EXPECT_STREQ(error.what(),
                     "Parameter levelData not allowed for null. please check the function input.");
    }
}

TEST_F(Guards, ParameterNotNullUsesTheGivenMessageAndInner)
{
    std::shared_ptr<int> absent;
    try
    {
        GuardUtil::ParameterNotNull(absent, "data", "no data",
                                    std::make_exception_ptr(std::out_of_range("why")));
        FAIL();
    }
    catch (const ArgumentNullException& error)
    {
        // A given message replaces the default text entirely; the parameter name is not added to
        // it.
        EXPECT_STREQ(error.what(), "no data");
        EXPECT_THROW(std::rethrow_if_nested(error), std::out_of_range);
    }
}

} // namespace

// A step's result or the failure that stopped it: which one it holds, and what each gives back.
#include "files/Outcome.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <variant>

using files::Failure;
using files::Outcome;
using Step = Failure::Step;

namespace {

Outcome<int> half(int n)
{
    if (n % 2)
        return Failure{Step::Read, "/d/odd", EINVAL};
    return n / 2;
}

} // namespace

TEST(Outcome, HoldsTheResultOrTheFailure)
{
    const Outcome<int> ok = half(8);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok.ok());
    EXPECT_EQ(*ok, 4);
    EXPECT_EQ(ok.value(), 4);
    EXPECT_THROW((void)ok.failure(), std::bad_variant_access);

    const Outcome<int> failed = half(7);
    ASSERT_FALSE(failed);
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(failed.failure().what, Step::Read);
    EXPECT_EQ(failed.failure().path, "/d/odd");
    EXPECT_EQ(failed.failure().errorNumber, EINVAL);
    EXPECT_TRUE(failed.failure().text.isEmpty());
    EXPECT_EQ(failed.failure().size, 0);
    EXPECT_THROW((void)failed.value(), std::bad_variant_access);
}

TEST(Outcome, GivesItsResultAwayOrAFallback)
{
    EXPECT_EQ(half(8).valueOr(-1), 4);
    EXPECT_EQ(half(7).valueOr(-1), -1);

    // A result that can only be moved comes out whole.
    Outcome<std::unique_ptr<int>> owned = std::make_unique<int>(5);
    ASSERT_TRUE(owned);
    EXPECT_EQ(**owned, 5);
    std::unique_ptr<int> taken = std::move(owned).value();
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, 5);
    Outcome<std::unique_ptr<int>> none = Failure{Step::Open, "/x", ENOENT};
    EXPECT_EQ(std::move(none).valueOr(nullptr), nullptr);

    // Members are reached through it.
    const Outcome<std::string> text = std::string("abc");
    EXPECT_EQ(text->size(), 3u);
}

TEST(Outcome, OfNothingSaysOnlyWhetherItFailed)
{
    const Outcome<void> ok;
    EXPECT_TRUE(ok);
    EXPECT_THROW((void)ok.failure(), std::bad_optional_access);

    Outcome<void> later = Failure{Step::Download, "/d/new.txt", 0, QStringLiteral("Network error")};
    ASSERT_FALSE(later);
    EXPECT_EQ(later.failure().what, Step::Download);
    EXPECT_EQ(later.failure().text, QStringLiteral("Network error"));
    later = Outcome<void>();
    EXPECT_TRUE(later);
}

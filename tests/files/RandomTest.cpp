// The program's generator, Round and the integer rule.
#include "files/Random.h"

#include <gtest/gtest.h>

using namespace files;

TEST(Random, FollowsTheLinearCongruentialSequence)
{
    Random random;
    random.seed(0);
    EXPECT_DOUBLE_EQ(random.draw(), 1.0 / 4294967296.0);
    EXPECT_EQ(random.currentSeed(), 1u);
    random.draw();
    EXPECT_EQ(random.currentSeed(), 134775814u);
    random.seed(0xFFFFFFFFu);
    double r = random.draw(); // wraps modulo 2^32
    EXPECT_EQ(random.currentSeed(), uint32_t(0xFFFFFFFFu * 134775813u + 1u));
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 1.0);
}

TEST(Round, HalvesGoToTheEvenNeighbour)
{
    struct {
        double x;
        long long r;
    } cases[] = {{0.5, 0},     {1.5, 2},     {2.5, 2}, {3.5, 4},   {-0.5, 0},  {-1.5, -2},
                 {0.49999, 0}, {0.50001, 1}, {2.6, 3}, {98.5, 98}, {99.0, 99}, {-2.5, -2}};
    for (auto c : cases)
        EXPECT_EQ(roundHalfEven(c.x), c.r) << c.x;
}

TEST(TextToInt, IntegerRule)
{
    struct {
        const char *text;
        int32_t value;
    } cases[] = {{"", 0},
                 {"0", 0},
                 {"12", 12},
                 {"12abc", 12},
                 {"-7", -7},
                 {"+7", 7},
                 {" 5", 0},
                 {"abc", 0},
                 {"-", 0},
                 {"+-3", 0},
                 {"007", 7},
                 {"1.5", 1},
                 {"2147483647", 2147483647},
                 {"-2147483648", INT32_MIN},
                 // beyond 32 bits: the nearest end of the range, never a wrapped value
                 {"2147483648", INT32_MAX},
                 {"4294967297", INT32_MAX},
                 {"-2147483649", INT32_MIN},
                 {"99999999999999999999999999999999", INT32_MAX},
                 {"-00000000000000000000000000000012", -12},
                 {"+18446744073709551617x", INT32_MAX}};
    for (auto c : cases)
        EXPECT_EQ(textToInt(c.text), c.value) << '"' << c.text << '"';
}

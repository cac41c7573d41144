// The advertising page chances: page numbers, the exit-time chance and the addresses built from them.
#include "help/Adverts.h"
#include "files/Random.h"
#include "help/AboutText.h"
#include "help/DeveloperSite.h"

#include <QRegularExpression>
#include <QStringList>
#include <array>
#include <gtest/gtest.h>

namespace {

constexpr uint64_t kTwo32 = 1ull << 32;

// The seed whose next draw is k / 2^32.
uint32_t seedBefore(uint32_t k)
{
    uint32_t inv = 134775813u; // Newton's iteration for the inverse modulo 2^32
    for (int i = 0; i < 5; ++i)
        inv *= 2u - 134775813u * inv;
    return (k - 1u) * inv;
}

} // namespace

TEST(Adverts, SeedHelperGivesTheWantedDraw)
{
    files::Random random;
    for (uint32_t k : {0u, 1u, 238609294u, 4294967295u}) {
        random.seed(seedBefore(k));
        EXPECT_EQ(random.draw(), double(k) / double(kTwo32));
    }
}

TEST(Adverts, ExitChanceIsRoundOfNineTimesRIsZeroExactlyUpToOneEighteenth)
{
    files::Random random;
    // Every draw is k / 2^32; the chance must hold exactly for 18 k <= 2^32.
    const uint32_t last = uint32_t(kTwo32 / 18); // 238609294
    ASSERT_EQ(last, 238609294u);
    auto check = [](uint32_t k) {
        const double r = double(k) / double(kTwo32);
        EXPECT_EQ(help::exitChance(r), 18ull * k <= kTwo32) << k;
    };
    for (uint32_t k = last - 2000; k <= last + 2000; ++k)
        check(k);
    random.seed(777);
    for (int i = 0; i < 200000; ++i)
        check(uint32_t(random.draw() * double(kTwo32)));
    EXPECT_TRUE(help::exitChance(0.0));
    EXPECT_TRUE(help::exitChance(1.0 / 18)); // 0.5 rounds to the even 0
    EXPECT_FALSE(help::exitChance(0.999));

    // Through the generator: the draw decides, and a second draw picks the page.
    random.seed(seedBefore(last));
    EXPECT_TRUE(help::drawExitPage(random).has_value());
    random.seed(seedBefore(last + 1));
    EXPECT_FALSE(help::drawExitPage(random).has_value());
}

TEST(Adverts, PageNumbersRunFromZeroTo99WithTheEndsHalfAsOften)
{
    files::Random random;
    // Over many draws from a fixed seed: every page comes, 0 and 99 about half as often.
    random.seed(20240601);
    std::array<int, 100> counts{};
    const int draws = 990000;
    for (int i = 0; i < draws; ++i) {
        const int n = help::drawPage(random);
        ASSERT_GE(n, 0);
        ASSERT_LE(n, 99);
        ++counts[size_t(n)];
    }
    // Expected: 5000 for 0 and 99, 10000 for the others.
    for (int n : {0, 99}) {
        EXPECT_GT(counts[size_t(n)], 4500) << n;
        EXPECT_LT(counts[size_t(n)], 5500) << n;
    }
    for (int n = 1; n < 99; ++n) {
        EXPECT_GT(counts[size_t(n)], 9400) << n;
        EXPECT_LT(counts[size_t(n)], 10600) << n;
    }
    // The boundaries of the rounding: halves go to the even neighbour.
    EXPECT_EQ(help::pageNumber(0.5 / 99), 0);
    EXPECT_EQ(help::pageNumber(1.5 / 99), 2);
    EXPECT_EQ(help::pageNumber(98.5 / 99), 98);
    EXPECT_EQ(help::pageNumber(0.9999999), 99);
}

TEST(Adverts, AboutOneCloseInEighteenOpensAPage)
{
    files::Random random;
    random.seed(424242);
    const int closes = 180000;
    int opened = 0;
    for (int i = 0; i < closes; ++i)
        opened += help::drawExitPage(random).has_value();
    EXPECT_GT(opened, 9500); // expected 10000
    EXPECT_LT(opened, 10500);
}

TEST(DeveloperSiteTest, AddressesAreBuiltOnTheOneSite)
{
    EXPECT_EQ(help::DeveloperSite().address(), QStringLiteral(ZAUCH_SITE_URL));
    EXPECT_EQ(help::DeveloperSite::email(), QStringLiteral(ZAUCH_EMAIL));
    const help::DeveloperSite site(QStringLiteral("http://127.0.0.1:8080"));
    EXPECT_EQ(site.dictionaryListAddress(), "http://127.0.0.1:8080/zauch/dict_list.html");
    EXPECT_EQ(site.programPageAddress(), "http://127.0.0.1:8080/zauch.html");
    EXPECT_EQ(site.advertAddress(0), "http://127.0.0.1:8080/adv/adv-0.html");
    EXPECT_EQ(site.advertAddress(99), "http://127.0.0.1:8080/adv/adv-99.html");
}

TEST(AboutTextTest, ElevenLinesWithTheEighthEmpty)
{
    const QString text = aboutText(help::DeveloperSite(QStringLiteral("http://site.test")));
    EXPECT_FALSE(text.endsWith(u'\n'));
    EXPECT_FALSE(text.contains(QRegularExpression("[^\r]\n")));
    const QStringList lines = text.split("\r\n");
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], "Программа: Заучник");
    EXPECT_EQ(lines[1], "Версия: 1.2.1");
    EXPECT_EQ(lines[4], "Интерфейс: русский");
    EXPECT_EQ(lines[6], "Реклама при закрытии: иногда");
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8], "Сайт разработчиков: http://site.test");
    EXPECT_EQ(lines[9], "Страница программы: http://site.test/zauch.html");
    EXPECT_EQ(lines[10], "Электронная почта: " + QStringLiteral(ZAUCH_EMAIL));
    for (int i : {2, 3, 5})
        EXPECT_FALSE(lines[i].isEmpty()) << i;
}

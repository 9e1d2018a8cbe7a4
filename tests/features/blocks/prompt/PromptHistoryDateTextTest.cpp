/*
 * Checks the wording of an entry's day: Today, Yesterday, or else the full date. Each case gives
 * the clock and the entry as local times; the test converts only the entry to UTC, so the text has
 * to come from turning it back into a local day.
 */
#include "features/blocks/prompt/history/PromptHistoryDateText.h"

#include <gtest/gtest.h>

using namespace ornivel;

namespace {

struct DayCase {
    const char* name;
    QDateTime now;
    QDateTime entry;
    const char* locale;
    QString expected;
};

QDateTime local(int y, int m, int d, int h, int min) { return QDateTime(QDate(y, m, d), QTime(h, min)); }

class PromptHistoryDateTextTest : public ::testing::TestWithParam<DayCase> {};

TEST_P(PromptHistoryDateTextTest, NamesCalendarDaysNotSpansOfHours)
{
    const DayCase& c = GetParam();
    const QDateTime now = c.now;
    // The clock is a lambda that returns the case's own time, so the result does not depend on
    // when the test runs.
    const PromptHistoryDateText dates([now] { return now; }, QLocale(QString::fromLatin1(c.locale)));
    // Stored times are UTC; the day is the local one.
    EXPECT_EQ(dates.text(c.entry.toUTC()), c.expected);
}

// Hours apart do not decide the word: 23:50 and 0:30 are 40 minutes apart, 0:10 and 23:00 the next
// day nearly 47 hours, and both give Yesterday.
INSTANTIATE_TEST_SUITE_P(
    Days, PromptHistoryDateTextTest,
    ::testing::Values(
        DayCase{"JustNow", local(2024, 3, 7, 10, 0), local(2024, 3, 7, 10, 0), "en_US", "Today"},
        DayCase{"EarlyToday", local(2024, 3, 7, 10, 0), local(2024, 3, 7, 0, 1), "en_US", "Today"},
        DayCase{"LateYesterdayUnderADay", local(2024, 3, 7, 0, 30), local(2024, 3, 6, 23, 50), "en_US", "Yesterday"},
        DayCase{"EarlyYesterdayOverADay", local(2024, 3, 7, 23, 0), local(2024, 3, 6, 0, 10), "en_US", "Yesterday"},
        DayCase{"TwoDaysAgo", local(2024, 3, 7, 10, 0), local(2024, 3, 5, 23, 59), "en_US", "March 5, 2024"},
        DayCase{"AcrossTheYear", local(2024, 1, 1, 0, 30), local(2023, 12, 31, 23, 0), "en_US", "Yesterday"},
        DayCase{"LastYear", local(2024, 1, 2, 9, 0), local(2023, 12, 31, 9, 0), "en_US", "December 31, 2023"},
        DayCase{"LaterThanNow", local(2024, 3, 7, 10, 0), local(2024, 3, 9, 10, 0), "en_US", "March 9, 2024"},
        DayCase{"OtherLocaleMonthNames", local(2024, 3, 7, 10, 0), local(2024, 3, 5, 12, 0), "de_DE", QString::fromUtf8("März 5, 2024")}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

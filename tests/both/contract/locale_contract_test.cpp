// The regional settings: dates and times in the user's formats, the decimal
// separator, the local clock and the code page's lead bytes. The long date
// and the decimal separator are an English (United States) user's; the
// short forms differ (the sandbox writes 2024-05-01 and 13:05).
#include <gtest/gtest.h>

#include <ctime>

#include "base/day_numbers.h"
#include "tests/support/fresh_host.h"

namespace {

class LocaleContract : public ::testing::Test {
protected:
    std::unique_ptr<test_support::FreshHost> fresh = test_support::FreshHost::Create();
    platform::Locale& locale = fresh->host().Locale;
    // Whole numbers count days and the fraction is the time of day, so adding 1 gives the same
    // time on the next day.
    const int32_t mayDay = *base::DayNumberOf(2024, 5, 1);
};

TEST_F(LocaleContract, TheLongDateNamesTheDayTheMonthAndTheYear) {
    auto first = locale.LongDate(mayDay);
    auto second = locale.LongDate(mayDay + 1);
    ASSERT_TRUE(first) << ::testing::PrintToString(first);
    ASSERT_TRUE(second) << ::testing::PrintToString(second);
    EXPECT_EQ(*first, "Wednesday, May 1, 2024");
    EXPECT_EQ(*second, "Thursday, May 2, 2024");
    EXPECT_EQ(*locale.LongDate(*base::DayNumberOf(1999, 12, 31)), "Friday, December 31, 1999");
}

TEST_F(LocaleContract, ShortDatesAndTimesTellMomentsApart) {
    // 785 of the day's 1440 minutes, a fraction of about 0.545.
    const double afternoon = mayDay + (13 * 60 + 5) / 1440.0;  // 13:05
    auto date = locale.ShortDate(afternoon);
    auto time = locale.ShortTime(afternoon);
    ASSERT_TRUE(date) << ::testing::PrintToString(date);
    ASSERT_TRUE(time) << ::testing::PrintToString(time);
    // The short forms vary with the host, so the check is loose: "24" occurs in the year whether
    // it is written with two digits or four.
    EXPECT_NE(date->find("24"), std::string::npos) << *date;
    EXPECT_NE(*date, *locale.ShortDate(afternoon + 1));
    EXPECT_EQ(*date, *locale.ShortDate(mayDay)) << "the date does not depend on the time of day";
    // The minutes, found in 13:05 as well as in 1:05 PM.
    EXPECT_NE(time->find("05"), std::string::npos) << *time;
    EXPECT_NE(*time, *locale.ShortTime(afternoon + 1 / 1440.0));
    EXPECT_EQ(*time, *locale.ShortTime(afternoon + 1)) << "the time does not depend on the day";
}

TEST_F(LocaleContract, TheDecimalSeparatorIsAPoint) {
    auto separator = locale.DecimalSeparator();
    ASSERT_TRUE(separator) << ::testing::PrintToString(separator);
    EXPECT_EQ(*separator, ".");
}

TEST_F(LocaleContract, TheLocalClockIsWithinADayOfTheUniversalOne) {
    // Seconds since the Unix epoch become days and are added to that epoch's day number, which
    // puts both clocks on one scale.
    double universal =
        static_cast<double>(base::UnixEpochDayNumber) + static_cast<double>(std::time(nullptr)) / 86400.0;
    double local = locale.LocalNow();
    // Time zones run from 12 hours behind universal time to 14 ahead of it, so 15 hours leaves a
    // margin for the moment between the two readings.
    EXPECT_LT(local - universal, 15 / 24.0) << local;
    EXPECT_GT(local - universal, -15 / 24.0) << local;
}

TEST_F(LocaleContract, ASingleByteCodePageHasNoLeadBytes) {
    EXPECT_FALSE(locale.DoubleByteCodePage());
    // The counter is an int, since an unsigned char would wrap from 255 to 0 and never end the
    // loop.
    for (int byte = 0; byte < 256; ++byte) EXPECT_FALSE(locale.IsLeadByte(static_cast<unsigned char>(byte))) << byte;
}

}  // namespace

// The regional settings as the wizard and the text printer take them from
// the host: the user's forms where the system gives them, the stand-ins
// where it fails or gives none.
#include <gtest/gtest.h>

#include "base/day_numbers.h"
#include "platform/faults/faulty_host.h"
#include "startup/user_formats.h"
#include "tests/support/scratch_sandbox.h"

namespace startup_test {
namespace {

using platform::faults::CallKind;

// Puts a fault-injecting host between the code under test and a sandbox's regional settings, so
// that a test can change a setting or make a query fail and see which form is used. The members
// depend on their order: the settings and the faulty host refer to the sandbox, and the locale
// refers to the faulty host. Dates are day numbers, with the time of day as the fraction.
class UserFormats : public ::testing::Test {
protected:
    test_support::ScratchSandbox sandbox;
    platform::sandbox::SandboxLocaleSettings& settings = sandbox->Locale().Settings();
    platform::faults::FaultyHost faulty{sandbox->host()};
    platform::Locale& locale = faulty.host().Locale;
    const int32_t mayDay = *base::DayNumberOf(2024, 5, 1);
};

TEST_F(UserFormats, EachFormattingCallCountsAndMayFailButTheClockAndTheCodePageDoNot) {
    EXPECT_TRUE(locale.LongDate(mayDay));
    EXPECT_TRUE(locale.ShortDate(mayDay));
    EXPECT_TRUE(locale.ShortTime(mayDay));
    EXPECT_TRUE(locale.DecimalSeparator());
    locale.LocalNow();
    locale.DoubleByteCodePage();
    locale.IsLeadByte(0x81);
    // The first four calls are counted, the clock and the two code page calls are not. A test that
    // fails the nth query relies on this count.
    EXPECT_EQ(faulty.Plan().CallsCounted(), 4u);
    EXPECT_EQ(faulty.Plan().CallsOf(CallKind::LocaleQuery), 4u);

    faulty.Plan().FailPath("long date", platform::code::InvalidParameter);
    auto failed = locale.LongDate(mayDay);
    ASSERT_FALSE(failed);
    EXPECT_EQ(::testing::PrintToString(failed),
              "ask the regional settings for long date failed: 87 The parameter is incorrect.");
}

TEST_F(UserFormats, TheReleaseDateFallsBackToUsEnglishWhenTheSystemCannotWriteIt) {
    wizard::LongDateFormatter longDate = startup::UserLongDate(locale);
    EXPECT_EQ(longDate(mayDay), "Wednesday, May 1, 2024");
    faulty.Plan().FailNth(CallKind::LocaleQuery, 2);
    EXPECT_EQ(longDate(mayDay + 1), "Thursday, May 2, 2024");
    EXPECT_TRUE(faulty.Plan().Hit());
}

TEST_F(UserFormats, TheDecimalSeparatorIsTheUsersFirstCharacterOrAPoint) {
    const struct {
        const char* Set;
        char Used;
    } cases[] = {{",", ','}, {".", '.'}, {"", '.'}, {"::", ':'}, {"' ", '\''}};
    for (const auto& c : cases) {
        settings.DecimalSeparator = c.Set;
        EXPECT_EQ(startup::UserDecimalSeparator(locale), c.Used) << c.Set;
    }
    settings.DecimalSeparator = ",";
    faulty.Plan().FailPath("decimal separator");
    EXPECT_EQ(startup::UserDecimalSeparator(locale), '.');
}

TEST_F(UserFormats, PrintedPagesTakeTheLocalClockAndThePlainFormsWhereTheSystemFails) {
    // 9 * 60 + 5 is 545 minutes, and 545 / 1440 of a day is about 0.378.
    settings.Now = mayDay + (9 * 60 + 5) / 1440.0;  // 09:05
    printing::PrintEnvironment dates = startup::UserPrintDates(locale);
    EXPECT_EQ(dates.Now(), *settings.Now);
    EXPECT_EQ(dates.ShortDate(dates.Now()), "2024-05-01");
    EXPECT_EQ(dates.ShortTime(dates.Now()), "09:05");
    faulty.Plan().FailPath("short date");
    faulty.Plan().FailPath("short time");
    EXPECT_EQ(dates.ShortDate(dates.Now()), "2024-05-01");
    EXPECT_EQ(dates.ShortTime(dates.Now()), "09:05");
    EXPECT_EQ(faulty.Plan().Failures().size(), 2u);
}

TEST_F(UserFormats, ADoubleByteCodePageKeepsItsLeadBytesForTheAcceleratorRules) {
    wizard::CodePageRules single = startup::SystemCodePage(locale);
    EXPECT_FALSE(single.FarEast);
    EXPECT_FALSE(single.IsLeadByte);

    // The rules are taken when SystemCodePage is called, so the lead bytes must be set before the
    // second call; the earlier result stays single-byte.
    settings.LeadBytes = {0x81, 0x82};
    wizard::CodePageRules farEast = startup::SystemCodePage(locale);
    ASSERT_TRUE(farEast.FarEast);
    ASSERT_TRUE(farEast.IsLeadByte);
    EXPECT_TRUE(farEast.IsLeadByte(0x81));
    EXPECT_FALSE(farEast.IsLeadByte('&'));
    // The first & follows a lead byte, so it is the second half of a character and stays. The
    // "(&S)" at the end is a real accelerator and goes whole.
    EXPECT_EQ(wizard::StripAccelerators("\x81&Setup(&S)", farEast), "\x81&Setup");
}

}  // namespace
}  // namespace startup_test

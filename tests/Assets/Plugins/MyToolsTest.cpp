/*
 * Exercises the static MyTools helpers: 64-bit values kept as decimal text in the settings store,
 * and times formatted in the local zone. Every test gets a fresh store from the fixture, so values
 * written in one test cannot reach the next.
 */
#include "Assets/Plugins/MyTools.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>

#include "platform/store/SettingsStore.h"
#include "support/LogCapture.h"

namespace {

class MyToolsTest : public ::testing::Test {
protected:
    // The MyTools calls name no store, so they find this one through the pointer set here. The
    // destructor clears it before the member is destroyed.
    MyToolsTest() { SettingsStore::Use(&store); }
    ~MyToolsTest() override { SettingsStore::Use(nullptr); }
    SettingsStore store{""};
};

TEST_F(MyToolsTest, LongRoundTripsThroughDecimalText) {
    for (int64_t value :
         {int64_t{0}, int64_t{10000}, int64_t{-42}, int64_t{5000000000},
          std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()}) {
        MyTools::SetLong("Glimmerdrop_Credit", value);
        EXPECT_EQ(store.GetString("Glimmerdrop_Credit"), std::to_string(value));
        EXPECT_EQ(MyTools::GetLong("Glimmerdrop_Credit"), value);
    }
}

TEST_F(MyToolsTest, TextThatIsNotADecimalLongReadsAsZeroWithAnError) {
    // The two long numbers lie one past the int64_t limits, and the last entry uses full-width
    // digits.
    for (const char* text : {"", "abc", "12abc", " 12", "12 ", "+12", "1.5", "0x10",
                             "9223372036854775808", "-9223372036854775809", "１２"}) {
        SCOPED_TRACE(text);
        store.SetString("Glimmerdrop_Credit", text);
        LogCapture log;
        EXPECT_EQ(MyTools::GetLong("Glimmerdrop_Credit"), 0);
        EXPECT_NE(log.Text(Log::Level::Error).find("Glimmerdrop_Credit"), std::string::npos);
    }
    store.SetInt("Ads_cnt", 7);  // an integer value is not decimal text either
    LogCapture log;
    EXPECT_EQ(MyTools::GetLong("Ads_cnt"), 0);
    EXPECT_EQ(MyTools::GetLong("absent"), 0);
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(MyToolsTest, ChangeTimeDataFormatsLocalTime) {
    const char* oldTz = std::getenv("TZ");
    // A copy is needed because setenv may invalidate the pointer that getenv returned.
    const std::string saved = oldTz ? oldTz : "";
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(MyTools::ChangeTimeData(0, "yyyy/MM/dd HH:mm:ss"), "1970/01/01 00:00:00");
    // 1767225599 is one second before 2026 begins in UTC, so hour 23 reads as 11 PM.
    EXPECT_EQ(MyTools::ChangeTimeData(1767225599, "yyyy-M-d h:m:s tt"), "2025-12-31 11:59:59 PM");
    EXPECT_EQ(MyTools::ChangeTimeData(1767225599, "'at' HH\\h yy"), "at 23h 25");
    setenv("TZ", "Asia/Taipei", 1);  // UTC+8, no daylight saving
    tzset();
    EXPECT_EQ(MyTools::ChangeTimeData(0, "yyyy/MM/dd HH:mm"), "1970/01/01 08:00");
    if (oldTz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

}  // namespace

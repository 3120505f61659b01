/*
 * Checks how option texts become numbers and whether a path can be written. ReadNumber and
 * CheckWritableFile return an empty text on success and otherwise the reason, so the tables
 * compare the exact message for each input and look at the number just where it was taken.
 */
#include "platform/app/OptionValues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/TempDir.h"

namespace {

TEST(OptionValuesTest, WholeNumbersAreDecimalAndInsideTheirBounds) {
    struct Case {
        const char* text;
        // With no bounds given, the full range of uint64_t holds: one past UINT64_MAX is refused
        // and not wrapped to 0. That message names both ends, while the one for -1 names the lower
        // end only.
        Bounds<uint64_t> bounds;
        const char* why;  // "": taken
        uint64_t taken;
    } cases[] = {
        {"0", {}, "", 0},
        {"010", {}, "", 10},
        {"18446744073709551615", {}, "", UINT64_MAX},
        {"18446744073709551616",
         {},
         "'18446744073709551616' is out of range: 0 to 18446744073709551615",
         0},
        {"-1", {}, "'-1' is out of range: at least 0", 0},
        {"-0", {}, "", 0},
        {"--1", {}, "'--1' is not a whole number", 0},
        {"+1", {}, "'+1' is not a whole number", 0},
        {"0x10", {}, "'0x10' is not a whole number", 0},
        {"1e3", {}, "'1e3' is not a whole number", 0},
        {" 1", {}, "' 1' is not a whole number", 0},
        {"1 ", {}, "'1 ' is not a whole number", 0},
        {"", {}, "'' is not a whole number", 0},
        {"-", {}, "'-' is not a whole number", 0},
        {"0", {.low = 1}, "'0' is out of range: at least 1", 0},
        {"1", {.low = 1, .high = 1024}, "", 1},
        {"1024", {.low = 1, .high = 1024}, "", 1024},
        {"1025", {.low = 1, .high = 1024}, "'1025' is out of range: 1 to 1024", 0},
        {"1024",
         {.low = 1, .high = 1024, .highIncluded = false},
         "'1024' is out of range: 1 to under 1024",
         0},
    };
    // -1 is a well-formed number out of range, whereas +1 and 0x10 are no whole number at all; 010
    // is decimal 10, not octal 8.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        uint64_t number = 0;
        EXPECT_EQ(ReadNumber(c.text, number, c.bounds), c.why);
        if (*c.why == '\0') {
            EXPECT_EQ(number, c.taken);
        }
    }
}

TEST(OptionValuesTest, FloatingNumbersAreFiniteAndInsideTheirBounds) {
    struct Case {
        const char* text;
        const char* why;  // "": taken
        double taken;
    } cases[] = {
        {"0", "", 0},
        {"2.5", "", 2.5},
        {"999999999.5", "", 999999999.5},
        {"1e9", "'1e9' is out of range: 0 to under 1e+09", 0},
        {"-0.5", "'-0.5' is out of range: 0 to under 1e+09", 0},
        {"1e999", "'1e999' is out of range: 0 to under 1e+09", 0},
        {"inf", "'inf' is not a number", 0},
        {"nan", "'nan' is not a number", 0},
        {"2.5s", "'2.5s' is not a number", 0},
    };
    // 1e999 exceeds what a double can hold and is reported as out of range, not as malformed; inf
    // and nan are refused as text. 1e9 itself fails because the upper bound is excluded.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts outside the bounds, so a 0 found afterwards was really written.
        double number = -1;
        EXPECT_EQ(ReadNumber(c.text, number, {.low = 0, .high = 1e9, .highIncluded = false}),
                  c.why);
        if (*c.why == '\0') {
            EXPECT_EQ(number, c.taken);
        }
    }
}

TEST(OptionValuesTest, AFileToWriteIsTriedWithoutChangingItOrLeavingOneBehind) {
    TempDir dir;
    dir.Write("kept.png", "old picture");
    EXPECT_EQ(CheckWritableFile(dir.File("kept.png")), "");
    // Read back afterwards, because opening a file for plain writing would already empty it.
    std::ifstream kept(dir.File("kept.png"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "old picture");

    EXPECT_EQ(CheckWritableFile(dir.File("new.png")), "");
    // A trial that creates the file has to remove it again.
    EXPECT_FALSE(std::filesystem::exists(dir.File("new.png")));
}

}  // namespace

/*
 * Checks how ReadPrintedNumber turns a printed text into one number and a cell format, and which
 * texts it refuses. A case gives the text, the picture it was printed with, the expected value and
 * format and, where they differ from the defaults, the settings for point, separator and currency.
 */
#include "shared/classes/norvex/excel/printed_number.h"

#include "tests/support/tools.h"

namespace norvex::test {
namespace {

const Settings kGerman{.point = ",", .separator = ".", .currency = " €", .currencyLeft = false};
// Only the point is changed here, so a comma can be point or separator and the picture decides:
// "1,234" is 1234 with "9,999" but 1.234 with no picture.
const Settings kCommaOnly{.point = ","};
const Settings kFrancs{.separator = "'", .currency = "Fr."};

TEST(PrintedNumber, KeepsItsValueAndShowsItsDecimalsCurrencyAndUnit) {
  const struct {
    std::string text;
    std::string picture;
    double value;
    std::string format;
    Settings settings;
  } cases[] = {
      {"42", "", 42, ""},
      {"123456789012", "", 123456789012, "0"},
      {"1 234.50", "9 999.99", 1234.5, "0.00"},
      {"-1,234,567.891", "99,999,999.999", -1234567.891, "0.000"},
      {"-.50", "9.99", -0.5, "0.00"},
      {"12.50-", "999.99-", -12.5, "0.00"},
      {"($1,234.50)", "@($ 9,999.99", -1234.5, "$#,##0.00"},
      {"12.50 DB", "@X 999.99", -12.5, "0.00"},
      {"12.50 CR", "@C 999.99", 12.5, "0.00"},
      {"$  -42", "$99999", -42, "$#,##0"},
      {"***12.50", "*****.99", 12.5, "0.00"},
      {"12.5%", "999.9%", 12.5, R"(0.0"%")"},
      {"No.7", "No.9", 7, R"("No."0)"},
      {"A-123", "A-999", 123, R"("A-"0)"},
      {"1.25E-3", "@^", 0.00125, "0.00E+00"},
      {"-1.234,50 €", "@$ 9,999.99", -1234.5, R"(#,##0.00" €")", kGerman},
      {"1.234", "9,999", 1234, "", kGerman},
      {"1,234,50", "9,999.99", 1234.5, "0.00", kCommaOnly},
      {"1,234", "9,999", 1234, "", kCommaOnly},
      {"1,234", "", 1.234, "0.000", kCommaOnly},
      {"-Fr.1'200", "@$ 9,999", -1200, R"("Fr."#,##0)", kFrancs},
      {"Fr..50", "$.99", 0.5, R"("Fr."#,##0.00)", kFrancs},
  };
  for (const auto& [text, picture, value, format, settings] : cases) {
    // A refused text becomes the format "no number", which no case expects, so it fails the
    // comparison instead of ending the loop.
    const auto number = ReadPrintedNumber(text, picture, settings).value_or(PrintedNumber{0, "no number"});
    EXPECT_EQ(number.value, value) << text;
    EXPECT_EQ(number.numberFormat, format) << text;
  }
}

TEST(PrintedNumber, WhatACellCannotHoldAsOneNumberIsNone) {
  // "1E+999" exceeds the range of a double, and a double cannot hold all 19 digits of the last
  // text.
  for (const char* text :
       {"****", "$**,***.**", "12-34-56", "1.2.3", "0x000000FF", "1E+999", "1E+2x3", "1234567890123456789"}) {
    EXPECT_FALSE(ReadPrintedNumber(text, "", {})) << text;
  }
}

}  // namespace
}  // namespace norvex::test

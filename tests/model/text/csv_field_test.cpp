/*
 * Runs quote_csv_field over a table of raw texts and the exact field expected for each: plain text
 * comes back as it is, while a semicolon, quote or line break puts it in quotes, with inner quotes
 * doubled.
 */
#include "model/text/csv_field.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace vel {
namespace {

TEST(QuoteCsvField, QuotesSeparatorsLineBreaksAndFormulas) {
  // A formula sign also counts after leading tabs or carriage returns, but not after a space.
  const std::pair<std::string, std::string> cases[] = {
      {"Klantportaal", "Klantportaal"},
      {"", ""},
      {"a;b", "\"a;b\""},
      {"zeg \"ja\"", "\"zeg \"\"ja\"\"\""},
      {"regel\nregel", "\"regel\nregel\""},
      {"regel\rregel", "\"regel\rregel\""},
      {"=1+2", "\"'=1+2\""},
      {"+31 20", "\"'+31 20\""},
      {"-5", "\"'-5\""},
      {"@SUM(A1)", "\"'@SUM(A1)\""},
      {"=\"x\";y", "\"'=\"\"x\"\";y\""},
      {"\t=1+2", "\"'\t=1+2\""},
      {"\r\t\r@A1", "\"'\r\t\r@A1\""},
      {"\t-5", "\"'\t-5\""},
      {"\ttekst", "\ttekst"},
      {" =1+2", " =1+2"},
      {"a=b-c", "a=b-c"},
      {"€ -0,50", "€ -0,50"},
  };
  for (const auto& [text, quoted] : cases) EXPECT_EQ(quote_csv_field(text), quoted) << text;
}

}  // namespace
}  // namespace vel

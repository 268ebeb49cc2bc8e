/*
 * Writes the text to a file, lets a Python process parse it and print the rows as JSON, and turns
 * that JSON back into rows.
 */
#include "support/python_csv.hpp"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>

#include "support/xml_schema.hpp"

namespace vel::test {

CsvRows read_with_python_csv(const std::string& python, const std::string& text, const TempDir& dir) {
  const auto file = dir.path() / "rapport.csv";
  // The temporary stream closes at the end of this statement, so the file is complete before
  // Python opens it; binary mode keeps line ends as given.
  std::ofstream(file, std::ios::binary) << text;
  const auto run = run_program_capturing({python, "-c",
                                          "import csv, json, sys\n"
                                          "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                          "    print(json.dumps(list(csv.reader(f, delimiter=';'))))\n",
                                          file.string()});
  EXPECT_EQ(run.status, 0) << run.output;
  rapidjson::Document json;
  json.Parse(run.output.c_str());
  CsvRows rows;
  // Output that is not a JSON array, such as an error message, gives no rows.
  if (!json.IsArray()) return rows;
  for (const auto& row : json.GetArray()) {
    rows.emplace_back();
    for (const auto& cell : row.GetArray())
      rows.back().emplace_back(cell.GetString(), cell.GetStringLength());
  }
  return rows;
}

}  // namespace vel::test

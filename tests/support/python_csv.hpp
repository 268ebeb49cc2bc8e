#pragma once

#include <string>
#include <vector>

#include "support/temp_dir.hpp"

namespace vel::test {

using CsvRows = std::vector<std::vector<std::string>>;

// The rows of a semicolon-separated text as Python's csv module reads them, through a file in the folder.
CsvRows read_with_python_csv(const std::string& python, const std::string& text, const TempDir& dir);

}  // namespace vel::test

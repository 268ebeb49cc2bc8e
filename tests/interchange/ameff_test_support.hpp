#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "interchange/ameff_reader.hpp"

namespace vel::test {

inline std::string read_fixture(const std::string& name) {
  std::ifstream in(std::string(VELMORAND_TEST_FIXTURES) + "/exchange/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// An exchange model around the given sections.
inline std::string exchange_model(const std::string& sections) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<model xmlns=\"http://www.opengroup.org/xsd/archimate/3.0/\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" identifier=\"m\">\n"
         "<name>Test</name>\n" +
         sections + "\n</model>\n";
}

inline AmeffImport import_ok(const std::string& text) {
  auto r = read_ameff(text);
  if (!r.ok()) ADD_FAILURE() << r.error();
  return r.ok() ? std::move(*r) : AmeffImport{};
}

}  // namespace vel::test

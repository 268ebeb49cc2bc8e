#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>

#include "interchange/ameff_reader.hpp"
#include "model/text/id_text.hpp"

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

// The text with every id text replaced by its number of first appearance, to compare exports of documents
// that differ only in their ids.
inline std::string with_numbered_ids(const std::string& text) {
  std::unordered_map<std::string, std::size_t> seen;
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    std::string_view rest = std::string_view(text).substr(i);
    if (rest.size() >= 36 && rest[8] == '-' && parse_id_text(rest.substr(0, 36)).ok()) {
      auto [at, added] = seen.emplace(std::string(rest.substr(0, 36)), seen.size());
      out += "#" + std::to_string(at->second);
      i += 36;
    } else {
      out += text[i++];
    }
  }
  return out;
}

}  // namespace vel::test

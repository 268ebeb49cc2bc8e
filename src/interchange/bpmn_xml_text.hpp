#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "interchange/bpmn_export_context.hpp"

namespace vel {

// The text form shared by the process and diagram parts of a BPMN export: two spaces per level, attributes
// in the order written, one line feed after each line.
class BpmnXmlText {
 public:
  std::string& out() { return out_; }
  // Starts a line at the level with "<" and the tag.
  void open(int level, std::string_view tag);
  void attribute(std::string_view name, std::string_view value);
  // An attribute whose value comes from the model: escaped, and left out when empty.
  void name_attribute(std::string_view value);
  void end_line(std::string_view ending);  // ">", "/>" or a whole closing run
  void close(int level, std::string_view tag);
  // <tag>text</tag> on a line of its own.
  void element_with_text(int level, std::string_view tag, std::string_view text);

 private:
  std::string out_;
};

void write_bpmn_diagram(const BpmnExportContext& ctx, BpmnXmlText& xml,
                        const std::unordered_set<std::string>& written_flows);

}  // namespace vel

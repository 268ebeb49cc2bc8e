#pragma once

#include <cstddef>
#include <string>

#include "model/records.hpp"
#include "model/result.hpp"

namespace vel {

// The BPMN 2.0 XML text of a BPMN view, with its diagram, and how many flows were written as associations
// because the BPMN rules do not allow them where they stand.
struct BpmnXml {
  std::string text;
  std::size_t flows_as_association = 0;
};

// Refuses a view index beyond the views ("deze view bestaat niet") and a view of another notation ("alleen
// een BPMN-view kan naar .bpmn"); nothing else fails: what a lookup does not find is left out.
Result<BpmnXml> write_bpmn_xml(const Document& document, std::size_t view_index);

}  // namespace vel

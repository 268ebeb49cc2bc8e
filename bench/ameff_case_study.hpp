/*
 * Builds the text of an exchange file by plain string appending, with no XML library and no
 * randomness, so that one scale gives the same bytes on every call. All pieces go into one string,
 * partly through small lambdas that capture it, so the order of the statements is the order of the
 * file: elements, relationships, folders, property definitions, views. The sections refer to each
 * other through identifiers, mainly computed from loop indices. The views recompute the numbering
 * of elements and relationships, so a change to one formula must be carried into the others.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vel {

// An exchange file shaped like a case study written by another modelling tool: 400 elements with names,
// documentation and properties, 700 relationships, folders, and 70 views of 10 to 30 nodes each, some nested,
// every node and connection with its style, connections with bend points. Many small records and texts. A
// scale above 1 repeats that much model in one file.
inline std::string case_study_exchange_text(int scale = 1) {
  // The arithmetic below leans on these counts: elements must stay a multiple of 10 for the cycle
  // of types to close at the wrap, and of 4 for equal folders; relationships must exceed elements,
  // or no association is written.
  const int elements = 400 * scale, relationships = 700 * scale, views = 70 * scale;
  constexpr std::array<std::string_view, 10> types = {
      "BusinessActor",        "BusinessRole",       "BusinessProcess", "BusinessObject",
      "ApplicationComponent", "ApplicationService", "DataObject",      "Node",
      "SystemSoftware",       "Capability"};
  std::string out;
  // Room for 4 MiB per unit of scale, to spare the many small appends repeated moves to a larger
  // buffer. The cast comes before the shift because an int would overflow from scale 512 on.
  out.reserve(static_cast<std::size_t>(scale) << 22);
  auto element_id = [](int i) { return "id-e" + std::to_string(i); };
  auto relationship_id = [](int i) { return "id-r" + std::to_string(i); };
  // Appends to the shared text instead of returning a string. The remainders keep the colours
  // within a byte whatever the seed: red stays in 160 to 249 and green in 200 to 249.
  auto style = [&](std::string_view indent, int seed) {
    std::string r = std::to_string(160 + seed % 90), g = std::to_string(200 + seed % 50);
    out += indent;
    out += "<style>\n";
    out += indent;
    out += "  <fillColor r=\"" + r + "\" g=\"" + g + "\" b=\"181\" a=\"100\"/>\n";
    out += indent;
    out += "  <lineColor r=\"92\" g=\"92\" b=\"92\" a=\"100\"/>\n";
    out += indent;
    out += "  <font name=\"Segoe UI\" size=\"9\">\n";
    out += indent;
    out += "    <color r=\"0\" g=\"0\" b=\"0\"/>\n";
    out += indent;
    out += "  </font>\n";
    out += indent;
    out += "</style>\n";
  };
  // The value goes in unescaped, so a caller must pass text without markup characters. The
  // definition must be one of the identifiers declared under propertyDefinitions further down.
  auto property = [&](std::string_view indent, std::string_view definition, const std::string& value) {
    out += indent;
    out += "<property propertyDefinitionRef=\"";
    out += definition;
    out += "\">\n";
    out += indent;
    out += "  <value xml:lang=\"en\">" + value + "</value>\n";
    out += indent;
    out += "</property>\n";
  };

  // The carriage return is written as a character reference because an XML parser normalises a
  // literal one before a line feed away; the reference survives as part of the text.
  out +=
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<model xmlns=\"http://www.opengroup.org/xsd/archimate/3.0/\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xsi:schemaLocation=\"http://www.opengroup.org/xsd/archimate/3.0/ "
      "http://www.opengroup.org/xsd/archimate/3.1/archimate3_Diagram.xsd\" identifier=\"id-model\">\n"
      "  <name xml:lang=\"en\">Case study</name>\n"
      "  <documentation xml:lang=\"en\">A steel company &amp; its suppliers.&#13;\nFour "
      "layers.</documentation>\n";

  out += "  <elements>\n";
  for (int i = 0; i < elements; ++i) {
    out += "    <element identifier=\"" + element_id(i) + "\" xsi:type=\"";
    out += types[i % types.size()];
    out += "\">\n      <name xml:lang=\"en\">Element " + std::to_string(i) + " of the case</name>\n";
    out += "      <documentation xml:lang=\"en\">What element " + std::to_string(i) +
           " does for the company, who uses it &amp; why.&#13;\nA second line of its "
           "description.</documentation>\n";
    // Two elements in three have properties, and the first of them is unconditional, so the list
    // is never empty. Element 10 gets all three: Team 3, a cost of 1250 and the status Approved.
    if (i % 3 != 0) {
      out += "      <properties>\n";
      property("        ", "propid-owner", "Team " + std::to_string(i % 7));
      if (i % 2 == 0) property("        ", "propid-cost", std::to_string(i * 125));
      if (i % 5 == 0) property("        ", "propid-status", "Approved");
      out += "      </properties>\n";
    }
    out += "    </element>\n";
  }
  out += "  </elements>\n";

  // A composition from every element to the element ten further on, of the same type (the nesting in the
  // views), then associations between neighbours.
  out += "  <relationships>\n";
  for (int i = 0; i < relationships; ++i) {
    // At scale 1, relationships 0 to 399 are compositions and 400 to 699 are associations from
    // elements 0 to 299. Composition 395 wraps to element 5, which still has the same type.
    bool composition = i < elements;
    int source = composition ? i : i - elements;
    int target = (source + (composition ? 10 : 1)) % elements;
    out += "    <relationship identifier=\"" + relationship_id(i) + "\" source=\"" + element_id(source) +
           "\" target=\"" + element_id(target) + "\" xsi:type=\"" +
           (composition ? "Composition\">\n" : "Association\" isDirected=\"true\">\n");
    // The two remainders overlap only in part, so all mixtures occur: relationship 1 has a name
    // and a property, 5 only a name, 7 only a property and 2 neither.
    if (i % 4 == 1) out += "      <name xml:lang=\"en\">uses</name>\n";
    if (i % 6 == 1) {
      out += "      <properties>\n";
      property("        ", "propid-status", "Planned");
      out += "      </properties>\n";
    }
    out += "    </relationship>\n";
  }
  out += "  </relationships>\n";

  out += "  <organizations>\n";
  for (int folder = 0; folder < 4; ++folder) {
    out += "    <item>\n      <label xml:lang=\"en\">Layer " + std::to_string(folder) + "</label>\n";
    // Stepping by four from the folder's own number puts each element in exactly one folder, 100
    // in each at scale 1.
    for (int i = folder; i < elements; i += 4)
      out += "      <item identifierRef=\"" + element_id(i) + "\"/>\n";
    out += "    </item>\n";
  }
  out += "    <item>\n      <label xml:lang=\"en\">Views</label>\n";
  for (int v = 0; v < views; ++v) out += "      <item identifierRef=\"id-v" + std::to_string(v) + "\"/>\n";
  out += "    </item>\n  </organizations>\n";

  // The properties above refer forward to these definitions, so a reader meets each reference
  // before the name and type it stands for.
  out +=
      "  <propertyDefinitions>\n"
      "    <propertyDefinition identifier=\"propid-owner\" type=\"string\">\n"
      "      <name xml:lang=\"en\">Eigenaar</name>\n    </propertyDefinition>\n"
      "    <propertyDefinition identifier=\"propid-cost\" type=\"number\">\n"
      "      <name xml:lang=\"en\">Kosten</name>\n    </propertyDefinition>\n"
      "    <propertyDefinition identifier=\"propid-status\" type=\"string\">\n"
      "      <name xml:lang=\"en\">Status</name>\n    </propertyDefinition>\n"
      "  </propertyDefinitions>\n";

  out += "  <views>\n    <diagrams>\n";
  for (int v = 0; v < views; ++v) {
    out += "      <view identifier=\"id-v" + std::to_string(v) + "\" xsi:type=\"Diagram\">\n";
    out += "        <name xml:lang=\"en\">View " + std::to_string(v) + "</name>\n";
    if (v % 2 == 0)
      out += "        <documentation xml:lang=\"en\">What view " + std::to_string(v) +
             " shows.</documentation>\n";
    // Nodes in pairs: an element's node holding the node of the element it is composed of.
    int pairs = 5 + v % 11;
    // Views start 37 elements apart and wrap around: view 11 starts at 407 % 400 = 7.
    int first = (v * 37) % elements;
    for (int p = 0; p < pairs; ++p) {
      int outer = (first + p) % elements, inner = (outer + 10) % elements;
      // Five pairs to a row. The steps of 220 and 160 leave 20 between outer nodes of 200 by 140;
      // pair 7 lands at 460, 180.
      int x = 20 + (p % 5) * 220, y = 20 + (p / 5) * 160;
      // View, pair and the letter a or b make the node identifier, not the element, because a view
      // of more than ten pairs shows some elements twice: in view 10, element 380 is the inner
      // node of pair 0 and the outer node of pair 10. The dash keeps view 1, pair 11 apart from
      // view 11, pair 1.
      std::string seed = std::to_string(v) + "-" + std::to_string(p);
      out += "        <node identifier=\"id-n" + seed + "a\" elementRef=\"" + element_id(outer) +
             "\" xsi:type=\"Element\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
             "\" w=\"200\" h=\"140\">\n";
      style("          ", p);
      // The inner position is written in the view's coordinates, not relative to the outer node,
      // and its size keeps it within that node.
      out += "          <node identifier=\"id-n" + seed + "b\" elementRef=\"" + element_id(inner) +
             "\" xsi:type=\"Element\" x=\"" + std::to_string(x + 20) + "\" y=\"" + std::to_string(y + 40) +
             "\" w=\"120\" h=\"55\">\n";
      style("            ", p + 1);
      out += "          </node>\n        </node>\n";
    }
    // Each association between two shown outer elements, drawn with a few bend points.
    for (int p = 0; p + 1 < pairs; ++p) {
      int outer = (first + p) % elements;
      int relationship = elements + outer;
      // Elements from 300 on, at scale 1, are the source of no association. View 8 starts at 296
      // and so gets four connections, while view 9 starts at 333 and gets none.
      if (relationship >= relationships) continue;
      out += "        <connection identifier=\"id-c" + std::to_string(v) + "-" + std::to_string(p) +
             "\" relationshipRef=\"" + relationship_id(relationship) +
             "\" xsi:type=\"Relationship\" source=\"id-n" + std::to_string(v) + "-" + std::to_string(p) +
             "a\" target=\"id-n" + std::to_string(v) + "-" + std::to_string(p + 1) + "a\">\n";
      style("          ", p);
      // Zero, one or two bend points in turn; pair 5 gets two, at 130, 140 and 170, 140.
      for (int b = 0; b < p % 3; ++b)
        out += "          <bendpoint x=\"" + std::to_string(130 + b * 40) + "\" y=\"" +
               std::to_string(90 + p * 10) + "\"/>\n";
      out += "        </connection>\n";
    }
    out += "      </view>\n";
  }
  out += "    </diagrams>\n  </views>\n</model>\n";
  return out;
}

}  // namespace vel

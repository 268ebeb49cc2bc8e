/*
 * Turns traced impact sections into two texts, a semicolon-separated export and a standalone HTML
 * page, both worded in Dutch. Each row holds only ids, so its element and relationship are looked
 * up in the model at the time of writing, and a row whose element is gone is left out of the
 * table. The summary figures come from summarize_impact_section over the same rows. The append
 * helpers add to one output string, cell by cell, in an order that has to agree with the table
 * headers, which are written separately.
 */
#include "analysis/impact_report.hpp"

#include "analysis/amounts.hpp"
#include "analysis/criticality_look.hpp"
#include "analysis/impact_totals.hpp"
#include "model/records.hpp"
#include "model/text/csv_field.hpp"

namespace vel {

namespace {

// The arrow shows how the stored relationship runs, seen from the element the row was reached
// from: for a type name X, "X →" when that element is the source and "← X" otherwise. A
// relationship that is gone gives an empty text, so the row stays and only its cell is blank.
std::string relation_text(const Model& model, const ImpactRow& row) {
  const auto relation = impact_relation(model, row);
  if (!relation) return {};
  const std::string name(relation->type_name);
  return relation->forward ? name + " →" : "← " + name;
}

// The view points into the model's own string, so it must not outlive that element or a change of
// its name. An unknown id gives an empty view.
std::string_view name_of(const Model& model, const Id& id) {
  const Element* element = find_element(model, id);
  return element ? std::string_view(element->name) : std::string_view();
}

void append_csv_summary(std::string& out, const ImpactSection& section, const ImpactTotals& totals) {
  out += impact_direction_label(section.direction);
  out += ";hoogste kriticiteit ";
  out += criticality_text(totals.highest);
  out += ";" + std::to_string(totals.element_count) + " elementen;kosten ";
  out += quote_csv_field(format_euro(totals.total_cost));
  out += ";" + std::to_string(totals.without_cost) + " zonder kosten\n";
}

// Writes ten fields in the order of the header line in impact_csv; a column added or moved here
// has to change there too.
void append_csv_row(std::string& out, const Model& model, ImpactDirection direction, const ImpactRow& row,
                    const Element& element) {
  out += impact_direction_label(direction);
  out += ';' + std::to_string(row.step) + ';';
  out += quote_csv_field(element.name) + ';';
  out += element_type_display_name(element.kind);
  out += ';';
  out += layer_display_name(element_type_layer(element.kind));
  out += ';';
  out += quote_csv_field(relation_text(model, row)) + ';';
  out += criticality_cell_text(element.criticality);
  out += ';';
  out += quote_csv_field(element.owner) + ';';
  // Without a cost the field stays empty, but the separator after it is still written, which keeps
  // the path count in the tenth column.
  if (element.cost) out += cost_decimal_text(*element.cost);
  out += ';' + std::to_string(row.paths) + '\n';
}

// Keeps the order of totals.owners, so the ownerless group comes last, as in "Finance (3), (geen
// eigenaar) (1)".
std::string html_owners(const ImpactTotals& totals) {
  std::string out;
  for (const auto& [owner, count] : totals.owners) {
    if (!out.empty()) out += ", ";
    out += owner.empty() ? "(geen eigenaar)" : escape_html_text(owner);
    out += " (" + std::to_string(count) + ")";
  }
  return out;
}

void append_html_row(std::string& out, const Model& model, const ImpactRow& row, const Element& element) {
  out += "<tr><td>" + std::to_string(row.step) + "</td><td>" + escape_html_text(element.name);
  if (row.paths >= 2) out += " <small>(" + std::to_string(row.paths) + " paden)</small>";
  out += "</td><td>" + escape_html_text(element_type_display_name(element.kind));
  out += "</td><td>" + escape_html_text(layer_display_name(element_type_layer(element.kind)));
  out += "</td><td>" + escape_html_text(relation_text(model, row));
  // The class ties the cell to the rules that impact_html puts in the style block through
  // criticality_class_rules(), so both must number the criticalities alike.
  out += "</td><td class=\"k" + std::to_string(criticality_class_number(element.criticality)) + "\">";
  out += criticality_cell_text(element.criticality);
  out += "</td><td>" + escape_html_text(element.owner) + "</td><td>";
  if (element.cost) out += format_euro(*element.cost);
  out += "</td></tr>";
}

void append_html_section(std::string& out, const Model& model, const ImpactSection& section) {
  const ImpactTotals totals = summarize_impact_section(section.rows, model);
  out += "<section><h2>";
  out += impact_direction_label(section.direction);
  out += "</h2><p>Hoogste kriticiteit: <b>";
  out += criticality_text(totals.highest);
  // This counts rows, so it exceeds the number of table lines when some elements no longer exist.
  out += "</b> · " + std::to_string(totals.element_count) + " elementen · kosten " +
         format_euro(totals.total_cost) + " (" + std::to_string(totals.without_cost) + " zonder bedrag)</p>";
  out += "<p>Eigenaren: " + html_owners(totals) + "</p>";
  out +=
      "<table><tr><th>Stap</th><th>Naam</th><th>Type</th><th>Laag</th><th>Relatie</th><th>Kriticiteit</th>"
      "<th>Eigenaar</th><th>Kosten</th></tr>";
  for (const ImpactRow& row : section.rows)
    if (const Element* element = find_element(model, row.element)) append_html_row(out, model, row, *element);
  out += "</table></section>";
}

}  // namespace

std::optional<ImpactRelation> impact_relation(const Model& model, const ImpactRow& row) {
  const Relationship* relationship = find_relationship(model, row.relationship);
  if (!relationship) return std::nullopt;
  return ImpactRelation{relationship_type_display_name(relationship->kind), relationship->source == row.from};
}

// Works in one pass over the input, so the "&" of an entity just written is not escaped again:
// "a<b" becomes "a&lt;b". Quotes stay as they are, so the result belongs between tags and not
// inside an attribute value. UTF-8 text passes through whole, since the bytes of its multibyte
// characters never equal these ASCII signs.
std::string escape_html_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else {
      out += c;
    }
  }
  return out;
}

// An unknown analysed element only leaves the name in the first line empty; the summaries and rows
// are still written.
std::string impact_csv(const Model& model, const Id& analysed, std::span<const ImpactSection> sections) {
  std::string out = "Impactanalyse;" + quote_csv_field(name_of(model, analysed)) + '\n';
  for (const ImpactSection& section : sections)
    append_csv_summary(out, section, summarize_impact_section(section.rows, model));
  // The leading line break puts an empty line between the summaries and the table.
  out += "\nRichting;Stap;Naam;Type;Laag;Relatie;Kriticiteit;Eigenaar;Kosten;Paden\n";
  for (const ImpactSection& section : sections)
    for (const ImpactRow& row : section.rows)
      if (const Element* element = find_element(model, row.element))
        append_csv_row(out, model, section.direction, row, *element);
  return out;
}

std::string impact_html(const Model& model, const Id& analysed, std::span<const ImpactSection> sections) {
  const Element* element = find_element(model, analysed);
  if (!element) return {};
  std::string parts;
  for (const ImpactSection& section : sections) append_html_section(parts, model, section);
  // Escaped once here for both the title and the heading.
  const std::string name = escape_html_text(element->name);
  std::string out = "<!doctype html>\n";
  out += "<html lang=\"nl\"><head><meta charset=\"utf-8\"><title>Impactanalyse – " + name + "</title>\n";
  out += "<style>\n";
  out +=
      "body { font-family: -apple-system, \"Helvetica Neue\", Arial, sans-serif; margin: 2rem; color: #222; "
      "}\n";
  out += "main { display: flex; gap: 2rem; flex-wrap: wrap; } section { flex: 1; min-width: 420px; }\n";
  out +=
      "table { border-collapse: collapse; } th, td { text-align: left; padding: 3px 8px; border-bottom: 1px "
      "solid #ddd; }\n";
  out += "th { background: #f4f4f4; }\n";
  out += criticality_class_rules() + '\n';
  out += "</style></head><body>\n";
  out += "<h1>Impactanalyse: " + name + "</h1>\n";
  out += "<p>" + escape_html_text(element_type_display_name(element->kind)) + " (" +
         escape_html_text(layer_display_name(element_type_layer(element->kind))) + ") · kriticiteit ";
  out += criticality_text(element->criticality);
  out +=
      " · eigenaar " + (element->owner.empty() ? std::string("onbekend") : escape_html_text(element->owner));
  out += " · kosten " + (element->cost ? format_euro(*element->cost) : std::string("onbekend")) + "</p>\n";
  out += "<main>" + parts + "</main>\n";
  out += "</body></html>\n";
  return out;
}

}  // namespace vel

/*
 * Builds a self-contained HTML page as one string. view_html_page escapes the view and model
 * names, puts the given SVG inline as a figure and adds two tables, one row per node and one per
 * connection of the view. The row builders look each record up in the document's model by id, and
 * a node or connection whose record is not found gives no row. Nothing is written to disk here,
 * and the document is only read.
 */
#include "export/view_html.hpp"

#include "export/svg_shapes.hpp"

namespace vel {

namespace {

// Puts escape_svg_text between the document's text and the markup; a cell built without it would
// let a "<" in a name be read as a tag.
void append_cell(std::string& out, std::string_view text) {
  out += "<td>";
  out += escape_svg_text(text);
  out += "</td>";
}

std::string element_rows(const Document& document, const Diagram& view) {
  std::string rows;
  for (const Node& node : view.nodes) {
    const Element* element = find_element(document.model, node.element);
    if (!element) continue;
    rows += "<tr>";
    append_cell(rows, element->name);
    append_cell(rows, element_type_display_name(element->kind));
    append_cell(rows, element->documentation);
    rows += "</tr>";
  }
  return rows;
}

// An end that is not found gives an empty view, so the relationship keeps its row with a blank
// cell. The view points into the model's own name and lasts only as long as that element does.
std::string_view element_name(const Model& model, const Id& id) {
  const Element* element = find_element(model, id);
  return element ? std::string_view(element->name) : std::string_view();
}

std::string relationship_rows(const Document& document, const Diagram& view) {
  std::string rows;
  for (const Connection& connection : view.connections) {
    const Relationship* relationship = find_relationship(document.model, connection.relationship);
    if (!relationship) continue;
    rows += "<tr>";
    append_cell(rows, element_name(document.model, relationship->source));
    append_cell(rows, relationship_type_display_name(relationship->kind));
    append_cell(rows, element_name(document.model, relationship->target));
    append_cell(rows, relationship->name);
    rows += "</tr>";
  }
  return rows;
}

}  // namespace

std::string view_html_page(const Document& document, const Diagram& view, std::string_view svg) {
  const std::string view_name = escape_svg_text(view.name);
  const std::string model_name = escape_svg_text(document.model.name);
  // The SVG goes in as markup, not as escaped text, and is copied because its opening tag is
  // changed.
  std::string figure(svg);
  // Replaces the five characters "<svg " of the first match only; the new text ends in a blank
  // too, so the attributes that follow stay separate. Without a match the picture goes in as it
  // came.
  if (const auto at = figure.find("<svg "); at != std::string::npos)
    figure.replace(at, 5, "<svg style=\"max-width:100%;height:auto\" ");

  std::string page =
      "<!doctype html>\n"
      "<html lang=\"nl\">\n"
      "<head>\n"
      "<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  page += "<title>" + view_name + " – " + model_name + "</title>\n";
  page +=
      "<style>\n"
      "body { font-family: -apple-system, \"Helvetica Neue\", Arial, sans-serif; margin: 2rem; color: #222; "
      "}\n"
      "figure { margin: 1rem 0; overflow: auto; border: 1px solid #ddd; }\n"
      "table { border-collapse: collapse; margin-bottom: 2rem; }\n"
      "th, td { text-align: left; padding: 4px 10px; border-bottom: 1px solid #ddd; vertical-align: top; }\n"
      "th { background: #f4f4f4; }\n"
      "</style>\n"
      "</head>\n"
      "<body>\n";
  page += "<h1>" + view_name + "</h1>\n";
  page += "<p>Model: " + model_name + "</p>\n";
  page += "<figure>" + figure + "</figure>\n";
  page += "<h2>Elementen</h2>\n";
  page += "<table><tr><th>Naam</th><th>Type</th><th>Documentatie</th></tr>" + element_rows(document, view) +
          "</table>\n";
  page += "<h2>Relaties</h2>\n";
  page += "<table><tr><th>Van</th><th>Relatie</th><th>Naar</th><th>Naam</th></tr>" +
          relationship_rows(document, view) + "</table>\n";
  page += "</body>\n</html>\n";
  return page;
}

}  // namespace vel

/*
 * Turns a document into ArchiMate Exchange Format XML by appending to one growing string. A writer
 * object first selects the elements, relationships and view positions to cover, then writes the
 * sections in a fixed order, leaving out those that would be empty. The element and relationship
 * passes record which properties they used, so the property definitions can only be written after
 * them. Folders and nodes are trees given by parent ids; both are first grouped by parent and then
 * walked with an explicit stack. Node and connection identifiers are built from the view's index
 * in the document, also when a single view is exported.
 */
#include "interchange/ameff_writer.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "interchange/ameff_vocabulary.hpp"
#include "interchange/xml_escape.hpp"
#include "model/records.hpp"
#include "paint/routing.hpp"

namespace vel {

namespace {

// The identifier has the same text as ameff_model_id but is written out here, so a change to one
// has to be made in both.
constexpr std::string_view model_start_tag =
    "<model xmlns=\"http://www.opengroup.org/xsd/archimate/3.0/\""
    " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
    " xsi:schemaLocation=\"http://www.opengroup.org/xsd/archimate/3.0/"
    " http://www.opengroup.org/xsd/archimate/3.1/archimate3_Diagram.xsd\""
    " identifier=\"id-model\">\n";

// Collects the XML text. Attribute values are copied as they are, while element content goes
// through append_escaped_xml; text typed by a user therefore belongs in content, and attributes
// take identifiers, fixed words and digits.
struct Out {
  std::string text;

  void indent(int level) { text.append(static_cast<std::size_t>(level) * 2, ' '); }
  void attribute(std::string_view name, std::string_view value) {
    text += ' ';
    text += name;
    text += "=\"";
    text += value;
    text += '"';
  }
  void number_attribute(std::string_view name, double value) {
    std::array<char, 64> digits;
    // Precision 0 in fixed form gives whole digits without point or exponent, whatever the locale.
    // The largest float has 39 digits, so 64 characters hold every result of written_coordinate.
    auto written =
        std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed, 0);
    attribute(name, std::string_view(digits.data(), static_cast<std::size_t>(written.ptr - digits.data())));
  }
  // A one-line element with model text as content.
  void text_element(int level, std::string_view tag, std::string_view content, bool dutch = false) {
    indent(level);
    inline_text_element(tag, content, dutch);
    text += '\n';
  }
  // Adds neither indent nor line end, so that a property can keep its value on the same line as
  // its own tags.
  void inline_text_element(std::string_view tag, std::string_view content, bool dutch) {
    text += '<';
    text += tag;
    if (dutch) text += " xml:lang=\"nl\"";
    text += '>';
    append_escaped_xml(text, content);
    text += "</";
    text += tag;
    text += '>';
  }
  void line(int level, std::string_view tag_text) {
    indent(level);
    text += tag_text;
    text += '\n';
  }
};

// Whole numbers, halves away from zero, at least `least`; kept within the range of the coordinates' floats.
double written_coordinate(double value, double least) {
  double rounded = std::round(value);
  // Written as a negated comparison so that NaN, which compares false with everything, also gives
  // `least`. With least 0, 12.5 becomes 13 and -3 becomes 0.
  if (!(rounded >= least)) return least;
  return std::min(rounded, static_cast<double>(std::numeric_limits<float>::max()));
}

struct Offset {
  double x = 0;
  double y = 0;
};

// Shifts the content of a view so that it starts at 20 or further right and down, never left or up: content
// already there keeps its coordinates, so that an exported view read back and exported again is unchanged.
Offset view_offset(const Diagram& view) {
  // Starting the minimum at 20 keeps the offset from going negative: a smallest x of -30 gives a
  // shift of 50, while a smallest x of 100 leaves the minimum at 20 and the shift at 0.
  float mx = 20, my = 20;
  for (const Node& n : view.nodes) {
    mx = std::min(mx, n.rect.min.x);
    my = std::min(my, n.rect.min.y);
  }
  // Stored bendpoints can lie left of or above all nodes, so they take part in the minimum as
  // well.
  for (const Connection& c : view.connections) {
    for (const Point& p : c.bendpoints) {
      mx = std::min(mx, p.x);
      my = std::min(my, p.y);
    }
  }
  return {20.0 - mx, 20.0 - my};
}

// Serves for one write(): the selection is appended to the lists and the text is moved out at the
// end, so a second call would start from used state. It holds references and pointers into the
// document, which has to stay alive and unchanged meanwhile.
class AmeffWriter {
 public:
  AmeffWriter(const Document& doc, std::optional<std::size_t> view_position)
      : doc_(doc), model_(doc.model), view_position_(view_position) {}

  std::string write() {
    select();
    // Needs the lists that select() fills; the size is an estimate that saves reallocations, and a
    // longer text still grows as usual.
    out_.text.reserve(estimated_size());
    out_.line(0, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    out_.text += model_start_tag;
    out_.text_element(1, "name", model_.name);
    write_elements();
    write_relationships();
    // Folders organise the whole set of views, so the tree is written in the model form only, and
    // only when there are folders.
    if (!view_position_ && !doc_.folders.empty()) write_organizations();
    write_property_definitions();
    write_views();
    out_.line(0, "</model>");
    // The text is a member, not a local variable, so without the explicit move it would be copied.
    return std::move(out_.text);
  }

 private:
  // Fills the three lists that the later sections read, in the order of the document.
  void select() {
    if (!view_position_) {
      for (const Element& e : model_.elements) elements_.push_back(&e);
      for (const Relationship& r : model_.relationships) relationships_.push_back(&r);
      for (std::size_t v = 0; v < doc_.diagrams.size(); ++v) views_.push_back(v);
      return;
    }
    // A position past the last view leaves all lists empty, and the result is then a model with
    // only its name.
    if (*view_position_ >= doc_.diagrams.size()) return;
    const Diagram& view = doc_.diagrams[*view_position_];
    // A relationship can be shown by placing one node inside another instead of by a line. Those
    // are gathered here so that the view form includes them beside the relationships with a
    // connection.
    std::unordered_set<Id, IdHash> nestings;
    for (const Node& n : view.nodes)
      if (n.nesting) nestings.insert(*n.nesting);
    for (const Element& e : model_.elements)
      if (contains_element(view, e.id)) elements_.push_back(&e);
    for (const Relationship& r : model_.relationships)
      if (find_connection(view, r.id) || nestings.contains(r.id)) relationships_.push_back(&r);
    views_.push_back(*view_position_);
  }

  // Rough character counts for each item; 10 elements and 5 relationships without views give 1024
  // + 2000 + 1000 = 4024.
  std::size_t estimated_size() const {
    std::size_t size = 1024 + elements_.size() * 200 + relationships_.size() * 200;
    for (std::size_t v : views_)
      size += doc_.diagrams[v].nodes.size() * 200 + doc_.diagrams[v].connections.size() * 250;
    return size;
  }

  void mark_used(AmeffProperty property) { used_[static_cast<std::size_t>(property)] = true; }

  // Writes one property value and marks its property as used. Any new property output should go
  // through here, or its propertyDefinitionRef would point at a definition that is left out.
  void property_line(int level, AmeffProperty property, std::string_view value) {
    out_.indent(level);
    out_.text += "<property";
    out_.attribute("propertyDefinitionRef", ameff_property_definition(property).identifier);
    out_.text += '>';
    out_.inline_text_element("value", value, true);
    out_.text += "</property>\n";
    mark_used(property);
  }

  void write_elements() {
    if (elements_.empty()) return;
    // Built from the whole model and not from the selection, so that an element gets the same type
    // name in a view export as in the full export.
    const AmeffLayerWords words(model_);
    out_.line(1, "<elements>");
    for (const Element* e : elements_) {
      out_.indent(2);
      out_.text += "<element";
      out_.attribute("identifier", ameff_id(e->id));
      out_.attribute("xsi:type", ameff_element_type_name(*e, words));
      out_.text += ">\n";
      // An element without a name is written with the display name of its kind, so that the name
      // is not left empty.
      out_.text_element(3, "name", e->name.empty() ? element_type_display_name(e->kind) : e->name);
      if (!e->documentation.empty()) out_.text_element(3, "documentation", e->documentation);
      auto values = ameff_property_values(*e);
      if (!values.empty()) {
        out_.line(3, "<properties>");
        for (const auto& v : values) property_line(4, v.property, v.text);
        out_.line(3, "</properties>");
      }
      out_.line(2, "</element>");
    }
    out_.line(1, "</elements>");
  }

  void write_relationships() {
    if (relationships_.empty()) return;
    out_.line(1, "<relationships>");
    for (const Relationship* r : relationships_) {
      out_.indent(2);
      out_.text += "<relationship";
      out_.attribute("identifier", ameff_id(r->id));
      out_.attribute("source", ameff_id(r->source));
      out_.attribute("target", ameff_id(r->target));
      out_.attribute("xsi:type", ameff_relationship_type_name(r->kind.kind));
      // Each attribute belongs to one kind: accessType to an Access that is not plain, isDirected
      // to an Association that is directed. An undirected Association gets no attribute.
      if (r->kind.kind == RelationshipKind::Access) {
        if (auto access = ameff_access_type(r->kind.access)) out_.attribute("accessType", *access);
      } else if (r->kind.kind == RelationshipKind::Association && r->kind.directed) {
        out_.attribute("isDirected", "true");
      }
      // Without a name or a RACI letter there are no children, so the tag closes itself.
      if (r->name.empty() && !r->raci) {
        out_.text += " />\n";
        continue;
      }
      out_.text += ">\n";
      if (!r->name.empty()) out_.text_element(3, "name", r->name);
      if (r->raci) {
        out_.line(3, "<properties>");
        property_line(4, AmeffProperty::Raci, ameff_raci_text(*r->raci));
        out_.line(3, "</properties>");
      }
      out_.line(2, "</relationship>");
    }
    out_.line(1, "</relationships>");
  }

  // Wraps the tree in one item labelled "Views"; the level passed on is that of the items directly
  // inside it.
  void write_organizations() {
    out_.line(1, "<organizations>");
    out_.line(2, "<item>");
    out_.text_element(3, "label", "Views", true);
    write_ameff_organizations(3);
    out_.line(2, "</item>");
    out_.line(1, "</organizations>");
  }

  // The folders below the top with their content, then the views at the top; the tree is walked with a stack
  // of its own, and a folder is written once at most even when the list repeats an id.
  void write_ameff_organizations(int top_level) {
    // Grouping by parent first makes finding a folder's content one lookup for each folder,
    // instead of a search through the whole list.
    std::unordered_map<Id, std::vector<std::size_t>, IdHash> subfolders;
    std::unordered_map<Id, std::vector<std::size_t>, IdHash> views_in;
    std::vector<std::size_t> top_folders, top_views;
    for (std::size_t f = 0; f < doc_.folders.size(); ++f) {
      const auto& parent = doc_.folders[f].parent;
      (parent ? subfolders[*parent] : top_folders).push_back(f);
    }
    for (std::size_t v = 0; v < doc_.diagrams.size(); ++v) {
      const auto& folder = doc_.diagrams[v].folder;
      (folder ? views_in[*folder] : top_views).push_back(v);
    }
    // Stands in for the content of a folder that has no subfolders or no views. It is static
    // because the frames keep pointers to it after listed() has returned.
    static const std::vector<std::size_t> none;
    auto listed = [](const auto& map, const Id& id) -> const std::vector<std::size_t>& {
      auto it = map.find(id);
      return it == map.end() ? none : it->second;
    };
    // One open folder: its subfolders, its views, and the position of the next subfolder to visit.
    struct Frame {
      const std::vector<std::size_t>* folders;
      const std::vector<std::size_t>* views;
      std::size_t next = 0;
    };
    std::vector<bool> written(doc_.folders.size(), false);
    std::vector<Frame> stack{{&top_folders, &top_views}};
    while (!stack.empty()) {
      // The depth follows from the stack: with a top level of 3, the top frame writes its items at
      // level 3 and a folder inside it writes its own at 4.
      int level = top_level + static_cast<int>(stack.size()) - 1;
      // A reference into the stack, which push_back can invalidate. The position is therefore
      // advanced before the push, and the loop starts again right after it.
      Frame& frame = stack.back();
      if (frame.next < frame.folders->size()) {
        std::size_t f = (*frame.folders)[frame.next++];
        if (written[f]) continue;
        written[f] = true;
        const Folder& folder = doc_.folders[f];
        out_.line(level, "<item>");
        out_.text_element(level + 1, "label", folder.name, true);
        stack.push_back({&listed(subfolders, folder.id), &listed(views_in, folder.id)});
        continue;
      }
      // Reached when all subfolders are done, so a folder's views come after its subfolders.
      for (std::size_t v : *frame.views) {
        out_.indent(level);
        out_.text += "<item";
        out_.attribute("identifierRef", ameff_view_id(v));
        out_.text += "/>\n";
      }
      stack.pop_back();
      // Closes the item opened by the parent frame, one level up. The top frame opened no item, so
      // nothing is closed when the stack runs empty; write_organizations closes the outer one.
      if (!stack.empty()) out_.line(level - 1, "</item>");
    }
  }

  // Writes the definitions of used properties only, in the order of the fixed table and not in the
  // order of use.
  void write_property_definitions() {
    bool any = false;
    for (bool u : used_) any = any || u;
    if (!any) return;
    out_.line(1, "<propertyDefinitions>");
    for (const auto& d : ameff_property_definitions()) {
      if (!used_[static_cast<std::size_t>(d.property)]) continue;
      out_.indent(2);
      out_.text += "<propertyDefinition";
      out_.attribute("identifier", d.identifier);
      out_.attribute("type", d.type);
      out_.text += '>';
      out_.inline_text_element("name", d.name, true);
      out_.text += "</propertyDefinition>\n";
    }
    out_.line(1, "</propertyDefinitions>");
  }

  // The schema wants at least one view inside "diagrams", so a document without views leaves both out.
  void write_views() {
    if (views_.empty()) return;
    out_.line(1, "<views>");
    out_.line(2, "<diagrams>");
    for (std::size_t v : views_) write_view(v);
    out_.line(2, "</diagrams>");
    out_.line(1, "</views>");
  }

  void write_view(std::size_t position) {
    const Diagram& view = doc_.diagrams[position];
    // One offset serves both nodes and bendpoints, so that the lines move along with the nodes
    // they join.
    const Offset offset = view_offset(view);
    out_.indent(3);
    out_.text += "<view";
    out_.attribute("identifier", ameff_view_id(position));
    out_.attribute("xsi:type", "Diagram");
    out_.text += ">\n";
    out_.text_element(4, "name", view.name);
    write_ameff_node(view, position, offset, 4);
    write_connections(view, position, offset);
    out_.line(3, "</view>");
  }

  // Leaves the tag open, so that the caller can end it with " />" or go on with nested nodes. The
  // rectangle is shifted by the view's offset alone, at any depth; nothing is subtracted for the
  // container.
  void node_start_tag(const Node& n, std::size_t position, const Offset& o) {
    double left = n.rect.min.x + o.x, top = n.rect.min.y + o.y;
    double right = n.rect.max.x + o.x, bottom = n.rect.max.y + o.y;
    out_.text += "<node";
    out_.attribute("identifier", ameff_node_id(position, n.element));
    out_.attribute("elementRef", ameff_id(n.element));
    out_.attribute("xsi:type", "Element");
    out_.number_attribute("x", written_coordinate(left, 0));
    out_.number_attribute("y", written_coordinate(top, 0));
    // The size is rounded apart from the position and is at least 1: edges at 10.4 and 60.8 with
    // no offset give x 10 and w 50, from 50.4.
    out_.number_attribute("w", written_coordinate(right - left, 1));
    out_.number_attribute("h", written_coordinate(bottom - top, 1));
  }

  // The top-level nodes, each with the nodes nested in it, in the view's node order. Nodes whose container
  // has no node are left out; a stack of its own carries any depth, and each node is written once at most.
  void write_ameff_node(const Diagram& view, std::size_t position, const Offset& offset, int top_level) {
    // Nodes grouped by the element of their container, in view order; those without a parent start
    // the walk.
    std::unordered_map<Id, std::vector<std::size_t>, IdHash> nested;
    std::vector<std::size_t> top;
    for (std::size_t i = 0; i < view.nodes.size(); ++i) {
      const auto& parent = view.nodes[i].parent;
      (parent ? nested[*parent] : top).push_back(i);
    }
    std::vector<bool> written(view.nodes.size(), false);
    struct Frame {
      const std::vector<std::size_t>* nodes;
      std::size_t next = 0;
    };
    std::vector<Frame> stack{{&top}};
    while (!stack.empty()) {
      int level = top_level + static_cast<int>(stack.size()) - 1;
      Frame& frame = stack.back();
      // All nodes of this container are done, so its end tag goes one level up. The top frame
      // belongs to no node and closes nothing.
      if (frame.next == frame.nodes->size()) {
        stack.pop_back();
        if (!stack.empty()) out_.line(level - 1, "</node>");
        continue;
      }
      std::size_t i = (*frame.nodes)[frame.next++];
      if (written[i]) continue;
      written[i] = true;
      const Node& node = view.nodes[i];
      out_.indent(level);
      node_start_tag(node, position, offset);
      // No entry means nothing is nested in this node, so its tag closes itself and no frame is
      // pushed.
      auto inner = nested.find(node.element);
      if (inner == nested.end()) {
        out_.text += " />\n";
        continue;
      }
      out_.text += ">\n";
      stack.push_back({&inner->second});
    }
  }

  // The points between the two ends of a connection: the stored ones for a manual route, freshly
  // computed ones for an orthogonal route, and none for other routings. The result is in view
  // coordinates, before the offset is added.
  std::vector<Point> written_bendpoints(const Connection& c, const Node& source, const Node& target) const {
    switch (c.routing) {
      case Routing::Manual:
        return c.bendpoints;
      case Routing::Orthogonal: {
        std::vector<Point> route = route_connection(Routing::Orthogonal, {}, source.rect, target.rect);
        // The first and last points are left off, so a route of four points gives two bendpoints.
        // With fewer than two points the range below would run backwards, hence the check.
        if (route.size() <= 2) return {};
        return {route.begin() + 1, route.end() - 1};
      }
      default:
        return {};
    }
  }

  void write_connections(const Diagram& view, std::size_t position, const Offset& offset) {
    std::unordered_set<Id, IdHash> nestings;
    for (const Node& n : view.nodes)
      if (n.nesting) nestings.insert(*n.nesting);
    for (const Connection& c : view.connections) {
      // Already shown by the nesting of its nodes, so no line is written; the relationship itself
      // still stands in the relationships section.
      if (nestings.contains(c.relationship)) continue;
      const Relationship* r = find_relationship(model_, c.relationship);
      if (!r) continue;
      const Node* source = find_node(view, r->source);
      const Node* target = find_node(view, r->target);
      // A connection refers to a relationship and to two nodes of this view; when one of these
      // cannot be found it is left out, as its references would point at nothing.
      if (!source || !target) continue;
      out_.indent(4);
      out_.text += "<connection";
      out_.attribute("identifier", ameff_connection_id(position, r->id));
      out_.attribute("relationshipRef", ameff_id(r->id));
      out_.attribute("xsi:type", "Relationship");
      // The ends are node identifiers within this view, unlike the element identifiers used in the
      // relationships section.
      out_.attribute("source", ameff_node_id(position, r->source));
      out_.attribute("target", ameff_node_id(position, r->target));
      std::vector<Point> points = written_bendpoints(c, *source, *target);
      if (points.empty()) {
        out_.text += " />\n";
        continue;
      }
      out_.text += ">\n";
      for (const Point& p : points) {
        out_.indent(5);
        out_.text += "<bendpoint";
        out_.number_attribute("x", written_coordinate(p.x + offset.x, 0));
        out_.number_attribute("y", written_coordinate(p.y + offset.y, 0));
        out_.text += " />\n";
      }
      out_.line(4, "</connection>");
    }
  }

  const Document& doc_;
  const Model& model_;
  std::optional<std::size_t> view_position_;
  std::vector<const Element*> elements_;
  std::vector<const Relationship*> relationships_;
  std::vector<std::size_t> views_;
  // One flag for each AmeffProperty, indexed by its numeric value; the size has to grow with the
  // enum.
  std::array<bool, 4> used_{};
  Out out_;
};

}  // namespace

std::string write_ameff(const Document& doc, std::optional<std::size_t> view_position) {
  return AmeffWriter(doc, view_position).write();
}

}  // namespace vel

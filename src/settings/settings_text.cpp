/*
 * Turns the settings into record notation and back. The writers append to one string, going from
 * the settings down through templates to their elements and relationships, and the readers follow
 * the same nesting over the values that parse_record_text gives. One RecordReader goes through all
 * the reads and keeps the first refusal, so the readers carry on with default values and
 * deserialize_settings drops the result at the end. Field names stand both in the arrays and in
 * the writers' literals, which must agree.
 */
#include <glib.h>

#include <array>

#include "settings/dock_text.hpp"
#include "settings/geometry_text.hpp"
#include "settings/record_text.hpp"
#include "settings/settings.hpp"

namespace vel {

namespace {

// Reads address a field by its position in these arrays, so f.values[4] is "templates" here;
// moving a name means renumbering the reads that use it.
constexpr std::array<std::string_view, 6> settings_fields = {
    "dock", "show_type_names", "snap_to_grid", "default_routing", "templates", "export_dir"};
constexpr std::array<std::string_view, 4> template_fields = {"name", "description", "elements",
                                                             "relationships"};
constexpr std::array<std::string_view, 4> element_fields = {"kind", "name", "rect", "parent"};
constexpr std::array<std::string_view, 6> relationship_fields = {"kind",    "source",  "target",
                                                                 "nesting", "routing", "bendpoints"};
constexpr std::array<std::string_view, 1> association_fields = {"directed"};

void write_bool(std::string& out, bool value) {
  out += value ? "true" : "false";
}

// Access and Association carry a payload, in two forms: a bare variant name for the first, a
// record such as (directed:true) for the second. Other kinds are the name alone.
void write_relationship_type(std::string& out, const RelationshipType& type) {
  out += stored_name(type.kind);
  if (type.kind == RelationshipKind::Access) {
    out += '(';
    out += stored_name(type.access);
    out += ')';
  } else if (type.kind == RelationshipKind::Association) {
    out += "(directed:";
    write_bool(out, type.directed);
    out += ')';
  }
}

void write_element(std::string& out, const TemplateElement& element) {
  out += "(kind:";
  out += stored_name(element.kind);
  out += ",name:";
  write_record_text(out, element.name);
  out += ",rect:";
  write_rect(out, element.rect);
  out += ",parent:";
  // Spelled the way option reads it back: index 2 gives Some(2), no parent gives None.
  if (element.parent)
    out += "Some(" + std::to_string(*element.parent) + ")";
  else
    out += "None";
  out += ')';
}

void write_relationship(std::string& out, const TemplateRelationship& relationship) {
  out += "(kind:";
  write_relationship_type(out, relationship.kind);
  out += ",source:" + std::to_string(relationship.source);
  out += ",target:" + std::to_string(relationship.target);
  out += ",nesting:";
  write_bool(out, relationship.nesting);
  out += ",routing:";
  out += stored_name(relationship.routing);
  out += ",bendpoints:";
  write_record_list(out, relationship.bendpoints, write_point);
  out += ')';
}

void write_template(std::string& out, const Template& t) {
  out += "(name:";
  write_record_text(out, t.name);
  out += ",description:";
  write_record_text(out, t.description);
  out += ",elements:";
  write_record_list(out, t.elements, write_element);
  out += ",relationships:";
  write_record_list(out, t.relationships, write_relationship);
  out += ')';
}

// Uses variant_name because variant refuses a payload, which two of the kinds need. The name's
// position is cast to the kind, so the stored names must stand in the enumerators' order.
RelationshipType read_relationship_type(RecordReader& r, const RecordValue& value) {
  auto kind = r.variant_name(&value, stored_names<RelationshipKind>(), "enum RelationshipType");
  if (!kind) return {};
  auto type = RelationshipType::of(static_cast<RelationshipKind>(*kind));
  if (type.kind == RelationshipKind::Access) {
    type.access = r.variant<AccessKind>(r.payload(value, "RelationshipType::Access"), "enum AccessKind");
  } else if (type.kind == RelationshipKind::Association) {
    const RecordValue* fields = r.record_payload(value, "RelationshipType::Association");
    auto f = r.fields(fields, association_fields, "struct variant RelationshipType::Association");
    // The pointer may be null here; r.fields takes that, but required needs an actual record to
    // refer to.
    if (fields) type.directed = r.boolean(r.required(*fields, f, 0));
  } else if (!value.items.empty()) {
    r.no_payload(value);
  }
  return type;
}

TemplateElement read_element(RecordReader& r, const RecordValue& value) {
  auto f = r.fields(&value, element_fields, "struct TemplateElement");
  TemplateElement element;
  element.kind = r.variant<ElementType>(r.required(value, f, 0), "enum ElementType");
  element.name = r.text(r.required(value, f, 1));
  if (auto rect = r.required(value, f, 2)) element.rect = read_rect(r, *rect);
  // Taken without required: a record that lacks parent reads like parent:None, while the other
  // three fields are refused when absent.
  if (f.values[3])
    element.parent =
        r.option<std::size_t>(f.values[3], [](RecordReader& r, const RecordValue& v) { return r.index(&v); });
  return element;
}

// All six fields are required, so a relationship without bends still needs bendpoints:[] in the
// text.
TemplateRelationship read_relationship(RecordReader& r, const RecordValue& value) {
  auto f = r.fields(&value, relationship_fields, "struct TemplateRelationship");
  TemplateRelationship relationship;
  if (auto kind = r.required(value, f, 0)) relationship.kind = read_relationship_type(r, *kind);
  relationship.source = r.index(r.required(value, f, 1));
  relationship.target = r.index(r.required(value, f, 2));
  relationship.nesting = r.boolean(r.required(value, f, 3));
  relationship.routing = r.variant<Routing>(r.required(value, f, 4), "enum Routing");
  relationship.bendpoints = r.list<Point>(r.required(value, f, 5), read_point);
  return relationship;
}

// A refusal in an element ends the elements list, and the relationships list then comes back empty
// without being read.
Template read_template(RecordReader& r, const RecordValue& value) {
  auto f = r.fields(&value, template_fields, "struct Template");
  Template t;
  t.name = r.text(r.required(value, f, 0));
  t.description = r.text(r.required(value, f, 1));
  t.elements = r.list<TemplateElement>(r.required(value, f, 2), read_element);
  t.relationships = r.list<TemplateRelationship>(r.required(value, f, 3), read_relationship);
  return t;
}

}  // namespace

std::string serialize_settings(const Settings& settings) {
  std::string out = "(dock:";
  write_dock_layout(out, settings.dock);
  out += ",show_type_names:";
  write_bool(out, settings.show_type_names);
  out += ",snap_to_grid:";
  write_bool(out, settings.snap_to_grid);
  out += ",default_routing:";
  out += stored_name(settings.default_routing);
  out += ",templates:";
  write_record_list(out, settings.templates, write_template);
  out += ",export_dir:";
  // The path's native form is taken as a std::string, as on POSIX. It is checked first because
  // write_record_text would replace invalid bytes by U+FFFD and so name another folder.
  const std::string* dir = settings.export_dir ? &settings.export_dir->native() : nullptr;
  if (dir && g_utf8_validate(dir->data(), static_cast<gssize>(dir->size()), nullptr)) {
    out += "Some(";
    write_record_text(out, *dir);
    out += ')';
  } else {
    out += "None";
  }
  out += ')';
  return out;
}

Result<Settings> deserialize_settings(std::string_view text) {
  auto parsed = parse_record_text(text);
  if (!parsed) return Result<Settings>::failure(parsed.error());
  const RecordValue& value = *parsed;
  RecordReader r;
  auto f = r.fields(&value, settings_fields, "struct Settings");
  Settings settings;
  if (auto dock = r.required(value, f, 0)) settings.dock = read_dock_layout(r, *dock);
  settings.show_type_names = r.boolean(r.required(value, f, 1));
  settings.snap_to_grid = r.boolean(r.required(value, f, 2));
  settings.default_routing = r.variant<Routing>(r.required(value, f, 3), "enum Routing");
  // Absent templates count as an empty list, since list gives one for null; export_dir below may
  // be absent too and then stays none.
  settings.templates = r.list<Template>(f.values[4], read_template);
  if (f.values[5]) {
    auto dir =
        r.option<std::string>(f.values[5], [](RecordReader& r, const RecordValue& v) { return r.text(&v); });
    if (dir) settings.export_dir = std::filesystem::path(*dir);
  }
  // The one check for all the reads above: after a refusal the settings mix defaults with what was
  // read before it, so they must not be returned.
  if (r.failed()) return Result<Settings>::failure(r.error());
  return settings;
}

}  // namespace vel

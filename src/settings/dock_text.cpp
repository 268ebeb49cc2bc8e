/*
 * Converts a dock layout to and from the record text of the settings. The writers append to one
 * string; the readers take an already parsed value and pull fields from it through a RecordReader.
 * That reader keeps the first error and hands out defaults after it, so the functions here read on
 * and leave it to the caller to ask whether reading failed. The soundness of the layout as a whole
 * is judged once, at the end of read_dock_layout.
 */
#include "settings/dock_text.hpp"

#include <array>

#include "settings/geometry_text.hpp"

namespace vel {

namespace {

// The order must follow the values of DockNodeKind, since both the writer and the reader convert
// between position and enum by a cast.
constexpr std::array<std::string_view, 3> node_kinds = {"Leaf", "Horizontal", "Vertical"};
// A position in these field lists is the number given to required below. The writers spell the
// same names out in their literals, so a renamed field must change in both places.
constexpr std::array<std::string_view, 2> leaf_fields = {"tabs", "active"};
constexpr std::array<std::string_view, 3> split_fields = {"fraction", "first", "second"};
constexpr std::array<std::string_view, 1> tree_fields = {"nodes"};
constexpr std::array<std::string_view, 2> window_fields = {"rect", "tree"};
constexpr std::array<std::string_view, 2> place_fields = {"surface", "node"};
constexpr std::array<std::string_view, 3> dock_fields = {"main", "windows", "focus"};

void write_index(std::string& out, std::size_t i) {
  out += std::to_string(i);
}

void write_node(std::string& out, const DockNode<Pane>& node) {
  out += node_kinds[static_cast<std::size_t>(node.kind)];
  if (node.kind == DockNodeKind::Leaf) {
    out += "(tabs:";
    write_record_list(out, node.tabs, [](std::string& out, Pane pane) { out += stored_name(pane); });
    out += ",active:";
    write_index(out, node.active);
  } else {
    // A split gives, for example, Horizontal(fraction:0.5,first:1,second:2). Its children are
    // written as indexes, not nested, so a deep tree does not make deeply nested text.
    out += "(fraction:";
    write_record_number(out, node.fraction);
    out += ",first:";
    write_index(out, node.first);
    out += ",second:";
    write_index(out, node.second);
  }
  out += ')';
}

void write_tree(std::string& out, const DockTree<Pane>& tree) {
  out += "(nodes:";
  write_record_list(out, tree.nodes, write_node);
  out += ')';
}

DockNode<Pane> read_node(RecordReader& r, const RecordValue& value) {
  DockNode<Pane> node;
  auto kind = r.variant_name(&value, node_kinds, "enum DockNode");
  const RecordValue* fields = kind ? r.record_payload(value, "DockNode") : nullptr;
  // The reader already holds the error here, so a default node is enough.
  if (!fields) return node;
  node.kind = static_cast<DockNodeKind>(*kind);
  if (node.kind == DockNodeKind::Leaf) {
    auto f = r.fields(fields, leaf_fields, "struct Leaf");
    node.tabs = r.list<Pane>(r.required(*fields, f, 0), [](RecordReader& r, const RecordValue& v) {
      // Each tab is read by its stored name; an unknown one fails the layout instead of being left
      // out.
      return r.variant<Pane>(&v, "enum Pane");
    });
    node.active = r.index(r.required(*fields, f, 1));
  } else {
    auto f = r.fields(fields, split_fields, "struct Split");
    node.fraction = r.number(r.required(*fields, f, 0));
    node.first = r.index(r.required(*fields, f, 1));
    node.second = r.index(r.required(*fields, f, 2));
  }
  return node;
}

DockTree<Pane> read_tree(RecordReader& r, const RecordValue& value) {
  auto f = r.fields(&value, tree_fields, "struct DockTree");
  return {r.list<DockNode<Pane>>(r.required(value, f, 0), read_node)};
}

DockWindow<Pane> read_window(RecordReader& r, const RecordValue& value) {
  auto f = r.fields(&value, window_fields, "struct DockWindow");
  DockWindow<Pane> window;
  // read_rect and read_tree take references, hence the test for a missing field, which required
  // has already reported.
  if (auto rect = r.required(value, f, 0)) window.rect = read_rect(r, *rect);
  if (auto tree = r.required(value, f, 1)) window.tree = read_tree(r, *tree);
  return window;
}

DockPlace read_place(RecordReader& r, const RecordValue& value) {
  auto f = r.fields(&value, place_fields, "struct DockPlace");
  // Braces evaluate from left to right, so if both fields are wrong the error of the surface is
  // the one kept.
  return {r.index(r.required(value, f, 0)), r.index(r.required(value, f, 1))};
}

}  // namespace

void write_dock_layout(std::string& out, const DockLayout& dock) {
  out += "(main:";
  write_tree(out, dock.main);
  out += ",windows:";
  write_record_list(out, dock.windows, [](std::string& out, const DockWindow<Pane>& window) {
    out += "(rect:";
    write_rect(out, window.rect);
    out += ",tree:";
    write_tree(out, window.tree);
    out += ')';
  });
  out += ",focus:";
  if (dock.focus) {
    // The outer parentheses belong to Some and the inner ones to the record, as in
    // Some((surface:0,node:2)); the reader's payload rules depend on both pairs.
    out += "Some((surface:";
    write_index(out, dock.focus->surface);
    out += ",node:";
    write_index(out, dock.focus->node);
    out += "))";
  } else {
    out += "None";
  }
  out += ')';
}

DockLayout read_dock_layout(RecordReader& r, const RecordValue& value) {
  auto f = r.fields(&value, dock_fields, "struct DockState");
  DockLayout dock;
  if (auto main = r.required(value, f, 0)) dock.main = read_tree(r, *main);
  dock.windows = r.list<DockWindow<Pane>>(r.required(value, f, 1), read_window);
  dock.focus = r.option<DockPlace>(r.required(value, f, 2), read_place);
  // A failed read leaves defaults in the layout, so only a complete one is judged. The refusal
  // carries the position of the whole dock value.
  if (!r.failed() && !is_valid_dock_state(dock))
    r.refuse(value, "invalid value: a dock layout whose tree is broken or holds a pane twice");
  return dock;
}

}  // namespace vel

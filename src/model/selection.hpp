#pragma once

#include <cstddef>
#include <cstdint>

#include "model/id.hpp"

namespace vel {

// The one selected item of the active view: an element or a relationship by id, a view reference or a
// note by its index in the view's lists, or nothing. The canvas, the panes and the edit actions share it.
struct Selection {
  enum class Kind : std::uint8_t { None, Element, Relationship, ViewRef, Note };

  Kind kind = Kind::None;
  Id id;                  // Element and Relationship
  std::size_t index = 0;  // ViewRef and Note

  static Selection none() { return {}; }
  static Selection element(const Id& id) { return {Kind::Element, id, 0}; }
  static Selection relationship(const Id& id) { return {Kind::Relationship, id, 0}; }
  static Selection view_ref(std::size_t index) { return {Kind::ViewRef, {}, index}; }
  static Selection note(std::size_t index) { return {Kind::Note, {}, index}; }

  bool is_none() const { return kind == Kind::None; }
  bool is_element(const Id& element) const { return kind == Kind::Element && id == element; }
  bool is_relationship(const Id& relationship) const {
    return kind == Kind::Relationship && id == relationship;
  }
  bool is_view_ref(std::size_t i) const { return kind == Kind::ViewRef && index == i; }
  bool is_note(std::size_t i) const { return kind == Kind::Note && index == i; }

  friend bool operator==(const Selection&, const Selection&) = default;
};

}  // namespace vel

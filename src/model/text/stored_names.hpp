#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "model/catalogue.hpp"

namespace vel {

// The one stored name of each value of each enumeration, as files and settings hold it (not display names).
template <class E>
std::span<const std::string_view> stored_names();

template <>
std::span<const std::string_view> stored_names<ElementType>();
template <>
std::span<const std::string_view> stored_names<RelationshipKind>();
template <>
std::span<const std::string_view> stored_names<AccessKind>();
template <>
std::span<const std::string_view> stored_names<BpmnKind>();
template <>
std::span<const std::string_view> stored_names<Criticality>();
template <>
std::span<const std::string_view> stored_names<RaciLetter>();
template <>
std::span<const std::string_view> stored_names<Notation>();
template <>
std::span<const std::string_view> stored_names<Routing>();
template <>
std::span<const std::string_view> stored_names<Multiplicity>();
template <>
std::span<const std::string_view> stored_names<DmnKind>();
template <>
std::span<const std::string_view> stored_names<HitPolicy>();
template <>
std::span<const std::string_view> stored_names<Aggregation>();

template <class E>
std::string_view stored_name(E value) {
  return stored_names<E>()[static_cast<std::size_t>(value)];
}

// Exact, case-sensitive match against the stored names; no positions, no display names.
template <class E>
std::optional<E> value_of_stored_name(std::string_view name) {
  auto names = stored_names<E>();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

}  // namespace vel

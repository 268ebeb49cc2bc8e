#pragma once

#include <optional>
#include <string>

#include "model/records.hpp"

namespace vel::test {

// Appends a relationship without consulting the allowed-relationship table: the analysis works on any.
inline Id relate(Model& model, RelationshipType type, const Id& source, const Id& target) {
  const Id id = new_id();
  model.relationships.push_back(Relationship{id, type, source, target});
  return id;
}
inline Id relate(Model& model, RelationshipKind kind, const Id& source, const Id& target) {
  return relate(model, RelationshipType::of(kind), source, target);
}

inline Id add_rated(Model& model, ElementType kind, std::string name, std::optional<Criticality> criticality,
                    std::string owner = {}, std::optional<double> cost = std::nullopt) {
  const Id id = add_element(model, kind, std::move(name));
  Element& e = *find_element_mut(model, id);
  e.criticality = criticality;
  e.owner = std::move(owner);
  e.cost = cost;
  return id;
}

// A small landscape: an application service serving two processes (one also by a second, weak flow), a
// component realising the service and reading and writing data; names, owners and costs that test the
// writers' quoting and escaping.
struct ReportFixture {
  Model model;
  Id service, component, order, invoice, data, archive;

  ReportFixture() {
    service =
        add_rated(model, ElementType::Service, "Klantportaal & API", Criticality::High, "Team <Web>", 1234.5);
    component = add_rated(model, ElementType::ApplicationComponent, "=HYPERLINK(\"x\")", Criticality::Extreme,
                          "  IT  ", 1e6);
    order = add_rated(model, ElementType::Process, "Order; \"spoed\"", Criticality::Medium, "IT");
    invoice = add_rated(model, ElementType::Process, "", std::nullopt, "", 12.05);
    data = add_rated(model, ElementType::DataObject, "Regel een\r\nregel twee", Criticality::None, "@beheer",
                     -0.5);
    archive = add_rated(model, ElementType::WorkPackage, "Archief", Criticality::Limited, "IT", 0.004);
    relate(model, RelationshipKind::Serving, service, order);
    relate(model, RelationshipKind::Serving, service, invoice);
    relate(model, RelationshipKind::Triggering, order, invoice);
    relate(model, RelationshipKind::Realization, component, service);
    relate(model, RelationshipType::access_of(AccessKind::Read), component, data);
    relate(model, RelationshipKind::Realization, service, archive);
    relate(model, RelationshipKind::Composition, archive, invoice);
  }
};

}  // namespace vel::test

/*
 * Holds the stock templates as literal tables and combines or prunes template lists. Each filled
 * table passes through build, which adds straight routing and empty bendpoints to its
 * relationships. Within a table, parent, source and target are zero-based positions in that
 * table's own element list, so inserting or removing an element means renumbering the references
 * to those after it. Nothing checks these numbers here.
 */
#include "settings/builtin_templates.hpp"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <utility>

namespace vel {

namespace {

using E = ElementType;

// The rectangle of a contained element uses the same origin as that of its container, not one
// relative to it. An empty parent places the element directly in the view.
struct ElementRow {
  ElementType kind;
  const char* name;
  Rect rect;
  std::optional<std::size_t> parent;
};

// Set nesting only where the target names the source as its parent. apply_template drops a parent
// that has no such relationship, so a contained element needs both the parent position and this
// row.
struct RelationshipRow {
  std::size_t source;
  std::size_t target;
  RelationshipType kind;
  bool nesting;
};

Template build(const char* name, const char* description, std::initializer_list<ElementRow> elements,
               std::initializer_list<RelationshipRow> relationships) {
  Template t = new_template(name, description);
  // Rows are copied in order and none is skipped, which keeps the positions used by the
  // relationships valid.
  for (const ElementRow& e : elements) t.elements.push_back({e.kind, e.name, e.rect, e.parent});
  for (const RelationshipRow& r : relationships)
    t.relationships.push_back({r.kind, r.source, r.target, r.nesting, Routing::Straight, {}});
  return t;
}

// Takes two corners, not a corner and a size: box(40, 40, 180, 100) is 140 wide and 60 high, the
// size of every box below that contains nothing.
constexpr Rect box(float x0, float y0, float x1, float y1) {
  return {{x0, y0}, {x1, y1}};
}

const RelationshipType aggregation = RelationshipType::of(RelationshipKind::Aggregation);
const RelationshipType assignment = RelationshipType::of(RelationshipKind::Assignment);
const RelationshipType composition = RelationshipType::of(RelationshipKind::Composition);
const RelationshipType flow = RelationshipType::of(RelationshipKind::Flow);
const RelationshipType influence = RelationshipType::of(RelationshipKind::Influence);
const RelationshipType realization = RelationshipType::of(RelationshipKind::Realization);
const RelationshipType serving = RelationshipType::of(RelationshipKind::Serving);
const RelationshipType triggering = RelationshipType::of(RelationshipKind::Triggering);
// For access, the source is the element that reads or writes and the target is the data, whichever
// way the data moves; the access kind carries that difference.
const RelationshipType reads = RelationshipType::access_of(AccessKind::Read);
const RelationshipType writes = RelationshipType::access_of(AccessKind::Write);
const RelationshipType undirected = RelationshipType::association(false);

}  // namespace

Template new_template(std::string name, std::string description) {
  return Template{std::move(name), std::move(description), {}, {}};
}

std::vector<Template> builtin_templates() {
  std::vector<Template> list;
  list.push_back(new_template("Lege view", "Een view zonder elementen."));
  // Elements 0, 3 and 6 are the layers, each 120 high with 60 between them: 0 to 120, 180 to 300,
  // 360 to 480. The first six relationships tie the contents to their layer; the other five
  // connect elements within or across layers, such as 4 serving 2.
  list.push_back(build("Gelaagd overzicht",
                       "Business, applicatie en technologie onder elkaar, met hoe ze elkaar bedienen.",
                       {{E::Grouping, "Business", box(0, 0, 540, 120), {}},
                        {E::Role, "Rol", box(40, 40, 180, 100), 0},
                        {E::Process, "Bedrijfsproces", box(360, 40, 500, 100), 0},
                        {E::Grouping, "Applicatie", box(0, 180, 540, 300), {}},
                        {E::Service, "Applicatiedienst", box(360, 220, 500, 280), 3},
                        {E::ApplicationComponent, "Applicatie", box(40, 220, 180, 280), 3},
                        {E::Grouping, "Technologie", box(0, 360, 540, 480), {}},
                        {E::SystemSoftware, "Database", box(360, 400, 500, 460), 6},
                        {E::Node, "Server", box(40, 400, 180, 460), 6}},
                       {{0, 1, aggregation, true},
                        {0, 2, aggregation, true},
                        {3, 4, aggregation, true},
                        {3, 5, aggregation, true},
                        {6, 7, aggregation, true},
                        {6, 8, aggregation, true},
                        {1, 2, assignment, false},
                        {4, 2, serving, false},
                        {5, 4, realization, false},
                        {7, 5, serving, false},
                        {8, 7, assignment, false}}));
  // Nothing is contained here, so every parent is empty and no relationship nests. The four boxes
  // of the main line start 200 apart, leaving gaps of 60; the performer has its centre at x 370,
  // midway between the centres of the two steps at 270 and 470.
  list.push_back(build("Bedrijfsproces",
                       "Een proces van begin tot eind, met wie het uitvoert en wat het oplevert.",
                       {{E::Event, "Start", box(0, 120, 140, 180), {}},
                        {E::Process, "Stap 1", box(200, 120, 340, 180), {}},
                        {E::Process, "Stap 2", box(400, 120, 540, 180), {}},
                        {E::Event, "Einde", box(600, 120, 740, 180), {}},
                        {E::Role, "Uitvoerder", box(300, 0, 440, 60), {}},
                        {E::BusinessObject, "Bedrijfsobject", box(400, 240, 540, 300), {}}},
                       {{0, 1, triggering, false},
                        {1, 2, triggering, false},
                        {2, 3, triggering, false},
                        {4, 1, assignment, false},
                        {4, 2, assignment, false},
                        {2, 5, writes, false}}));
  // Element 2 lies inside 1 and needs the composition row to stay there. The two flows run from
  // source system 0 through platform 1 to target system 3, and the platform reads data object 4.
  list.push_back(
      build("Applicatie-integratie", "Applicaties die gegevens uitwisselen via een interface.",
            {{E::ApplicationComponent, "Bronsysteem", box(0, 40, 140, 100), {}},
             {E::ApplicationComponent, "Integratieplatform", box(240, 0, 440, 140), {}},
             {E::ApplicationInterface, "API", box(270, 60, 410, 120), 1},
             {E::ApplicationComponent, "Doelsysteem", box(540, 40, 680, 100), {}},
             {E::DataObject, "Gegevens", box(270, 220, 410, 280), {}}},
            {{1, 2, composition, true}, {0, 1, flow, false}, {1, 3, flow, false}, {1, 4, reads, false}}));
  // The realization rows run up the page: 6 and 5 realize 4, and 4 realizes goal 3. Their sources
  // therefore have higher numbers than their targets, unlike the associations and the influence
  // above them.
  list.push_back(build("Motivatie", "Van belanghebbende en drijfveer naar doel, resultaat en eis.",
                       {{E::Stakeholder, "Belanghebbende", box(0, 0, 140, 60), {}},
                        {E::Driver, "Drijfveer", box(200, 0, 340, 60), {}},
                        {E::Assessment, "Beoordeling", box(400, 0, 540, 60), {}},
                        {E::Goal, "Doel", box(400, 120, 540, 180), {}},
                        {E::Outcome, "Resultaat", box(400, 240, 540, 300), {}},
                        {E::Principle, "Principe", box(200, 240, 340, 300), {}},
                        {E::Requirement, "Eis", box(400, 360, 540, 420), {}}},
                       {{0, 1, undirected, false},
                        {1, 2, undirected, false},
                        {2, 3, influence, false},
                        {4, 3, realization, false},
                        {5, 4, realization, false},
                        {6, 4, realization, false}}));
  // The three parts start at x 20, 200 and 380 and lie at y 60 to 120 inside a box of 560 by 140,
  // which leaves a strip of 60 above them. Relationships 4 to 0 and 0 to 5 concern the main
  // capability as a whole, not its parts.
  list.push_back(build("Capabilities",
                       "Een capability-kaart: hoofdcapability met deelcapabilities en de middelen ervoor.",
                       {{E::Capability, "Kerncapability", box(0, 0, 560, 140), {}},
                        {E::Capability, "Deelcapability 1", box(20, 60, 160, 120), 0},
                        {E::Capability, "Deelcapability 2", box(200, 60, 340, 120), 0},
                        {E::Capability, "Deelcapability 3", box(380, 60, 520, 120), 0},
                        {E::Resource, "Middel", box(0, 220, 140, 280), {}},
                        {E::ValueStream, "Waardestroom", box(420, 220, 560, 280), {}}},
                       {{0, 1, composition, true},
                        {0, 2, composition, true},
                        {0, 3, composition, true},
                        {4, 0, assignment, false},
                        {0, 5, serving, false}}));
  // The path to the desired situation is indirect: project 2 realizes deliverable 3, which
  // realizes plateau 1.
  list.push_back(build("Migratie", "Van huidige naar gewenste situatie via een project.",
                       {{E::Plateau, "Huidige situatie", box(0, 0, 140, 60), {}},
                        {E::Plateau, "Gewenste situatie", box(400, 0, 540, 60), {}},
                        {E::WorkPackage, "Project", box(0, 160, 140, 220), {}},
                        {E::Deliverable, "Oplevering", box(400, 160, 540, 220), {}}},
                       {{0, 1, triggering, false}, {2, 3, realization, false}, {3, 1, realization, false}}));
  return list;
}

std::vector<Template> all_templates(const std::vector<Template>& builtin, const std::vector<Template>& user) {
  // Names are not compared, so a user template with the name of a built-in one appears as a second
  // entry.
  std::vector<Template> list = builtin;
  list.insert(list.end(), user.begin(), user.end());
  return list;
}

// Without a match the list stays as it is. The name must not be a view into one of the list's own
// templates: erasing moves templates about while the comparison still reads it.
void remove_templates_named(std::vector<Template>& templates, std::string_view name) {
  std::erase_if(templates, [&](const Template& t) { return t.name == name; });
}

}  // namespace vel

#include "paint/view_places.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "paint/recording.hpp"
#include "paint/view_renderer_fixture.hpp"

namespace vel {
namespace {

using testing::Recording;
using testing::SampleView;

// The view drawn with the places kept, or with fresh ones, as SVG text.
std::string drawing(SampleView& s, ViewPlaces* kept) {
  Recording rec;
  if (kept)
    paint_view(rec.painter, s.doc, s.view(), {}, {}, {1, black, white}, {}, *kept);
  else
    paint_view(rec.painter, s.doc, s.view(), {}, {}, {1, black, white}, {});
  return rec.svg();
}

// Whatever changed between two drawings, the places kept from the earlier ones draw what fresh places draw:
// containers before their contents, no line for a nesting, nothing for a connection whose end is gone.
TEST(ViewPlaces, KeptPlacesDrawWhatFreshPlacesDraw) {
  SampleView s;
  const Id a = s.node(ElementType::BusinessActor, "A", {{0, 0}, {300, 200}});
  const Id b = s.node(ElementType::Role, "B", {{400, 0}, {500, 60}});
  const Id c = s.node(ElementType::Role, "C", {{400, 200}, {500, 260}});
  const Id ab = s.connect(RelationshipKind::Assignment, a, b);
  s.connect(RelationshipKind::Serving, b, c);
  Model& m = s.doc.model;
  Diagram& v = s.view();
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"nothing", [] {}},
      {"a node moved",
       [&] {
         find_node_mut(v, c)->rect = {{420, 220}, {520, 280}};
       }},
      {"a node nested, its connection standing for the nesting",
       [&] {
         Node& inner = *find_node_mut(v, b);
         inner.rect = {{20, 20}, {120, 80}};
         inner.parent = a;
         inner.nesting = ab;
       }},
      {"the container listed after its content", [&] { std::ranges::reverse(v.nodes); }},
      {"records added before the view's own",
       [&] {
         m.elements.insert(m.elements.begin(), Element{new_id(), ElementType::Goal, "Eerst"});
         m.relationships.insert(
             m.relationships.begin(),
             Relationship{new_id(), RelationshipType::of(RelationshipKind::Influence), a, c});
       }},
      {"a relationship reconnected", [&] { m.relationships.back().source = a; }},
      {"the model replaced, as an undo does", [&] { m = Model(m); }},
      {"an end's node removed",
       [&] { std::erase_if(v.nodes, [&](const Node& n) { return n.element == c; }); }},
      {"an end's element removed",
       [&] { std::erase_if(m.elements, [&](const Element& e) { return e.id == a; }); }},
  };
  ViewPlaces kept;
  EXPECT_NE(drawing(s, &kept), "");
  for (const auto& [what, change] : changes) {
    change();
    EXPECT_EQ(drawing(s, &kept), drawing(s, nullptr)) << what;
  }
}

}  // namespace
}  // namespace vel

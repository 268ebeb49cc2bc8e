/*
 * Draws the notation-dependent sections of one element in a small window and clicks the last item
 * they draw, to test the button that makes or opens a decision table. The position of that item is
 * measured while drawing, so a test calls show once with idle input before it can click. The
 * click's effect is then read from the element and from state.decision_table_window.
 */
#include "app/panes/notation_element_properties.hpp"

#include "app/app_fixture.hpp"
#include "app/commands/document_commands.hpp"
#include "model/operations/relationship_operations.hpp"

namespace vel::test {
namespace {

class NotationElementProperties : public AppFixture {
 protected:
  Id decision;
  ImVec2 last_item;  // the centre of the last item the sections drew

  void SetUp() override {
    Document doc = new_document();
    decision = add_element(doc.model, ElementType::Process, "Korting");
    Id age = add_element(doc.model, ElementType::BusinessObject, "Leeftijd");
    // The decision reads "Leeftijd"; this relationship is where the new table's single input comes
    // from.
    add_relationship(doc.model, RelationshipType::access_of(AccessKind::Read), decision, age);
    Diagram& view = doc.diagrams[0];
    view.notation = Notation::Dmn;
    view.nodes = {Node{decision, {{0, 0}, {120, 60}}, {}, {}, {}, DmnKind::Decision},
                  Node{age, {{0, 100}, {120, 160}}, {}, {}, {}, DmnKind::InputData}};
    install_document(state, std::move(doc), std::nullopt);
  }
  // The sections alone, in a window of their own.
  void show(const InputScript& script, const Id& element) {
    gui.run(script, [&] {
      ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
      ImGui::SetNextWindowSize(ImVec2(400.0f, 300.0f));
      ImGui::Begin("eigenschappen-proef");
      show_notation_element_properties(state, element);
      // Must directly follow the sections: the toolkit reports the rectangle of the item submitted
      // last, and anything drawn in between would take its place.
      ImVec2 min = ImGui::GetItemRectMin();
      ImVec2 max = ImGui::GetItemRectMax();
      last_item = ImVec2((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
      ImGui::End();
      noted_changes.check(state);
    });
  }
};

TEST_F(NotationElementProperties, TheDecisionButtonMakesTheTableOnceAndOpensTheWindow) {
  show({input::Idle{}}, decision);
  show(click(last_item), decision);
  const Element* element = find_element(state.document.model, decision);
  ASSERT_TRUE(element->decision_table);
  EXPECT_EQ(element->decision_table->inputs.size(), 1u);
  EXPECT_EQ(element->decision_table->inputs[0].label, "Leeftijd");
  EXPECT_EQ(element->decision_table->outputs[0].label, "Korting");
  ASSERT_TRUE(state.decision_table_window);
  EXPECT_EQ(state.decision_table_window->element_id, decision);

  // A mark set by hand. If the second click built the table anew, it would be gone.
  find_element_mut(state.document.model, decision)->decision_table->rules[0].annotation = "eigen";
  note_document_change(state, element_change(decision));
  // Leftover input from an earlier session of the window; opening the window again has to start
  // with none.
  state.decision_table_window->test_inputs = {"18"};
  show(click(last_item), decision);  // now "Beslistabel bewerken…"
  EXPECT_EQ(find_element(state.document.model, decision)->decision_table->rules[0].annotation, "eigen");
  EXPECT_TRUE(state.decision_table_window->test_inputs.empty());
}

TEST_F(NotationElementProperties, InputDataHasNoDecisionButton) {
  // The second element added in SetUp, shown as InputData.
  Id age = state.document.model.elements[1].id;
  show({input::Idle{}}, age);
  // Clicks where the decision button would be if the sections ended with one, as they do for a
  // Decision.
  show(click(last_item), age);
  EXPECT_FALSE(state.decision_table_window);
  EXPECT_FALSE(find_element(state.document.model, age)->decision_table);
}

}  // namespace
}  // namespace vel::test

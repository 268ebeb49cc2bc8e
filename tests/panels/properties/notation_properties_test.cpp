/*
 * Checks which kinds and element types the properties offer for a BPMN or DMN node, and what
 * choosing a BPMN kind does to the node and its element. The kind is stored on the node, while the
 * difference between gateways is also kept on the element as its or-junction flag.
 */
#include "panels/properties/notation_properties.hpp"

#include <gtest/gtest.h>

#include "bpmn/bpmn_kinds.hpp"

namespace vel {
namespace {

using K = BpmnKind;

TEST(NotationProperties, BpmnChoicesKeepTheElementType) {
  // The choices include the current kind itself; a kind without alternatives, such as DataStore,
  // gives a list of one.
  EXPECT_EQ(bpmn_kind_choices(K::UserTask),
            (std::vector<K>{K::Task, K::UserTask, K::ManualTask, K::ServiceTask, K::ScriptTask, K::SubProcess,
                            K::CallActivity}));
  EXPECT_EQ(bpmn_kind_choices(K::DataObject), (std::vector<K>{K::DataObject, K::Message}));
  EXPECT_EQ(bpmn_kind_choices(K::DataStore), std::vector<K>{K::DataStore});
  EXPECT_EQ(bpmn_kind_choices(K::Annotation), std::vector<K>{K::Annotation});
}

TEST(NotationProperties, GatewaysSetTheOrJunctionFlag) {
  Element gateway{new_id(), ElementType::Junction, ""};
  // Starts true so that the parallel gateway has to clear it.
  gateway.or_junction = true;
  Node node{gateway.id, {}, {}, {}, K::ExclusiveGateway, {}};
  set_bpmn_kind(gateway, node, K::ParallelGateway);
  EXPECT_EQ(node.bpmn, K::ParallelGateway);
  EXPECT_FALSE(gateway.or_junction);
  EXPECT_EQ(bpmn_kind_hint(*node.bpmn), "And-junction");
  set_bpmn_kind(gateway, node, K::InclusiveGateway);
  EXPECT_TRUE(gateway.or_junction);
  // An element that is no junction keeps its flag false when its kind changes.
  Element task{new_id(), ElementType::Process, "Doe"};
  Node task_node{task.id, {}, {}, {}, K::Task, {}};
  set_bpmn_kind(task, task_node, K::ServiceTask);
  EXPECT_FALSE(task.or_junction);
}

TEST(NotationProperties, OnlyDecisionsInputDataAndKnowledgeSourcesChooseAType) {
  using T = ElementType;
  // Copied into a vector because std::span has no equality operator.
  auto choices = [](DmnKind k) {
    std::span<const ElementType> c = dmn_type_choices(k);
    return std::vector<ElementType>(c.begin(), c.end());
  };
  EXPECT_EQ(choices(DmnKind::Decision), (std::vector<T>{T::Process, T::Function}));
  EXPECT_EQ(choices(DmnKind::InputData), (std::vector<T>{T::BusinessObject, T::DataObject}));
  EXPECT_EQ(choices(DmnKind::KnowledgeSource), (std::vector<T>{T::Requirement, T::Principle}));
  for (DmnKind k : {DmnKind::KnowledgeModel, DmnKind::DecisionService, DmnKind::Group, DmnKind::Annotation})
    EXPECT_TRUE(choices(k).empty());
}

}  // namespace
}  // namespace vel

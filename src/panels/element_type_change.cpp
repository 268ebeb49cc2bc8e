/*
 * Tries the new type on each relationship touching the element and writes it only after the loop,
 * so a refusal halfway leaves nothing to undo.
 */
#include "panels/element_type_change.hpp"

#include "model/relationship_rules.hpp"

namespace vel {

Status change_element_type(Model& model, const Id& element, ElementType type) {
  Element* changed = find_element_mut(model, element);
  if (!changed) return ok_status();
  for (const Relationship& r : model.relationships) {
    if (r.source != element && r.target != element) continue;
    const Element* source = r.source == element ? changed : find_element(model, r.source);
    const Element* target = r.target == element ? changed : find_element(model, r.target);
    // A relationship with an end missing from the model can't be judged and doesn't block the
    // change.
    if (!source || !target) continue;
    // A relationship from the element to itself gets the new type at both ends.
    ElementType source_type = r.source == element ? type : source->kind;
    ElementType target_type = r.target == element ? type : target->kind;
    if (!is_relationship_allowed(r.kind, source_type, target_type))
      return fail("Kan geen " + std::string(element_type_display_name(type)) + " worden: de " +
                  std::string(relationship_type_display_name(r.kind)) + "-relatie mag dan niet meer");
  }
  changed->kind = type;
  return ok_status();
}

}  // namespace vel

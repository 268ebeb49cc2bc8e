#include "model/model_error.hpp"

#include "model/text/id_text.hpp"

namespace vel {

std::string missing_element_text(std::string_view name) {
  return "element " + std::string(name) + " bestaat niet";
}

std::string format_model_error(const ModelError& error) {
  if (const auto* missing = std::get_if<ElementNotFound>(&error))
    return missing_element_text(id_text(missing->id));
  const auto& refused = std::get<NotAllowed>(error);
  // The carried access kind or direction is never part of the text.
  std::string text(relationship_type_display_name(refused.kind));
  text += " van ";
  text += element_type_display_name(refused.source);
  text += " naar ";
  text += element_type_display_name(refused.target);
  text += " is niet toegestaan";
  return text;
}

}  // namespace vel

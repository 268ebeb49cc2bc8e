#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/template.hpp"

namespace vel {

// A template of the name and description, with no elements and no relationships.
Template new_template(std::string name, std::string description);

// The seven templates that come with the program, in the order the templates window lists them. Each call
// builds them anew.
std::vector<Template> builtin_templates();

// The list the templates window shows: the built-in templates followed by copies of the user's own.
std::vector<Template> all_templates(const std::vector<Template>& builtin, const std::vector<Template>& user);

// Removes every template whose name equals the text byte for byte; the others keep their order.
void remove_templates_named(std::vector<Template>& templates, std::string_view name);

}  // namespace vel

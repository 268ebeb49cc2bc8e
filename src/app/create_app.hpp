#pragma once

#include <string>
#include <vector>

#include "app/app_state.hpp"

namespace vel {

// The application state at start: a new document, saved as it is, with one open tab, then the document named
// by the first command-line argument (after the program name) when its extension is exactly `quindar`. A
// document that cannot be read leaves the new one, with the reader's message in the status text.
AppState create_app(const std::vector<std::string>& arguments);

}  // namespace vel

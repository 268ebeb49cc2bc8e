#pragma once

#include <vector>

#include "app/app_state.hpp"
#include "platform/file_dialogs/file_dialogs.hpp"

namespace vel {

// What the window shows in one frame (RaciMatrixLists).
RaciMatrixLists raci_matrix_lists(const Document& document, const RaciMatrixCache& cache,
                                  const RaciMatrixWindow& window);

// The window "RACI-matrix" over the whole repository, while `raci_window` is set: every Business Actor and
// Role as a column and every Process and Function as a row, filtered, edited and exported as CSV. Its
// requests are applied after drawing; the close button drops the window's state.
void show_raci_matrix_window(AppState& state, FileDialogs& dialogs);

// Opens the window with empty texts and every filter off; an open window keeps its filters.
void open_raci_matrix_window(AppState& state);

}  // namespace vel

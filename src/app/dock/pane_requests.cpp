/*
 * Empties the request fields that panes fill while they are drawn, and passes each request to the
 * clipboard or the file dialogs.
 */
#include "app/dock/pane_requests.hpp"

#include <utility>

#include "erd/sql_scripts.hpp"
#include "interchange/export_format.hpp"
#include "platform/safe_write.hpp"

namespace vel {

namespace {

void save_database_sql(AppState& state, FileDialogs& dialogs, const Id& database) {
  const Element* element = find_element(state.document.model, database);
  // A database no longer in the model still gets a file name to propose.
  const std::string name = element ? element->name : std::string("database");
  const auto chosen = dialogs.save_file({"SQL", {"sql"}}, safe_file_name(name) + ".sql", std::nullopt);
  // A cancelled dialog leaves the earlier status text standing.
  if (!chosen) return;
  if (Status written = write_file_safely(*chosen, database_sql_script(state.document.model, database));
      !written) {
    state.canvas.status = "opslaan mislukt: " + written.error();
    return;
  }
  state.canvas.status = "SQL opgeslagen in " + chosen->string();
}

}  // namespace

void apply_pane_requests(AppState& state, const Services& services) {
  // The exchange clears the request before it is carried out, so one that fails is not repeated
  // every frame.
  if (auto text = std::exchange(state.clipboard_request, std::nullopt)) services.clipboard.set_text(*text);
  if (auto database = std::exchange(state.save_database_sql_request, std::nullopt))
    save_database_sql(state, services.file_dialogs, *database);
}

}  // namespace vel

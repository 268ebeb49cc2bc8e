#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/file_dialogs/file_dialogs.hpp"

struct DBusConnection;

namespace vel {

// The object path on which the portal answers a request made with this token by this connection.
std::string portal_request_path(const std::string& unique_name, const std::string& token);

// File dialogs of the desktop portal (org.freedesktop.portal.FileChooser) over the session bus.
class PortalFileDialogs : public FileDialogs {
 public:
  // Connects when a portal answers its version within a short time; nothing otherwise.
  static std::unique_ptr<PortalFileDialogs> connect(DialogWait while_waiting = {});
  ~PortalFileDialogs() override;

  std::optional<std::filesystem::path> open_file(const FileFilter& filter) override;
  std::optional<std::filesystem::path> save_file(
      const FileFilter& filter, const std::string& suggested_name,
      const std::optional<std::filesystem::path>& start_folder) override;
  std::optional<std::filesystem::path> pick_folder(
      const std::string& title, const std::optional<std::filesystem::path>& start_folder) override;

 private:
  PortalFileDialogs(DBusConnection* connection, DialogWait while_waiting)
      : connection_(connection), while_waiting_(std::move(while_waiting)) {}
  struct Request;
  std::optional<std::filesystem::path> ask(const Request& request);

  DBusConnection* connection_;
  DialogWait while_waiting_;
  unsigned next_token_ = 0;
};

}  // namespace vel

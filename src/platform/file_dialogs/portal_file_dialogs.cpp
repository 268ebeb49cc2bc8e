/*
 * Shows file dialogs by calling the portal over a private D-Bus connection and waiting for the
 * signal that carries the answer. The three public dialogs differ only in the request they fill
 * in; `ask` turns it into a method call, listens on the request's object path and reads the chosen
 * URI from the response. The helpers above it build and take apart the nested D-Bus values, whose
 * signatures must match what is appended. Requests run one at a time, since `ask` blocks until it
 * has an answer or the connection is lost.
 */
#include "platform/file_dialogs/portal_file_dialogs.hpp"

#include <dbus/dbus.h>

#include "platform/file_dialogs/file_uri.hpp"

namespace vel {

namespace {

constexpr const char* kPortalService = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kFileChooser = "org.freedesktop.portal.FileChooser";
// These limits bound the blocking method calls. The wait for the user's choice comes after them
// and has no limit.
constexpr int kVersionTimeoutMs = 500;
constexpr int kCallTimeoutMs = 5000;

// Owns one message reference.
struct Message {
  DBusMessage* message = nullptr;
  explicit Message(DBusMessage* m) : message(m) {}
  Message(const Message&) = delete;
  Message& operator=(const Message&) = delete;
  ~Message() {
    // A call that failed gives a null message, which holds no reference to release.
    if (message != nullptr) dbus_message_unref(message);
  }
};

void append_string(DBusMessageIter* iter, const std::string& text) {
  const char* value = text.c_str();
  // For strings libdbus wants the address of the pointer, and it copies the characters into the
  // message, so the text need not outlive this call.
  dbus_message_iter_append_basic(iter, DBUS_TYPE_STRING, &value);
}

// One entry {key: variant} of an a{sv} options dictionary; the callback writes the variant's value.
template <class WriteValue>
void append_option(DBusMessageIter* dict, const char* key, const char* signature, WriteValue write_value) {
  // Each open container has its own iterator. They are closed from the inside out, and the outer
  // one must not be appended to while an inner one is open.
  DBusMessageIter entry;
  DBusMessageIter variant;
  dbus_message_iter_open_container(dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
  dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
  dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, signature, &variant);
  write_value(&variant);
  dbus_message_iter_close_container(&entry, &variant);
  dbus_message_iter_close_container(dict, &entry);
}

void append_bool_option(DBusMessageIter* dict, const char* key, bool value) {
  append_option(dict, key, "b", [&](DBusMessageIter* v) {
    // D-Bus booleans are 32 bits wide in memory, so the address of a C++ bool must not be passed.
    dbus_bool_t flag = value ? TRUE : FALSE;
    dbus_message_iter_append_basic(v, DBUS_TYPE_BOOLEAN, &flag);
  });
}

void append_string_option(DBusMessageIter* dict, const char* key, const std::string& value) {
  append_option(dict, key, "s", [&](DBusMessageIter* v) { append_string(v, value); });
}

// A folder goes as a NUL-terminated byte array.
void append_folder_option(DBusMessageIter* dict, const std::filesystem::path& folder) {
  append_option(dict, "current_folder", "ay", [&](DBusMessageIter* v) {
    std::string bytes = folder.string();
    DBusMessageIter array;
    dbus_message_iter_open_container(v, DBUS_TYPE_ARRAY, "y", &array);
    const char* data = bytes.c_str();
    // The count takes in the closing NUL: "/tmp" goes as 5 bytes.
    dbus_message_iter_append_fixed_array(&array, DBUS_TYPE_BYTE, &data, static_cast<int>(bytes.size() + 1));
    dbus_message_iter_close_container(v, &array);
  });
}

// One filter (sa(us)): the label and a glob pattern (kind 0) per extension.
void append_filter(DBusMessageIter* iter, const FileFilter& filter) {
  // A label "Text" with the extension "txt" becomes ("Text", [(0, "*.txt")]).
  DBusMessageIter record;
  DBusMessageIter patterns;
  dbus_message_iter_open_container(iter, DBUS_TYPE_STRUCT, nullptr, &record);
  append_string(&record, filter.label);
  dbus_message_iter_open_container(&record, DBUS_TYPE_ARRAY, "(us)", &patterns);
  for (const auto& extension : filter.extensions) {
    DBusMessageIter pattern;
    dbus_uint32_t glob = 0;
    dbus_message_iter_open_container(&patterns, DBUS_TYPE_STRUCT, nullptr, &pattern);
    dbus_message_iter_append_basic(&pattern, DBUS_TYPE_UINT32, &glob);
    append_string(&pattern, "*." + extension);
    dbus_message_iter_close_container(&patterns, &pattern);
  }
  dbus_message_iter_close_container(&record, &patterns);
  dbus_message_iter_close_container(iter, &record);
}

void append_filter_options(DBusMessageIter* dict, const FileFilter& filter) {
  append_option(dict, "filters", "a(sa(us))", [&](DBusMessageIter* v) {
    DBusMessageIter list;
    dbus_message_iter_open_container(v, DBUS_TYPE_ARRAY, "(sa(us))", &list);
    append_filter(&list, filter);
    dbus_message_iter_close_container(v, &list);
  });
  // The preselected filter is written by the same function as the one in the list, so that the two
  // are equal.
  append_option(dict, "current_filter", "(sa(us))", [&](DBusMessageIter* v) { append_filter(v, filter); });
}

// Asks for the version property to learn whether the file chooser exists; the value itself is not
// read. An error reply or a timeout counts as no answer.
bool portal_answers(DBusConnection* connection) {
  Message call(
      dbus_message_new_method_call(kPortalService, kPortalPath, "org.freedesktop.DBus.Properties", "Get"));
  if (call.message == nullptr) return false;
  const char* interface_name = kFileChooser;
  const char* property = "version";
  dbus_message_append_args(call.message, DBUS_TYPE_STRING, &interface_name, DBUS_TYPE_STRING, &property,
                           DBUS_TYPE_INVALID);
  DBusError error;
  dbus_error_init(&error);
  Message reply(
      dbus_connection_send_with_reply_and_block(connection, call.message, kVersionTimeoutMs, &error));
  bool answered = reply.message != nullptr && !dbus_error_is_set(&error);
  dbus_error_free(&error);
  return answered;
}

// The first URI of a Response signal whose code is 0; codes 1 (cancelled) and 2 (ended otherwise) choose
// nothing.
std::optional<std::filesystem::path> chosen_path_of_response(DBusMessage* signal) {
  DBusMessageIter iter;
  // The type is checked before each value is read, because libdbus writes through the given
  // pointer according to the type it finds.
  if (!dbus_message_iter_init(signal, &iter) || dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_UINT32) {
    return std::nullopt;
  }
  dbus_uint32_t code = 1;
  dbus_message_iter_get_basic(&iter, &code);
  if (code != 0 || !dbus_message_iter_next(&iter) ||
      dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_ARRAY) {
    return std::nullopt;
  }
  DBusMessageIter dict;
  for (dbus_message_iter_recurse(&iter, &dict); dbus_message_iter_get_arg_type(&dict) == DBUS_TYPE_DICT_ENTRY;
       dbus_message_iter_next(&dict)) {
    DBusMessageIter entry;
    dbus_message_iter_recurse(&dict, &entry);
    const char* key = nullptr;
    dbus_message_iter_get_basic(&entry, &key);
    // Other keys are passed over, as the results may hold more than the URIs.
    if (std::string_view(key) != "uris" || !dbus_message_iter_next(&entry)) continue;
    DBusMessageIter variant;
    DBusMessageIter uris;
    dbus_message_iter_recurse(&entry, &variant);
    if (dbus_message_iter_get_arg_type(&variant) != DBUS_TYPE_ARRAY) return std::nullopt;
    dbus_message_iter_recurse(&variant, &uris);
    // An empty array has no element type to show here, so it also ends as nothing chosen.
    if (dbus_message_iter_get_arg_type(&uris) != DBUS_TYPE_STRING) return std::nullopt;
    const char* uri = nullptr;
    // The string belongs to the signal, so it is turned into a path while the caller still holds
    // the message.
    dbus_message_iter_get_basic(&uris, &uri);
    return path_from_file_uri(uri);
  }
  return std::nullopt;
}

std::string match_rule_of(const std::string& path) {
  return "type='signal',interface='org.freedesktop.portal.Request',member='Response',path='" + path + "'";
}

}  // namespace

// What differs between the dialogs. The filter is borrowed and must live until `ask` returns; a
// member left unset sends no option.
struct PortalFileDialogs::Request {
  const char* method;  // OpenFile or SaveFile
  std::string title;
  const FileFilter* filter = nullptr;
  std::optional<std::string> current_name;
  std::optional<std::filesystem::path> current_folder;
  bool directory = false;
};

std::string portal_request_path(const std::string& unique_name, const std::string& token) {
  // The name ":1.42" with the token "velmorand1" ends in "/request/1_42/velmorand1", because
  // colons and points are not allowed in an object path.
  std::string sender = unique_name.starts_with(':') ? unique_name.substr(1) : unique_name;
  for (char& c : sender) {
    if (c == '.') c = '_';
  }
  return std::string(kPortalPath) + "/request/" + sender + "/" + token;
}

std::unique_ptr<PortalFileDialogs> PortalFileDialogs::connect(DialogWait while_waiting) {
  DBusError error;
  dbus_error_init(&error);
  // A private connection keeps this class's message queue apart from that of any other D-Bus user
  // in the process. In return it must be closed here and not just released.
  DBusConnection* connection = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
  dbus_error_free(&error);
  if (connection == nullptr) return nullptr;
  // Bus connections by default end the process when the bus goes away; losing the dialogs must not
  // do that.
  dbus_connection_set_exit_on_disconnect(connection, FALSE);
  if (!portal_answers(connection)) {
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
    return nullptr;
  }
  return std::unique_ptr<PortalFileDialogs>(new PortalFileDialogs(connection, std::move(while_waiting)));
}

PortalFileDialogs::~PortalFileDialogs() {
  // A private connection has to be closed before its last reference is given up.
  dbus_connection_close(connection_);
  dbus_connection_unref(connection_);
}

std::optional<std::filesystem::path> PortalFileDialogs::ask(const Request& request) {
  // A new number per request gives each its own path, so a late response to an earlier dialog is
  // not taken for this one.
  std::string token = "velmorand" + std::to_string(++next_token_);
  std::string handle = portal_request_path(dbus_bus_get_unique_name(connection_), token);
  // Listen before asking, so that a quick answer is not missed.
  dbus_bus_add_match(connection_, match_rule_of(handle).c_str(), nullptr);

  Message call(dbus_message_new_method_call(kPortalService, kPortalPath, kFileChooser, request.method));
  DBusMessageIter args;
  DBusMessageIter options;
  dbus_message_iter_init_append(call.message, &args);
  append_string(&args, "");  // no parent window identifier
  append_string(&args, request.title);
  dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &options);
  append_string_option(&options, "handle_token", token);
  append_bool_option(&options, "modal", true);
  if (request.filter != nullptr) append_filter_options(&options, *request.filter);
  if (request.current_name) append_string_option(&options, "current_name", *request.current_name);
  if (request.current_folder) append_folder_option(&options, *request.current_folder);
  if (request.directory) append_bool_option(&options, "directory", true);
  dbus_message_iter_close_container(&args, &options);

  DBusError error;
  dbus_error_init(&error);
  // This reply only names the request; the user's choice comes later as a signal.
  Message reply(dbus_connection_send_with_reply_and_block(connection_, call.message, kCallTimeoutMs, &error));
  bool sent = reply.message != nullptr && !dbus_error_is_set(&error);
  dbus_error_free(&error);
  if (sent) {
    // Older portals answer on a path of their own choosing.
    const char* returned = nullptr;
    if (dbus_message_get_args(reply.message, nullptr, DBUS_TYPE_OBJECT_PATH, &returned, DBUS_TYPE_INVALID) &&
        handle != returned) {
      dbus_bus_remove_match(connection_, match_rule_of(handle).c_str(), nullptr);
      // The handle is replaced together with its rule, so that the comparison below and the last
      // removal use the path in force.
      handle = returned;
      dbus_bus_add_match(connection_, match_rule_of(handle).c_str(), nullptr);
    }
  }
  std::optional<std::filesystem::path> chosen;
  // A call that failed will bring no signal, so the wait is skipped and nothing is chosen.
  bool answered = !sent;
  // Without a callback there is nothing to do between slices, and -1 blocks until the connection
  // has something.
  const int slice_ms = while_waiting_ ? kDialogWaitSliceMs : -1;
  // Reading fails once the connection is lost, which ends the wait with nothing chosen.
  while (!answered && dbus_connection_read_write(connection_, slice_ms)) {
    // One read may bring several messages. Those that are not this request's response are released
    // and dropped.
    while (DBusMessage* raw = dbus_connection_pop_message(connection_)) {
      Message message(raw);
      if (dbus_message_is_signal(raw, "org.freedesktop.portal.Request", "Response") &&
          handle == dbus_message_get_path(raw)) {
        chosen = chosen_path_of_response(raw);
        answered = true;
        break;
      }
    }
    if (!answered && while_waiting_) while_waiting_();
  }
  dbus_bus_remove_match(connection_, match_rule_of(handle).c_str(), nullptr);
  return chosen;
}

std::optional<std::filesystem::path> PortalFileDialogs::open_file(const FileFilter& filter) {
  // The temporary request and the filter it points to both outlive the blocking call.
  return ask({.method = "OpenFile", .title = "Openen", .filter = &filter});
}

std::optional<std::filesystem::path> PortalFileDialogs::save_file(
    const FileFilter& filter, const std::string& suggested_name,
    const std::optional<std::filesystem::path>& start_folder) {
  return ask({.method = "SaveFile",
              .title = "Opslaan",
              .filter = &filter,
              .current_name = suggested_name,
              .current_folder = start_folder});
}

std::optional<std::filesystem::path> PortalFileDialogs::pick_folder(
    const std::string& title, const std::optional<std::filesystem::path>& start_folder) {
  // The portal has no separate method for folders: opening with the directory option picks one,
  // and no filter is sent.
  return ask({.method = "OpenFile", .title = title, .current_folder = start_folder, .directory = true});
}

}  // namespace vel

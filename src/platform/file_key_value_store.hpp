#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "model/result.hpp"
#include "platform/key_value_store.hpp"

namespace vel {

// What a storage file holds under its keys: texts, and other values as they stand in the file.
struct StoredValues {
  std::map<std::string, std::string> texts;
  std::map<std::string, std::string> others;
};

// The per-user storage: every key with its text in one JSON object file, read once at start and written
// whole (with its texts only: a value that is no text is read, but not written back).
class FileKeyValueStore : public KeyValueStore {
 public:
  // Reads the file when it exists; a missing or unreadable file starts an empty store. A file that is there
  // but does not read is kept aside under a new name before the first write, so that nothing in it is lost.
  explicit FileKeyValueStore(std::filesystem::path file);

  std::optional<std::string> get(const std::string& key) const override;
  std::optional<std::string> other_value(const std::string& key) const override;
  void set(const std::string& key, std::string text) override;
  // Until the file that did not read is kept aside.
  bool unreadable() const override { return unreadable_; }

  // Writes the file (and its folder) when a text changed since the last write.
  Status save();

 private:
  std::filesystem::path file_;
  StoredValues values_;
  bool changed_ = false;
  bool unreadable_ = false;
};

}  // namespace vel

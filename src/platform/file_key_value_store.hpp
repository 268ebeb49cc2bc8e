#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "model/result.hpp"
#include "platform/key_value_store.hpp"

namespace vel {

// The per-user storage: every key with its text in one JSON object file, read once at start and written
// whole.
class FileKeyValueStore : public KeyValueStore {
 public:
  // Reads the file when it exists; a missing or unreadable file starts an empty store. A file that is there
  // but does not read is kept aside under a new name before the first write, so that nothing in it is lost.
  explicit FileKeyValueStore(std::filesystem::path file);

  std::optional<std::string> get(const std::string& key) const override;
  void set(const std::string& key, std::string text) override;
  // Until the file that did not read is kept aside.
  bool unreadable() const override { return unreadable_; }

  // Writes the file (and its folder) when a text changed since the last write.
  Status save();

 private:
  std::filesystem::path file_;
  std::map<std::string, std::string> texts_;
  bool changed_ = false;
  bool unreadable_ = false;
};

}  // namespace vel

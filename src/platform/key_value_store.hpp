#pragma once

#include <map>
#include <optional>
#include <string>

namespace vel {

// The per-user storage of texts under keys (the stored settings live under one key).
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual std::optional<std::string> get(const std::string& key) const = 0;
  virtual void set(const std::string& key, std::string text) = 0;
  // Whether texts were stored that did not read: the store then started empty and keeps them aside before
  // its first write.
  virtual bool unreadable() const = 0;
};

// Keeps the texts in memory only; tests read and preset them through `texts`.
class FakeKeyValueStore : public KeyValueStore {
 public:
  std::optional<std::string> get(const std::string& key) const override {
    auto it = texts.find(key);
    if (it == texts.end()) return std::nullopt;
    return it->second;
  }
  void set(const std::string& key, std::string text) override { texts[key] = std::move(text); }
  bool unreadable() const override { return unreadable_texts; }

  std::map<std::string, std::string> texts;
  bool unreadable_texts = false;
};

}  // namespace vel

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
  // A value stored under the key that is no text (a number, an object, a list), as it stands in the
  // storage; none when the key holds a text or nothing.
  virtual std::optional<std::string> other_value(const std::string& key) const = 0;
  // Replaces the key's value, whatever it was, by the text.
  virtual void set(const std::string& key, std::string text) = 0;
  // Whether texts were stored that did not read: the store then started empty and keeps them aside before
  // its first write.
  virtual bool unreadable() const = 0;
};

// Keeps the texts in memory only; tests read and preset them through `texts`, and values that are no text
// through `other_values`.
class FakeKeyValueStore : public KeyValueStore {
 public:
  std::optional<std::string> get(const std::string& key) const override { return value_in(texts, key); }
  std::optional<std::string> other_value(const std::string& key) const override {
    return value_in(other_values, key);
  }
  void set(const std::string& key, std::string text) override {
    other_values.erase(key);
    texts[key] = std::move(text);
  }
  bool unreadable() const override { return unreadable_texts; }

  std::map<std::string, std::string> texts;
  std::map<std::string, std::string> other_values;
  bool unreadable_texts = false;

 private:
  static std::optional<std::string> value_in(const std::map<std::string, std::string>& values,
                                             const std::string& key) {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
};

}  // namespace vel

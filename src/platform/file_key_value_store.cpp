#include "platform/file_key_value_store.hpp"

#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/safe_write.hpp"
#include "platform/system_reason.hpp"

namespace vel {

namespace {

// Nesting deeper than this is refused: the store holds only texts under keys.
constexpr int max_depth = 64;

// A string stream that the reader never copies, so that its position is current when the handler is called.
struct PlaceKeepingStream : rapidjson::StringStream {
  using rapidjson::StringStream::StringStream;
};

// Takes the values directly under the top-level object, texts apart from the others (kept as they stand in
// the file), and passes over their nesting without following it on the stack.
class ValuesHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ValuesHandler> {
 public:
  ValuesHandler(const std::string& source, const PlaceKeepingStream& stream, StoredValues& values)
      : source_(source), stream_(stream), values_(values) {}

  bool Default() {
    if (depth_ == 1) keep_other_value(stream_.Tell());
    return depth_ > 0;
  }
  bool String(const char* text, rapidjson::SizeType length, bool) {
    if (depth_ == 1) {
      values_.texts[key_] = std::string(text, length);
      values_.others.erase(key_);
    }
    return depth_ > 0;
  }
  bool Key(const char* text, rapidjson::SizeType length, bool) {
    if (depth_ == 1) {
      key_.assign(text, length);
      value_start_ = stream_.Tell();
    }
    return true;
  }
  bool StartObject() { return ++depth_ <= max_depth; }
  bool EndObject(rapidjson::SizeType) { return end_nesting(); }
  bool StartArray() { return depth_ > 0 && ++depth_ <= max_depth; }
  bool EndArray(rapidjson::SizeType) { return end_nesting(); }

 private:
  // The reader tells the end of a nesting before it takes the closing bracket.
  bool end_nesting() {
    if (--depth_ == 1) keep_other_value(stream_.Tell() + 1);
    return true;
  }
  // The value just read under the current key, from after the key up to the end.
  void keep_other_value(std::size_t end) {
    std::string_view value(source_);
    value = value.substr(value_start_, end - value_start_);
    value.remove_prefix(std::min(value.find_first_not_of(" \t\r\n:"), value.size()));
    values_.others[key_] = std::string(value);
    values_.texts.erase(key_);
  }

  const std::string& source_;
  const PlaceKeepingStream& stream_;
  StoredValues& values_;
  std::string key_;
  std::size_t value_start_ = 0;
  int depth_ = 0;
};

// The values of the file, or none when a file is there that does not read as a whole.
std::optional<StoredValues> read_values(const std::filesystem::path& file) {
  StoredValues values;
  std::error_code missing;
  if (!std::filesystem::exists(file, missing)) return values;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream content;
  content << in.rdbuf();
  const std::string text = content.str();
  PlaceKeepingStream stream(text.c_str());
  ValuesHandler handler(text, stream, values);
  rapidjson::Reader reader;
  if (reader.Parse<rapidjson::kParseIterativeFlag>(stream, handler).IsError()) return std::nullopt;
  return values;
}

// Renames the file to the first free name "{file}.onleesbaar", "{file}.onleesbaar-2", ... beside it.
Status keep_aside(const std::filesystem::path& file) {
  for (int n = 1;; ++n) {
    std::filesystem::path aside = file;
    aside += n == 1 ? std::string(".onleesbaar") : ".onleesbaar-" + std::to_string(n);
    std::error_code error;
    if (std::filesystem::exists(aside, error)) continue;
    std::filesystem::rename(file, aside, error);
    if (error) return fail(system_reason(error));
    return ok_status();
  }
}

std::string write_texts(const std::map<std::string, std::string>& texts) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  for (const auto& [key, text] : texts) {
    writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
  }
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

}  // namespace

FileKeyValueStore::FileKeyValueStore(std::filesystem::path file) : file_(std::move(file)) {
  auto values = read_values(file_);
  unreadable_ = !values;
  if (values) values_ = std::move(*values);
}

std::optional<std::string> FileKeyValueStore::get(const std::string& key) const {
  auto it = values_.texts.find(key);
  if (it == values_.texts.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> FileKeyValueStore::other_value(const std::string& key) const {
  auto it = values_.others.find(key);
  if (it == values_.others.end()) return std::nullopt;
  return it->second;
}

void FileKeyValueStore::set(const std::string& key, std::string text) {
  const bool was_other = values_.others.erase(key) > 0;
  auto it = values_.texts.find(key);
  if (!was_other && it != values_.texts.end() && it->second == text) return;
  values_.texts[key] = std::move(text);
  changed_ = true;
}

Status FileKeyValueStore::save() {
  if (!changed_) return ok_status();
  std::error_code error;
  std::filesystem::create_directories(file_.parent_path(), error);
  if (error) return fail(system_reason(error));
  if (unreadable_ && std::filesystem::exists(file_, error)) {
    if (Status kept = keep_aside(file_); !kept) return kept;
  }
  unreadable_ = false;
  Status written = write_file_safely(file_, write_texts(values_.texts));
  if (written) changed_ = false;
  return written;
}

}  // namespace vel

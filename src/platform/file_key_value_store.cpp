#include "platform/file_key_value_store.hpp"

#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/safe_write.hpp"
#include "platform/system_reason.hpp"

namespace vel {

namespace {

// Nesting deeper than this is refused: the store holds only texts under keys.
constexpr int max_depth = 64;

// Takes the texts directly under the top-level object and passes over everything else, without following the
// nesting on the stack.
class TextsHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TextsHandler> {
 public:
  explicit TextsHandler(std::map<std::string, std::string>& texts) : texts_(texts) {}

  bool Default() { return depth_ > 0; }
  bool String(const char* text, rapidjson::SizeType length, bool) {
    if (depth_ == 1) texts_[key_] = std::string(text, length);
    return depth_ > 0;
  }
  bool Key(const char* text, rapidjson::SizeType length, bool) {
    if (depth_ == 1) key_.assign(text, length);
    return true;
  }
  bool StartObject() { return ++depth_ <= max_depth; }
  bool EndObject(rapidjson::SizeType) {
    --depth_;
    return true;
  }
  bool StartArray() { return depth_ > 0 && ++depth_ <= max_depth; }
  bool EndArray(rapidjson::SizeType) {
    --depth_;
    return true;
  }

 private:
  std::map<std::string, std::string>& texts_;
  std::string key_;
  int depth_ = 0;
};

// The texts of the file, or none when a file is there that does not read as a whole.
std::optional<std::map<std::string, std::string>> read_texts(const std::filesystem::path& file) {
  std::map<std::string, std::string> texts;
  std::error_code missing;
  if (!std::filesystem::exists(file, missing)) return texts;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream content;
  content << in.rdbuf();
  const std::string text = content.str();
  rapidjson::StringStream stream(text.c_str());
  TextsHandler handler(texts);
  rapidjson::Reader reader;
  if (reader.Parse<rapidjson::kParseIterativeFlag>(stream, handler).IsError()) return std::nullopt;
  return texts;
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
  auto texts = read_texts(file_);
  unreadable_ = !texts;
  if (texts) texts_ = std::move(*texts);
}

std::optional<std::string> FileKeyValueStore::get(const std::string& key) const {
  auto it = texts_.find(key);
  if (it == texts_.end()) return std::nullopt;
  return it->second;
}

void FileKeyValueStore::set(const std::string& key, std::string text) {
  auto it = texts_.find(key);
  if (it != texts_.end() && it->second == text) return;
  texts_[key] = std::move(text);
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
  Status written = write_file_safely(file_, write_texts(texts_));
  if (written) changed_ = false;
  return written;
}

}  // namespace vel

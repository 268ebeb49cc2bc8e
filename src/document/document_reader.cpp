#include "document/document_reader.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <unordered_map>
#include <unordered_set>

#include "document/line_readers.hpp"
#include "document/line_readers_from_text.hpp"
#include "document/model_file_reader.hpp"
#include "document/record_writer.hpp"
#include "document/snapshot_reader.hpp"
#include "model/model_error.hpp"
#include "model/operations/relationship_operations.hpp"
#include "model/operations/repair.hpp"
#include "model/text/id_text.hpp"
#include "model/text/unicode.hpp"
#include "platform/file_text.hpp"
#include "platform/heap_settings.hpp"
#include "platform/system_reason.hpp"

namespace vel {

namespace {

// What the lines of a JSON-lines file collect before the views they name are known.
using ViewContent = std::variant<NodeLine, ConnectionLine, ViewRefLine, NoteLine>;

struct LinesRead {
  std::string model_name;
  std::vector<Folder> folders;
  std::vector<Diagram> views;
  std::vector<Element> elements;
  std::vector<Relationship> relationships;
  std::vector<ViewContent> contents;
};

std::string_view without_carriage_return(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

Status check_header(std::string_view format, std::uint32_t version) {
  if (format != document_format_tag) return fail("onbekend formaat \"" + std::string(format) + "\"");
  if (version > document_format_version)
    return fail("dit bestand is gemaakt met een nieuwere versie (formaatversie " + std::to_string(version) +
                ")");
  return ok_status();
}

// Moves the record out of the line; the line is read into afresh next time.
void take_line(Line& line, LinesRead& read) {
  std::visit(
      [&](auto&& record) {
        using R = std::decay_t<decltype(record)>;
        if constexpr (std::is_same_v<R, ModelLine>) {
          read.model_name = std::move(record.name);
        } else if constexpr (std::is_same_v<R, Folder>) {
          read.folders.push_back(std::move(record));
        } else if constexpr (std::is_same_v<R, ViewLine>) {
          Diagram view;
          view.id = record.id;
          view.name = std::move(record.name);
          view.folder = record.folder;
          view.notation = record.notation;
          read.views.push_back(std::move(view));
        } else if constexpr (std::is_same_v<R, Element>) {
          read.elements.push_back(std::move(record));
        } else if constexpr (std::is_same_v<R, Relationship>) {
          read.relationships.push_back(std::move(record));
        } else {
          read.contents.emplace_back(std::move(record));
        }
      },
      line);
}

void attach(ViewContent&& content, Diagram& view) {
  std::visit(
      [&](auto&& line) {
        using R = std::decay_t<decltype(line)>;
        if constexpr (std::is_same_v<R, NodeLine>) {
          view.nodes.push_back(
              Node{line.element, rect_of(line.placement), line.parent, line.nesting, line.bpmn, line.dmn});
        } else if constexpr (std::is_same_v<R, ConnectionLine>) {
          Connection connection{line.relationship, line.routing, {}};
          connection.bendpoints.reserve(line.bendpoints.size());
          for (auto [x, y] : line.bendpoints)
            connection.bendpoints.push_back({static_cast<float>(x), static_cast<float>(y)});
          view.connections.push_back(std::move(connection));
        } else if constexpr (std::is_same_v<R, ViewRefLine>) {
          view.view_refs.push_back(ViewRef{line.target, rect_of(line.placement)});
        } else {
          view.notes.push_back(Note{rect_of(line.placement), std::move(line.text)});
        }
      },
      std::move(content));
}

const Id& view_of(const ViewContent& content) {
  return std::visit([](const auto& line) -> const Id& { return line.view; }, content);
}

bool is_blank_line(std::string_view line) {
  for (char c : line) {
    if (static_cast<unsigned char>(c) >= 0x80) return is_blank(line);
    if (c != ' ' && c != '\t' && c != '\r' && c != '\v' && c != '\f') return false;
  }
  return true;
}

struct RecordCounts {
  std::size_t elements = 0;
  std::size_t relationships = 0;
  std::size_t contents = 0;
};

// A line starting with the prefix is counted only when it is as long as the shortest record of its kind, so
// that the room made for the counted records is bounded by what the bytes can hold.
struct RecordStart {
  std::string_view prefix;
  std::size_t shortest;
};

// How many element, relationship and view-content lines the text holds, judged by the way the writer starts
// them: room for that many records lets the lists grow once. Only a guess; what is read never depends on it.
RecordCounts expected_record_counts(std::string_view text) {
  constexpr RecordStart element_start{
      R"({"type":"element",)",
      sizeof R"({"type":"element","id":0,"kind":"Node","name":"","documentation":""})" - 1};
  constexpr RecordStart relationship_start{
      R"({"type":"relationship",)",
      sizeof R"({"type":"relationship","id":0,"kind":"Flow","source":0,"target":0,"name":""})" - 1};
  constexpr RecordStart content_starts[] = {
      {R"({"type":"node",)",
       sizeof R"({"type":"node","view":0,"element":0,"x":0,"y":0,"width":0,"height":0})" - 1},
      {R"({"type":"connection",)",
       sizeof R"({"type":"connection","view":0,"relationship":0,"routing":"Manual"})" - 1},
      {R"({"type":"view_ref",)",
       sizeof R"({"type":"view_ref","view":0,"target":0,"x":0,"y":0,"width":0,"height":0})" - 1},
      {R"({"type":"note",)",
       sizeof R"({"type":"note","view":0,"text":"","x":0,"y":0,"width":0,"height":0})" - 1}};
  const auto starts = [](std::string_view line, const RecordStart& start) {
    return line.size() >= start.shortest && line.starts_with(start.prefix);
  };
  RecordCounts counts;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    const std::string_view line =
        text.substr(at, end == std::string_view::npos ? text.size() - at : end - at);
    if (starts(line, element_start)) {
      ++counts.elements;
    } else if (starts(line, relationship_start)) {
      ++counts.relationships;
    } else {
      for (const RecordStart& start : content_starts)
        if (starts(line, start)) ++counts.contents;
    }
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return counts;
}

// The file's pages already read are given back as the reading goes on, where the text is a file's.
Result<Document> read_lines(std::string_view text, TextBytes bytes, RecordReading reading, FileText* source) {
  LinesRead read;
  Line line_read;
  RecordCounts expected = expected_record_counts(text);
  read.elements.reserve(expected.elements);
  read.relationships.reserve(expected.relationships);
  read.contents.reserve(expected.contents);
  std::size_t number = 1;
  std::size_t start = text.find('\n');
  while (start != std::string_view::npos) {
    ++start;
    ++number;
    if (source) source->give_back_before(start);
    std::size_t end = text.find('\n', start);
    std::string_view line = without_carriage_return(
        text.substr(start, end == std::string_view::npos ? text.size() - start : end - start));
    start = end;
    if (is_blank_line(line)) continue;
    if (reading == RecordReading::Direct && bytes == TextBytes::ValidUtf8 && scan_line(line, line_read)) {
      take_line(line_read, read);
      continue;
    }
    if (auto parsed = parse_line_into(line, line_read, bytes); !parsed)
      return refuse<Document>("ongeldige regel " + std::to_string(number) + ": " + parsed.error());
    take_line(line_read, read);
  }

  std::unordered_map<Id, std::size_t, IdHash> view_positions;
  view_positions.reserve(read.views.size());
  for (std::size_t i = 0; i < read.views.size(); ++i) view_positions[read.views[i].id] = i;
  for (auto& content : read.contents) {
    auto found = view_positions.find(view_of(content));
    if (found != view_positions.end()) attach(std::move(content), read.views[found->second]);
  }

  Document doc;
  doc.model = new_model(std::move(read.model_name), std::move(read.elements), std::move(read.relationships));
  doc.diagrams = std::move(read.views);
  doc.folders = std::move(read.folders);
  return doc;
}

// Version 1 files may hold views without an id, or with a repeated one.
void repair_version_1_view_ids(Document& doc) {
  std::unordered_set<Id, IdHash> met;
  for (std::size_t i = 0; i < doc.diagrams.size(); ++i) {
    Id& id = doc.diagrams[i].id;
    if (id.is_nil() || met.contains(id)) {
      id = legacy_id("view-zonder-nummer", i);
    } else {
      met.insert(id);
    }
  }
}

// The id of the first record that repeats an earlier one's; every lookup and deletion by id presumes there
// is none. The records' index is built on the way, for the lookups that follow.
template <class Record>
std::optional<Id> repeated_id(const std::vector<Record>& records, const IdIndex& index) {
  const auto at = index.index_all(records, [](const Record& record) -> const Id& { return record.id; });
  if (!at) return std::nullopt;
  return records[*at].id;
}

Result<Document> finish(Document&& doc) {
  const std::optional<Id> repeated_element = repeated_id(doc.model.elements, doc.model.element_index);
  if (auto checked = check_relationships(doc.model); !checked)
    return refuse<Document>("ongeldig model: " + format_model_error(checked.error()));
  if (repeated_element)
    return refuse<Document>("ongeldig model: element " + id_text(*repeated_element) +
                            " komt meer dan één keer voor");
  if (auto id = repeated_id(doc.model.relationships, doc.model.relationship_index))
    return refuse<Document>("ongeldig model: relatie " + id_text(*id) + " komt meer dan één keer voor");
  if (doc.diagrams.empty()) doc.diagrams = new_document().diagrams;
  repair_document(doc);
  return std::move(doc);
}

// The text's bytes are either known to be valid UTF-8 or left to the parse to judge where they stand.
// A file's text is read once from start to end and its read pages given back in the lines form.
Result<Document> parse_text(std::string_view text, TextBytes bytes, RecordReading reading,
                            FileText* source = nullptr) {
  std::string_view first_line = without_carriage_return(text.substr(0, text.find('\n')));
  if (auto header = may_be_header(first_line) ? parse_header(first_line) : refuse<Header>({})) {
    if (auto checked = check_header(header->format, header->version); !checked)
      return refuse<Document>(checked.error());
    auto doc = read_lines(text, bytes, reading, source);
    if (!doc) return doc;
    return finish(std::move(*doc));
  }

  std::optional<ModelFile> scanned;
  if (reading == RecordReading::Direct && bytes == TextBytes::ValidUtf8) scanned = scan_model_file(text);
  auto file = scanned ? Result<ModelFile>(std::move(*scanned)) : parse_model_file(text, bytes);
  if (!file) return refuse<Document>("ongeldig bestand: " + file.error());
  if (auto checked = check_header(file->format, file->version); !checked)
    return refuse<Document>(checked.error());
  if (file->version == 1) repair_version_1_view_ids(file->document);
  return finish(std::move(file->document));
}

Result<Document> read_failure(int error) {
  return refuse<Document>("openen mislukt: " + system_reason(error));
}

Result<Document> read_file(const std::string& path) {
  auto file = read_file_text(path);
  if (!file) return read_failure(file.error());
  const std::string_view text = file->text();
  if (!is_valid_utf8(text)) return refuse<Document>("openen mislukt: geen geldige UTF-8-tekst");
  // The records take about the file's size, and the lists worked out beside them a quarter more.
  prepare_heap_growth(text.size() + text.size() / 4);
  return parse_text(text, TextBytes::ValidUtf8, RecordReading::Direct, &*file);
}

}  // namespace

// A document larger than the memory left is refused like a file that cannot be read.
Result<Document> parse_document(std::string_view text, RecordReading reading) {
  try {
    // One check of the whole text spares the parse a check of every string.
    return parse_text(text, is_valid_utf8(text) ? TextBytes::ValidUtf8 : TextBytes::Unchecked, reading);
  } catch (const std::bad_alloc&) {
    return read_failure(ENOMEM);
  }
}

Result<Document> read_document_file(const std::string& path) {
  try {
    return read_file(path);
  } catch (const std::bad_alloc&) {
    return read_failure(ENOMEM);
  }
}

}  // namespace vel

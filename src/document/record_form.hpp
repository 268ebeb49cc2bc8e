#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "document/json/json_scanner.hpp"
#include "document/json/json_value.hpp"

namespace vel {

// What an absent field becomes.
enum class WhenAbsent : std::uint8_t {
  Required,          // refused: "missing field", or "invalid length" in the array form
  Default,           // keeps the value the record starts with
  NoneInObjectOnly,  // none when absent from an object; the array form must still hold it (possibly null)
};

template <class R>
struct Field {
  std::string_view name;
  WhenAbsent absent;
  Status (*read)(const JsonValue& value, R& record);
};

// How a record is read: its fields in declaration order (also the array positions) and the name its refusals
// use ("struct Element").
template <class R, std::size_t N>
struct RecordForm {
  std::string_view name;
  bool takes_array;
  std::array<Field<R>, N> fields;
};

// The members an object-form reader walks: a range of one object, less one member that was taken out (the
// `type` tag of a line).
struct MemberRange {
  JsonValue::ConstMemberIterator first;
  JsonValue::ConstMemberIterator last;
  const JsonMember* taken = nullptr;

  static MemberRange of(const JsonValue& object) { return {object.MemberBegin(), object.MemberEnd()}; }
};

// The index of the field of that name, or N; see find_field for `next`.
template <class R, std::size_t N>
std::size_t field_index(const RecordForm<R, N>& form, std::string_view name, std::size_t& next) {
  return find_field(N, name, next, [&](std::size_t k) { return form.fields[k].name; });
}

// The object form: members in order, a repeated known member refused before its value is looked at, unknown
// members passed over, then the first absent required field in declaration order.
template <class R, std::size_t N>
Status read_object_form(MemberRange members, const RecordForm<R, N>& form, R& record) {
  std::array<bool, N> seen{};
  std::size_t next = 0;
  for (auto m = members.first; m != members.last; ++m) {
    if (&*m == members.taken) continue;
    const std::size_t i = field_index(form, string_of(m->name), next);
    if (i == N) continue;
    if (seen[i]) return fail(duplicate_field(form.fields[i].name));
    seen[i] = true;
    if (auto read = form.fields[i].read(m->value, record); !read) return read;
  }
  for (std::size_t i = 0; i < N; ++i)
    if (!seen[i] && form.fields[i].absent == WhenAbsent::Required)
      return fail(missing_field(form.fields[i].name));
  return ok_status();
}

// The array form: items by position; a short array may end only where every remaining field has a default; a
// long one is refused after its fields were read.
template <class R, std::size_t N>
Status read_array_form(const JsonValue* items, std::size_t count, const RecordForm<R, N>& form, R& record) {
  for (std::size_t i = 0; i < N; ++i) {
    if (i < count) {
      if (auto read = form.fields[i].read(items[i], record); !read) return read;
    } else if (form.fields[i].absent != WhenAbsent::Default) {
      return fail(invalid_length(i, size_text(form.name, N)));
    }
  }
  if (count > N) return fail(invalid_length(count, sequence_size_text(N)));
  return ok_status();
}

// The content a record reader takes: the members of an object, or the items of an array.
struct RecordBody {
  bool is_object = true;
  MemberRange members;
  const JsonValue* items = nullptr;
  std::size_t count = 0;

  static RecordBody of_object(MemberRange members) { return {true, members}; }
  static RecordBody of_items(const JsonValue* items, std::size_t count) { return {false, {}, items, count}; }
};

// Reads the body into a record that holds the values of absent default fields.
template <class R, std::size_t N>
Status read_body_into(const RecordBody& body, const RecordForm<R, N>& form, R& record) {
  if (body.is_object) return read_object_form(body.members, form, record);
  if (form.takes_array) return read_array_form(body.items, body.count, form, record);
  return fail("invalid type: sequence, expected " + std::string(form.name));
}

template <class R, std::size_t N>
Result<R> read_record_body(const RecordBody& body, const RecordForm<R, N>& form, R record = R{}) {
  if (auto read = read_body_into(body, form, record); !read) return refuse<R>(read.error());
  return record;
}

// A record from one JSON value: an object, or an array where the record takes one.
template <class R, std::size_t N>
Result<R> read_record(const JsonValue& v, const RecordForm<R, N>& form, R record = R{}) {
  if (v.IsObject())
    return read_record_body(RecordBody::of_object(MemberRange::of(v)), form, std::move(record));
  if (v.IsArray() && form.takes_array)
    return read_record_body(RecordBody::of_items(v.Begin(), v.Size()), form, std::move(record));
  return refuse<R>(invalid_type(v, form.name));
}

}  // namespace vel

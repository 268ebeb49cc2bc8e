/*
 * Writes CREATE TABLE scripts for one table, one database or a whole view. The database and view
 * entry points gather tables into parts; write_script drops repeats, orders each part so that
 * referenced tables come first, and numbers the tables across the script. table_statement then
 * asks through a callback where a referenced table stands, and writes an inline foreign key,
 * defers the column to an ALTER TABLE at the end, or leaves the reference out with a remark. Names
 * reach the text through quote_sql_identifier or inert_text, and column types through plain_type,
 * which has TEXT take the place of what it does not accept.
 */
#include "erd/sql_scripts.hpp"

#include <glib.h>

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "erd/erd_tables.hpp"
#include "erd/sql_words.hpp"
#include "model/text/unicode.hpp"

namespace vel {

namespace {

bool is_ascii_letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool plain_identifier(std::string_view name) {
  if (name.empty() || is_ascii_digit(name.front())) return false;
  for (char c : name)
    if (!is_ascii_letter(c) && !is_ascii_digit(c) && c != '_') return false;
  return true;
}

// Text for a comment line or an identifier: every control character and line separator becomes a blank, so
// that a name can neither end the comment or identifier nor put its own text into the script.
std::string inert_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Without the cast, bytes above 0x7F are negative where char is signed, and every accented
    // letter would pass as a control character below 0x20.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) {
      out += ' ';
    } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85) {
      out += ' ';  // next line
      ++i;
    } else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
               (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
                static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
      out += ' ';  // line and paragraph separator
      i += 2;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Folds ASCII letters alone, whatever the locale, which is enough for the SQL words it compares.
bool equals_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (g_ascii_toupper(a[i]) != g_ascii_toupper(b[i])) return false;
  return true;
}

// Reads the pieces of a column type from its front; each reader takes its piece and tells whether it was
// there.
struct TypeText {
  // A reader that fails may already have taken part of its piece, as size() has taken the
  // parenthesis of "(x". The caller must then give up or put back a saved copy, as literal() does.
  std::string_view rest;

  bool blanks() {
    const std::size_t n = std::min(rest.find_first_not_of(' '), rest.size());
    rest.remove_prefix(n);
    return n > 0;
  }
  bool take(char c) {
    if (rest.empty() || rest.front() != c) return false;
    rest.remove_prefix(1);
    return true;
  }
  bool digits() {
    std::size_t n = 0;
    while (n < rest.size() && is_ascii_digit(rest[n])) ++n;
    rest.remove_prefix(n);
    return n > 0;
  }
  std::string_view word() {
    if (rest.empty() || !is_ascii_letter(rest.front())) return {};
    std::size_t n = 1;
    while (n < rest.size() && (is_ascii_letter(rest[n]) || is_ascii_digit(rest[n]) || rest[n] == '_')) ++n;
    const std::string_view taken = rest.substr(0, n);
    rest.remove_prefix(n);
    return taken;
  }
  // "(10)" or "(10,2)", blanks allowed inside.
  bool size() {
    if (!take('(')) return false;
    blanks();
    if (!digits()) return false;
    blanks();
    if (take(',')) {
      blanks();
      if (!digits()) return false;
      blanks();
    }
    return take(')');
  }
  // A signed decimal number with an optional fraction and exponent.
  bool number() {
    // 5, .5, 5. and -.5e3 pass; a lone sign or point and an exponent without digits do not.
    if (!take('-')) take('+');
    const bool whole = digits();
    const bool fraction = take('.') && digits();
    if (!whole && !fraction) return false;
    if (take('e') || take('E')) {
      if (!take('-')) take('+');
      return digits();
    }
    return true;
  }
  // A quoted text whose quotes inside are doubled and which holds no control character and no reverse solidus
  // (a database that takes it for an escape would end the text elsewhere).
  bool quoted() {
    if (!take('\'')) return false;
    for (;;) {
      if (rest.empty()) return false;
      const auto c = static_cast<unsigned char>(rest.front());
      rest.remove_prefix(1);
      if (c < 0x20 || c == 0x7F || c == '\\') return false;
      // A quote directly after a quote belongs to the text and is taken with it; a single one ends
      // it. In 'it''s' the reading goes on past the pair and stops after the last quote.
      if (c == '\'' && !take('\'')) return true;
    }
  }
  bool literal() {
    const TypeText before = *this;
    if (quoted()) return true;
    *this = before;
    // The number has to stop at a blank or at the end of the text, so 12abc is turned away.
    if (number() && (rest.empty() || rest.front() == ' ')) return true;
    *this = before;
    const std::string_view w = word();
    for (std::string_view known :
         {"NULL", "TRUE", "FALSE", "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP"})
      if (equals_ignoring_case(w, known)) return true;
    return false;
  }
};

// A type that can stand in a statement as it is, since it cannot reach beyond its column: words, at most one
// size in parentheses, more words, and at the end a DEFAULT with a number, a quoted text, NULL, TRUE, FALSE
// or the current date or time.
bool plain_type(std::string_view type) {
  // VARCHAR (10) DEFAULT 'x' goes through as a word, a size, the word DEFAULT and a literal with
  // nothing after it. INTEGER, b TEXT stops at the comma, where word() finds nothing. A second
  // size fails the same way, since sized sends its parenthesis on to word(). Empty text is refused
  // too, as first is still set.
  TypeText t{type};
  bool sized = false;
  bool first = true;
  for (;;) {
    t.blanks();
    if (t.rest.empty()) return !first;
    if (!sized && !first && t.rest.front() == '(') {
      if (!t.size()) return false;
      sized = true;
      continue;
    }
    const std::string_view w = t.word();
    if (w.empty()) return false;
    if (!first && equals_ignoring_case(w, "DEFAULT")) {
      if (!t.blanks() || !t.literal()) return false;
      t.blanks();
      return t.rest.empty();
    }
    first = false;
  }
}

std::string column_type(const Column& column) {
  const std::string_view type = unicode_trim(column.data_type);
  return plain_type(type) ? std::string(type) : std::string("TEXT");
}

std::vector<const Column*> primary_key_columns(const Element& table) {
  std::vector<const Column*> keys;
  for (const Column& c : table.columns)
    if (c.primary_key) keys.push_back(&c);
  return keys;
}

std::string dotted(const Element& table, const Column& column) {
  return inert_text(table.name) + "." + inert_text(column.name);
}

// Where a referenced table stands in the script relative to the statement being written.
enum class Reach { Before, Later, Absent };
using ReachOf = std::function<Reach(const Id&)>;

struct Statement {
  std::string text;      // comment lines and the CREATE TABLE statement
  std::string deferred;  // comment and ALTER TABLE lines for the end of the script
};

// Works in two passes over the columns. The first settles what becomes of each reference and the
// second writes the lines. Remarks are added to the text before CREATE TABLE is, so they stand
// above the statement and not inside it.
Statement table_statement(const Model& model, const Element& table, const ReachOf& reach) {
  Statement out;
  const std::string table_name = quote_sql_identifier(table.name);
  std::vector<std::string> body, foreign_keys;
  std::vector<const Column*> deferred;

  struct Plan {
    const Element* target = nullptr;
    Reach reach = Reach::Absent;
  };
  std::vector<Plan> plans(table.columns.size());
  // Counts the columns left in CREATE TABLE, which must keep at least one. With two plain columns
  // that both refer to later tables, the first is deferred and the count falls to 1, so the second
  // stays inline and loses its reference with a remark.
  std::size_t kept_columns = table.columns.size();
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    const Column& c = table.columns[i];
    if (!c.references) continue;
    const Element* target = find_element(model, *c.references);
    if (!target) continue;
    plans[i].target = target;
    // The foreign key names one target column, and the calls to front() below rely on this check.
    if (primary_key_columns(*target).size() != 1) {
      out.text += "-- Verwijzing van " + dotted(table, c) + " naar " + inert_text(target->name) +
                  " weggelaten: die tabel heeft niet precies één primary-key-kolom\n";
      plans[i].target = nullptr;
      continue;
    }
    // A table may refer to itself inside its own CREATE TABLE, so this case needs no position.
    plans[i].reach = target->id == table.id ? Reach::Before : reach(target->id);
    // A key column is never deferred, because the PRIMARY KEY line of the same statement has to
    // name it.
    if (plans[i].reach == Reach::Later && !c.primary_key && kept_columns > 1) {
      --kept_columns;
    } else if (plans[i].reach == Reach::Later) {
      out.text += "-- Verwijzing van " + dotted(table, c) + " naar " + inert_text(target->name) +
                  " weggelaten: die tabel komt later in dit script\n";
      plans[i].reach = Reach::Absent;
    } else if (plans[i].reach == Reach::Absent) {
      out.text += "-- Verwijzing van " + dotted(table, c) + " naar " + inert_text(target->name) +
                  " weggelaten: die tabel staat niet in dit script\n";
    }
  }

  std::vector<std::string> keys;
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    const Column& c = table.columns[i];
    // A blank type becomes TEXT without a remark; only a type that was filled in and replaced is
    // reported.
    const std::string_view type = unicode_trim(c.data_type);
    if (!type.empty() && !plain_type(type))
      out.text += "-- Kolom " + dotted(table, c) + ": type " + inert_text(type) + " vervangen door TEXT\n";
    if (plans[i].target && plans[i].reach == Reach::Later) {
      deferred.push_back(&c);
      continue;
    }
    body.push_back(sql_column_line(c));
    if (c.primary_key) keys.push_back(quote_sql_identifier(c.name));
    if (plans[i].target && plans[i].reach == Reach::Before)
      foreign_keys.push_back("    FOREIGN KEY (" + quote_sql_identifier(c.name) + ") REFERENCES " +
                             quote_sql_identifier(plans[i].target->name) + " (" +
                             quote_sql_identifier(primary_key_columns(*plans[i].target).front()->name) + ")");
  }
  if (!keys.empty()) {
    std::string line = "    PRIMARY KEY (";
    for (std::size_t i = 0; i < keys.size(); ++i) line += (i ? ", " : "") + keys[i];
    body.push_back(line + ")");
  }
  body.insert(body.end(), foreign_keys.begin(), foreign_keys.end());

  out.text += "CREATE TABLE " + table_name + " (\n";
  for (std::size_t i = 0; i < body.size(); ++i) out.text += (i ? ",\n" : "") + body[i];
  out.text += "\n);\n";

  // Every column here has a target that was found and has one key column, which the dereference
  // and front() below depend on.
  for (const Column* c : deferred) {
    const Element& target = *find_element(model, *c->references);
    if (c->not_null || c->unique)
      out.deferred += "-- " + dotted(table, *c) + " komt pas na tabel " + inert_text(target.name) +
                      " en krijgt daarom geen NOT NULL of UNIQUE\n";
    out.deferred += "ALTER TABLE " + table_name + " ADD COLUMN " + quote_sql_identifier(c->name) + " " +
                    column_type(*c) + " REFERENCES " + quote_sql_identifier(target.name) + " (" +
                    quote_sql_identifier(primary_key_columns(target).front()->name) + ");\n";
  }
  return out;
}

// The tables of one part of a script in an order where a referenced table of the same part comes first;
// tables in a ring keep their order.
std::vector<Id> referenced_first(const Model& model, const std::vector<Id>& tables) {
  std::unordered_map<Id, std::size_t> index;
  for (std::size_t i = 0; i < tables.size(); ++i) index.emplace(tables[i], i);
  std::vector<std::vector<std::size_t>> needs(tables.size());
  // A reference to the table itself is skipped, or the table would wait for itself. A reference
  // outside this part puts no demand on the order.
  for (std::size_t i = 0; i < tables.size(); ++i)
    if (const Element* t = find_element(model, tables[i]))
      for (const Column& c : t->columns)
        if (c.references && *c.references != tables[i])
          if (auto found = index.find(*c.references); found != index.end()) needs[i].push_back(found->second);
  std::vector<bool> placed(tables.size(), false);
  std::vector<Id> order;
  // Each round places the first table in the list whose needs are all placed, then starts from the
  // front again. With A referring to C in the list A, B, C the order becomes B, C, A.
  while (order.size() < tables.size()) {
    std::optional<std::size_t> next;
    for (std::size_t i = 0; i < tables.size() && !next; ++i) {
      if (placed[i]) continue;
      bool ready = true;
      for (std::size_t n : needs[i]) ready = ready && placed[n];
      if (ready) next = i;
    }
    // Nothing is ready when the remaining tables wait on a ring. Placing the first one regardless
    // lets the loop go on; its reference to a table placed later is then deferred or dropped by
    // table_statement.
    if (!next)
      for (std::size_t i = 0; i < tables.size() && !next; ++i)
        if (!placed[i]) next = i;
    placed[*next] = true;
    order.push_back(tables[*next]);
  }
  return order;
}

struct ScriptPart {
  std::string heading;
  std::vector<Id> tables;
};

std::string write_script(const Model& model, std::vector<ScriptPart> parts) {
  std::unordered_set<Id> taken;
  for (ScriptPart& part : parts) {
    // A table listed twice stays in the first part that names it, so it is created once.
    std::erase_if(part.tables, [&](const Id& t) { return !taken.insert(t).second; });
    part.tables = referenced_first(model, part.tables);
  }
  // Numbered over all parts and after the ordering, since a reference can cross from one part to
  // another.
  std::unordered_map<Id, std::size_t> position;
  for (const ScriptPart& part : parts)
    for (const Id& t : part.tables) position.emplace(t, position.size());

  std::vector<std::string> texts;
  std::string deferred;
  for (const ScriptPart& part : parts) {
    std::string text = part.heading;
    for (const Id& t : part.tables) {
      const Element* table = find_element(model, t);
      if (!table) continue;
      text += '\n';
      // Other tables write no foreign key to a table skipped here, as it has no primary key
      // column.
      if (table->columns.empty()) {
        text += "-- Tabel " + inert_text(table->name) + " heeft geen kolommen en wordt overgeslagen\n";
        continue;
      }
      const std::size_t here = position.at(t);
      Statement s = table_statement(model, *table, [&](const Id& target) {
        auto found = position.find(target);
        if (found == position.end()) return Reach::Absent;
        return found->second < here ? Reach::Before : Reach::Later;
      });
      text += s.text;
      deferred += s.deferred;
    }
    texts.push_back(std::move(text));
  }
  // These lines follow every CREATE TABLE, so the tables they refer to have been made by then.
  if (!deferred.empty())
    texts.push_back("-- Verwijzingen naar tabellen die later in dit script staan\n" + deferred);
  std::string script;
  for (std::size_t i = 0; i < texts.size(); ++i) script += (i ? "\n" : "") + texts[i];
  return script;
}

std::optional<Id> database_of_table(const Model& model, const Id& table) {
  for (const Relationship& r : model.relationships) {
    if (r.source != table || r.kind.kind != RelationshipKind::Realization) continue;
    const Element* target = find_element(model, r.target);
    if (target && target->kind == ElementType::DataObject) return r.target;
  }
  return std::nullopt;
}

ScriptPart database_part(const Model& model, const Id& database) {
  const Element* d = find_element(model, database);
  return {d ? "-- Database: " + inert_text(d->name) + "\n" : std::string(),
          tables_of_database(model, database)};
}

}  // namespace

std::string quote_sql_identifier(std::string_view name) {
  // Blanking comes before trimming, so that a control character at either end is cut off too. The
  // trimmed view points into inert, which has to outlive it.
  const std::string inert = inert_text(name);
  const std::string_view trimmed = unicode_trim(inert);
  if (plain_identifier(trimmed) && !is_reserved_sql_word(trimmed)) return std::string(trimmed);
  std::string quoted = "\"";
  // A quote inside the name is doubled, so a"b becomes "a""b" and the name cannot end early.
  for (char c : trimmed) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string sql_column_line(const Column& column) {
  std::string line = "    " + quote_sql_identifier(column.name) + " " + column_type(column);
  if (column.primary_key || column.not_null) line += " NOT NULL";
  if (column.unique && !column.primary_key) line += " UNIQUE";
  return line;
}

std::string create_table_sql(const Model& model, const Id& table) {
  const Element* t = find_element(model, table);
  if (!t) return {};
  // Answering Before for every table keeps each column in the statement itself, so nothing is
  // deferred and the text alone is complete.
  return table_statement(model, *t, [](const Id&) { return Reach::Before; }).text;
}

std::string database_sql_script(const Model& model, const Id& database) {
  return write_script(model, {database_part(model, database)});
}

std::string view_sql_script(const Model& model, const Diagram& view) {
  std::vector<ScriptPart> parts;
  std::unordered_set<Id> shown_databases;
  for (const Node& node : view.nodes) {
    const Element* e = find_element(model, node.element);
    if (!e || e->kind != ElementType::DataObject) continue;
    shown_databases.insert(e->id);
    // Brings in every table that realises the database, drawn in this view or not.
    parts.push_back(database_part(model, e->id));
  }
  ScriptPart free{"-- Tabellen zonder database in deze view\n", {}};
  for (const Node& node : view.nodes) {
    const Element* e = find_element(model, node.element);
    if (!e || e->kind != ElementType::Artifact) continue;
    const auto database = database_of_table(model, e->id);
    if (!database || !shown_databases.contains(*database)) free.tables.push_back(e->id);
  }
  // The free tables come last, so a reference to one of them from a database's table counts as
  // Later and is deferred where the column allows it.
  if (!free.tables.empty()) parts.push_back(std::move(free));
  return write_script(model, std::move(parts));
}

}  // namespace vel

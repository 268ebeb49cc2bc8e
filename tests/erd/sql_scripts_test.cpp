/*
 * Checks SQL generation by comparing scripts made from small hand-built models with exact expected
 * text, and by running two larger scripts in real databases. The tests climb from one identifier
 * to one column line, one table, one database and a whole view, so a failure low down usually
 * explains those above it. Tables are created first and their references filled in afterwards,
 * because a reference needs the id that creation returns. The last two tests write the script to a
 * file, hand it to a shell script that runs it in SQLite and PostgreSQL, and read back the tables
 * and foreign keys listed there.
 */
#include "erd/sql_scripts.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <utility>

#include "model/view_builder.hpp"
#include "support/xml_schema.hpp"

namespace vel {
namespace {

namespace fs = std::filesystem;

// The three flags are positional and easy to swap: pk, not_null, unique. So column("id",
// "INTEGER", true, false, true) is a key column marked unique but not marked required, and
// column("naam", "VARCHAR(100)", false, true) is a required plain column.
Column column(const char* name, const char* type, bool pk = false, bool not_null = false, bool unique = false,
              std::optional<Id> references = std::nullopt) {
  return Column{name, type, pk, not_null, unique, references};
}

// Owns the model of one test and hands out ids rather than pointers to elements. Each access looks
// the element up again by its id, so adding more tables in between does no harm.
struct ErdModel {
  Model model;
  // The element is added by name alone and then looked up again to receive its columns. Their
  // order here is the order the generated statement must keep.
  Id table(const char* name, std::vector<Column> columns) {
    const Id id = add_element(model, ElementType::Artifact, name);
    find_element_mut(model, id)->columns = std::move(columns);
    return id;
  }
  Id database(const char* name) { return add_element(model, ElementType::DataObject, name); }
  // Membership of a database is a Realization relationship that runs from the table to the
  // database; the order of the two arguments matters.
  void realize(const Id& table, const Id& database) {
    test::put_relationship(model, RelationshipKind::Realization, table, database);
  }
  // Gives a reference into the stored column, so an assignment through it changes the model
  // itself. The index counts from zero and is not checked: it must be below the number of columns
  // given to table().
  Column& col(const Id& table, std::size_t i) { return find_element_mut(model, table)->columns[i]; }
};

TEST(QuoteSqlIdentifier, PlainNamesStayBareEverythingElseIsQuoted) {
  struct Case {
    const char* name;
    const char* quoted;
  };
  // Blanks around a name are dropped before the choice is made, so "  klant_id " stays bare while
  // the inner blank of "Klant Id" forces quotes. A leading digit, a letter outside ASCII and an
  // empty name force them too, and a quote inside is doubled. Reserved words match whole and in
  // either case: "User" is quoted, "orders" is not, although it starts with "order".
  for (const Case& c :
       {Case{"Klant", "Klant"}, Case{"  klant_id ", "klant_id"}, Case{"Klant Id", "\"Klant Id\""},
        Case{"2e", "\"2e\""}, Case{"", "\"\""}, Case{"a\"b", "\"a\"\"b\""}, Case{"café", "\"café\""},
        Case{"order", "\"order\""}, Case{"User", "\"User\""}, Case{"group", "\"group\""},
        Case{"SELECT", "\"SELECT\""}, Case{"table", "\"table\""}, Case{"orders", "orders"}})
    EXPECT_EQ(quote_sql_identifier(c.name), c.quoted) << c.name;
}

TEST(QuoteSqlIdentifier, ControlCharactersAndLineSeparatorsBecomeBlanks) {
  // The explicit length of 21 keeps the text behind the NUL; built from the bare literal, the
  // string would end after "a". Replacement comes before trimming and before the choice to quote:
  // "a\nb\r\x7f" first becomes "a b" with two trailing blanks, loses those, and is quoted for the
  // inner blank, whereas "\x01x\t" shrinks to a bare x.
  const std::pair<std::string, std::string> cases[] = {
      {std::string("a\0\"; DROP TABLE t; --", 21), "\"a \"\"; DROP TABLE t; --\""},
      {"a\nb\r\x7f", "\"a b\""},
      {"\x01x\t", "x"},
      {"a\u2028b\u2029c\u0085d", "\"a b c d\""},
  };
  for (const auto& [name, quoted] : cases) EXPECT_EQ(quote_sql_identifier(name), quoted) << name;
}

TEST(SqlColumnLine, KeysAreRequiredAndUniqueOnlyWithoutKey) {
  // A key column is written as NOT NULL even though its not_null flag is false, and its unique
  // flag is dropped because a key is unique already. The PRIMARY KEY clause itself belongs to the
  // table statement and not to this line.
  EXPECT_EQ(sql_column_line(column("id", "INTEGER", true, false, true)), "    id INTEGER NOT NULL");
  EXPECT_EQ(sql_column_line(column("naam", " VARCHAR(100) ", false, true)), "    naam VARCHAR(100) NOT NULL");
  EXPECT_EQ(sql_column_line(column("code", "DECIMAL(10,2)", false, false, true)),
            "    code DECIMAL(10,2) UNIQUE");
  // A type of blanks only counts as no type and becomes TEXT. A type that would close the column
  // list is replaced as a whole; no harmless first part such as INT is saved from it.
  EXPECT_EQ(sql_column_line(column("x", "   ")), "    x TEXT");
  EXPECT_EQ(sql_column_line(column("x", "INT); DROP TABLE y; --")), "    x TEXT");
}

TEST(SqlColumnLine, TypesWithSizeAndDefaultStayOnlyWhatCouldChangeTheStatementBecomesText) {
  // An accepted type is copied character for character, with its inner blanks and lower case left
  // alone. The last entry shows that the content of a quoted default is free: a bracket, a
  // semicolon and two dashes between closed quotes are just text.
  for (const char* kept :
       {"DECIMAL(10,2) DEFAULT 0.00", "TIMESTAMP DEFAULT CURRENT_TIMESTAMP", "INTEGER DEFAULT -1",
        "VARCHAR(20) DEFAULT 'nieuw'", "VARCHAR(20) DEFAULT 'zo''n'", "BOOLEAN default false",
        "TEXT DEFAULT NULL", "DATE DEFAULT current_date", "REAL DEFAULT +1.5e-3", "NUMERIC ( 10 , 2 )",
        "DOUBLE PRECISION", "TIMESTAMP(3) WITH TIME ZONE", "VARCHAR(20) DEFAULT ' ); DROP TABLE y; --'"})
    EXPECT_EQ(sql_column_line(column("k", kept)), std::string("    k ") + kept) << kept;
  // Each entry breaks one rule of the accepted form. The size is one bracket pair with at most two
  // numbers, so NUMERIC(10,2,3) and INT(1)(2) fall out. DEFAULT comes once, after a type, and
  // takes a single literal or a known word, so 1 + 1, (1) and x are refused. A quoted text must
  // close on the same line and may hold no backslash.
  for (const char* refused :
       {"INT, extra INT", "VARCHAR(20", "NUMERIC(10,2,3)", "INT /* x */", "INT -- x", "INT DEFAULT 1 + 1",
        "INT DEFAULT (1)", "INT DEFAULT x", "INT DEFAULT", "DEFAULT 1",
        "VARCHAR(20) DEFAULT 'x'); DROP TABLE y; --", "VARCHAR(20) DEFAULT 'open", "INT DEFAULT 1 DEFAULT 2",
        "INT(1)(2)", "VARCHAR(20) DEFAULT 'a\nb'", "INT DEFAULT 'a' x", "INT;", "VARCHAR(10) DEFAULT 'x\\'",
        "VARCHAR(10) DEFAULT 'a\\''b'"})
    EXPECT_EQ(sql_column_line(column("k", refused)), "    k TEXT") << refused;
  // The column line replaces a type silently, but the table statement reports it in a comment in
  // front, so the reader of the script can see which type was lost.
  ErdModel m;
  const Id table = m.table("t", {column("k", "INT DEFAULT x")});
  EXPECT_EQ(create_table_sql(m.model, table),
            "-- Kolom t.k: type INT DEFAULT x vervangen door TEXT\nCREATE TABLE t (\n    k TEXT\n);\n");
  // A text ending in a reverse solidus could swallow its closing quote where that is an escape, and so run
  // the type of the next column as a statement.
  const Id doel = m.table("doel", {column("a", "VARCHAR(10) DEFAULT 'x\\'"),
                                   column("b", "VARCHAR(10) DEFAULT ' ); DROP TABLE doel; -- '")});
  // Traced for a reader that takes a backslash as an escape: the quote after x would not end the
  // first text, which would run on to the opening quote of b's default. What follows there, the
  // bracket and DROP TABLE doel, would then be read as SQL. With column a turned into TEXT, b's
  // default is a closed text again and may stay.
  EXPECT_EQ(create_table_sql(m.model, doel),
            "-- Kolom doel.a: type VARCHAR(10) DEFAULT 'x\\' vervangen door TEXT\nCREATE TABLE doel (\n    a "
            "TEXT,\n    b VARCHAR(10) DEFAULT ' ); DROP TABLE doel; -- '\n);\n");
}

TEST(CreateTableSql, TheKlantExampleAndAReservedName) {
  ErdModel m;
  const Id klant =
      m.table("Klant", {column("id", "INTEGER", true), column("naam", "VARCHAR(100)", false, true)});
  EXPECT_EQ(create_table_sql(m.model, klant),
            "CREATE TABLE Klant (\n    id INTEGER NOT NULL,\n    naam VARCHAR(100) NOT NULL,\n    PRIMARY "
            "KEY (id)\n);\n");
  const Id order = m.table("order", {column("id", "INTEGER", true)});
  EXPECT_EQ(create_table_sql(m.model, order),
            "CREATE TABLE \"order\" (\n    id INTEGER NOT NULL,\n    PRIMARY KEY (id)\n);\n");
  // An id that belongs to no element gives an empty text, not a half statement.
  EXPECT_EQ(create_table_sql(m.model, new_id()), "");
}

TEST(CreateTableSql, ForeignKeysNeedExactlyOnePrimaryKeyColumnAndOddTypesAreSaid) {
  ErdModel m;
  // The three targets have one, two and zero key columns. Only the first can be the target of a
  // foreign key made of a single column.
  const Id klant = m.table("Klant", {column("id", "INTEGER", true)});
  const Id pair = m.table("Paar", {column("a", "INTEGER", true), column("b", "INTEGER", true)});
  const Id none = m.table("Los", {column("a", "INTEGER")});
  const Id order = m.table(
      "Bestelling", {column("id", "INTEGER", true), column("klant", "INTEGER"), column("paar", "INTEGER"),
                     column("los", "INTEGER"), column("ouder", "INTEGER"), column("vreemd", "INT\n; x")});
  m.col(order, 1).references = klant;
  m.col(order, 2).references = pair;
  m.col(order, 3).references = none;
  // A table may refer to itself: its own name is already known inside its CREATE TABLE, so this
  // reference needs no later statement.
  m.col(order, 4).references = order;
  // Losing a reference does not lose the column: paar and los are still created as plain integers.
  // The remarks stand before the statement, dropped references first and replaced types after
  // them. The line break in the type "INT\n; x" is shown as a blank, because otherwise "; x" would
  // start a new line outside the comment and run as SQL.
  EXPECT_EQ(create_table_sql(m.model, order),
            "-- Verwijzing van Bestelling.paar naar Paar weggelaten: die tabel heeft niet precies één "
            "primary-key-kolom\n"
            "-- Verwijzing van Bestelling.los naar Los weggelaten: die tabel heeft niet precies één "
            "primary-key-kolom\n"
            "-- Kolom Bestelling.vreemd: type INT ; x vervangen door TEXT\n"
            "CREATE TABLE Bestelling (\n"
            "    id INTEGER NOT NULL,\n"
            "    klant INTEGER,\n"
            "    paar INTEGER,\n"
            "    los INTEGER,\n"
            "    ouder INTEGER,\n"
            "    vreemd TEXT,\n"
            "    PRIMARY KEY (id),\n"
            "    FOREIGN KEY (klant) REFERENCES Klant (id),\n"
            "    FOREIGN KEY (ouder) REFERENCES Bestelling (id)\n"
            ");\n");
}

TEST(DatabaseSqlScript, ReferencedTablesComeFirstAndANameCannotBreakTheComment) {
  ErdModel m;
  const Id db = m.database("Winkel\n DROP TABLE x;");
  // The referring table is both created and realized before the table it refers to, so the
  // expected order can only come from sorting by reference and not from the order of insertion.
  const Id adres = m.table("adres", {column("id", "INTEGER", true), column("klant", "INTEGER")});
  const Id klant = m.table("Klant", {column("id", "INTEGER", true)});
  m.col(adres, 1).references = klant;
  m.realize(adres, db);
  m.realize(klant, db);
  // The repeated relationship must not lead to a second CREATE TABLE Klant, which would fail when
  // the script runs.
  m.realize(klant, db);
  // The heading has two blanks after Winkel: one replaces the line break and the other was already
  // in the name.
  EXPECT_EQ(database_sql_script(m.model, db),
            "-- Database: Winkel  DROP TABLE x;\n"
            "\n"
            "CREATE TABLE Klant (\n    id INTEGER NOT NULL,\n    PRIMARY KEY (id)\n);\n"
            "\n"
            "CREATE TABLE adres (\n    id INTEGER NOT NULL,\n    klant INTEGER,\n    PRIMARY KEY (id),\n"
            "    FOREIGN KEY (klant) REFERENCES Klant (id)\n);\n");
  const Id empty = m.database("Leeg");
  // A database without tables still gets its heading, with nothing after it.
  EXPECT_EQ(database_sql_script(m.model, empty), "-- Database: Leeg\n");
}

TEST(DatabaseSqlScript, ARingOfReferencesAddsTheLaterColumnAtTheEnd) {
  ErdModel m;
  const Id db = m.database("Ring");
  const Id a = m.table("A", {column("id", "INTEGER", true), column("b", "INTEGER", false, true)});
  const Id b = m.table("B", {column("id", "INTEGER", true), column("a", "INTEGER")});
  // No order of the two tables satisfies both references. A stays first, so its column b has to
  // wait until B exists.
  m.col(a, 1).references = b;
  m.col(b, 1).references = a;
  m.realize(a, db);
  m.realize(b, db);
  // Column b is missing from CREATE TABLE A and arrives with its reference in ALTER TABLE once B
  // exists. It was modelled as required, but SQLite refuses to add a NOT NULL column without a
  // default, or a UNIQUE one, so the constraint is given up and a remark says so.
  EXPECT_EQ(database_sql_script(m.model, db),
            "-- Database: Ring\n"
            "\n"
            "CREATE TABLE A (\n    id INTEGER NOT NULL,\n    PRIMARY KEY (id)\n);\n"
            "\n"
            "CREATE TABLE B (\n    id INTEGER NOT NULL,\n    a INTEGER,\n    PRIMARY KEY (id),\n"
            "    FOREIGN KEY (a) REFERENCES A (id)\n);\n"
            "\n"
            "-- Verwijzingen naar tabellen die later in dit script staan\n"
            "-- A.b komt pas na tabel B en krijgt daarom geen NOT NULL of UNIQUE\n"
            "ALTER TABLE A ADD COLUMN b INTEGER REFERENCES B (id);\n");
}

TEST(ViewSqlScript, DatabasesThenFreeTablesEachTableOnce) {
  ErdModel m;
  const Id d1 = m.database("Een");
  const Id d2 = m.database("Twee");
  const Id shared = m.table("Gedeeld", {column("id", "INTEGER", true)});
  const Id free = m.table("Vrij", {column("id", "INTEGER", true)});
  const Id empty = m.table("Leeg", {});
  // The shared table belongs to both databases. It must be written under the first only, since all
  // the statements end up in one script where a second CREATE TABLE would clash.
  m.realize(shared, d1);
  m.realize(shared, d2);
  Diagram view = new_diagram("ERD");
  view.notation = Notation::Erd;
  for (const Id& e : {d1, d2, shared, free, empty}) test::put_node(view, e);
  // Twee keeps its heading although its only table was already written under Een. The table
  // without columns yields a remark in place of a statement.
  EXPECT_EQ(view_sql_script(m.model, view),
            "-- Database: Een\n\nCREATE TABLE Gedeeld (\n    id INTEGER NOT NULL,\n    PRIMARY KEY (id)\n);\n"
            "\n-- Database: Twee\n"
            "\n-- Tabellen zonder database in deze view\n"
            "\nCREATE TABLE Vrij (\n    id INTEGER NOT NULL,\n    PRIMARY KEY (id)\n);\n"
            "\n-- Tabel Leeg heeft geen kolommen en wordt overgeslagen\n");
  // With no nodes on the view there is nothing to say, so even the headings are left out.
  EXPECT_EQ(view_sql_script(m.model, new_diagram("leeg")), "");
}

// A view with keyword names, names with blanks, references both ways between databases, a ring and a
// self-reference: both databases must run it from top to bottom.
TEST(ViewSqlScript, RunsInSqliteAndPostgresql) {
  ErdModel m;
  const Id shop = m.database("Winkel");
  const Id stock = m.database("Magazijn");
  const Id user =
      m.table("user", {column("id", "INTEGER", true), column("Naam Volledig", "VARCHAR(100)", false, true),
                       column("group", "INTEGER")});
  // Foreign key columns have the type of the key they point to, BIGINT for order.id and INTEGER
  // for user.id.
  const Id order = m.table("order", {column("id", "BIGINT", true), column("user", "INTEGER", false, true),
                                     column("select", "DATE"), column("vorige", "BIGINT")});
  const Id item = m.table("Artikel regel", {column("nr", "INTEGER", true), column("order", "BIGINT"),
                                            column("plek", "INTEGER", false, false, true)});
  const Id place = m.table("Plek", {column("id", "INTEGER", true), column("laatste regel", "INTEGER")});
  const Id group = m.table("group", {column("id", "INTEGER", true), column("eigenaar", "INTEGER")});
  m.col(order, 1).references = user;
  m.col(order, 3).references = order;
  m.col(item, 1).references = order;
  m.col(item, 2).references = place;  // to the other database, shown later
  m.col(place, 1).references = item;  // and back
  m.col(user, 2).references = group;  // a ring: user -> group -> user
  m.col(group, 1).references = user;
  // Four tables go to the first database and only Plek to the second, so the references between
  // item and place cross the boundary in both directions.
  for (const Id& t : {user, order, item, group}) m.realize(t, shop);
  m.realize(place, stock);
  Diagram view = new_diagram("ERD");
  view.notation = Notation::Erd;
  for (const Id& e : {shop, stock, user, order, item, place, group}) test::put_node(view, e);

  // The process id in the name keeps test processes that run at the same time from writing to each
  // other's file.
  const fs::path file = fs::temp_directory_path() / ("velmorand-erd-" + std::to_string(::getpid()) + ".sql");
  // The stream is a temporary that is destroyed at the end of this statement, which flushes and
  // closes the file before the shell script opens it.
  std::ofstream(file, std::ios::binary) << view_sql_script(m.model, view);
  const test::ProgramRun run = test::run_program_capturing(
      {std::string(VELMORAND_TEST_SOURCES) + "/erd/run_sql_in_databases.sh", file.string()});
  // Removed before the assertion, because a failing ASSERT leaves the test at once and would leave
  // the file behind.
  fs::remove(file);
  ASSERT_EQ(run.status, 0) << run.output;
  // All seven references must come back from both databases, including those added by ALTER TABLE.
  // The listings differ because PostgreSQL folds unquoted names to lower case: Plek was written
  // bare and returns as plek, while the quoted "Artikel regel" keeps its capital.
  EXPECT_EQ(run.output,
            "[sqlite]\n"
            "fk Artikel regel.order -> order.id\n"
            "fk Artikel regel.plek -> Plek.id\n"
            "fk Plek.laatste regel -> Artikel regel.nr\n"
            "fk group.eigenaar -> user.id\n"
            "fk order.user -> user.id\n"
            "fk order.vorige -> order.id\n"
            "fk user.group -> group.id\n"
            "table Artikel regel\n"
            "table Plek\n"
            "table group\n"
            "table order\n"
            "table user\n"
            "[postgresql]\n"
            "fk \"Artikel regel\".order -> \"order\".id\n"
            "fk \"Artikel regel\".plek -> plek.id\n"
            "fk \"group\".eigenaar -> \"user\".id\n"
            "fk \"order\".user -> \"user\".id\n"
            "fk \"order\".vorige -> \"order\".id\n"
            "fk \"user\".group -> \"group\".id\n"
            "fk plek.laatste regel -> \"Artikel regel\".nr\n"
            "table Artikel regel\n"
            "table group\n"
            "table order\n"
            "table plek\n"
            "table user\n");
}

// Names, database names and types made of the pieces that end an identifier, a text, a comment or a
// statement, or that the command-line clients of the two databases act on: every script must run in both and
// create its own tables and nothing else.
TEST(ViewSqlScript, HostileNamesRunOnlyTheirOwnStatements) {
  // The entries with a NUL are built with an explicit length, 1 and 25, since a plain literal
  // would be cut off at that character.
  const std::string pieces[] = {"\"",
                                "'",
                                ";",
                                "--",
                                "/*",
                                "*/",
                                std::string(1, '\0'),
                                "\n",
                                "\r\n",
                                "\t",
                                "\x7f",
                                "\u0085",
                                "\u2028",
                                "\\",
                                "\n.shell touch gehackt\n",
                                "\n\\! touch gehackt\n",
                                "\n\\i /etc/passwd\n",
                                "); DROP TABLE sentinel; --",
                                "\"; CREATE TABLE injected (a INT); --",
                                "'; CREATE TABLE injected (a INT); --",
                                std::string("\0); DROP TABLE sentinel;\n", 25),
                                ":x",
                                "$$",
                                "é",
                                " "};
  // The fixed seed, and the remainder used in place of a library distribution, give the same names
  // on each run and platform, so a failure can be repeated.
  std::mt19937 random(30);
  // Appends one to five random pieces to a fixed start. The start keeps names apart: whatever the
  // pieces turn into, "t1_" and "t10_" still differ, so two tables or two columns of one table
  // cannot collide.
  const auto hostile = [&](const std::string& start) {
    std::string name = start;
    for (std::size_t n = random() % 5 + 1; n > 0; --n) name += pieces[random() % std::size(pieces)];
    return name;
  };
  ErdModel m;
  Diagram view = new_diagram("ERD");
  view.notation = Notation::Erd;
  std::vector<Id> databases;
  for (int d = 0; d < 3; ++d) {
    databases.push_back(m.database(hostile("db" + std::to_string(d)).c_str()));
    test::put_node(view, databases.back());
  }
  std::vector<Id> tables;
  for (int i = 0; i < 40; ++i) {
    const std::string p = "t" + std::to_string(i) + "_";
    // Each column tries another position: the names of all four, the whole type of b, and the
    // default of c, where the leading quote opens a text that the random pieces may or may not
    // close. Column a keeps a plain INTEGER type because it carries the reference.
    std::vector<Column> columns = {
        Column{hostile(p + "id"), "INTEGER", true, false, false, std::nullopt},
        Column{hostile(p + "a"), "INTEGER", false, i % 2 == 0, i % 3 == 0, std::nullopt},
        Column{hostile(p + "b"), hostile("INT"), false, false, false, std::nullopt},
        Column{hostile(p + "c"), "TEXT DEFAULT " + hostile("'"), false, false, false, std::nullopt}};
    tables.push_back(m.table(hostile(p).c_str(), std::move(columns)));
    // Tables 3, 7, 11 and so on stay without a database, ten of the forty, so the part for free
    // tables is exercised as well.
    if (i % 4 != 3) m.realize(tables.back(), databases[i % 3]);
    test::put_node(view, tables.back());
  }
  // Since 7 and 40 share no factor, each table is referred to exactly once, and never by itself.
  // The references therefore form rings, such as 0 to 3 to 24 to 11 and back to 0, which forces
  // columns to be added afterwards.
  for (std::size_t i = 0; i < tables.size(); ++i)
    m.col(tables[i], 1).references = tables[(i * 7 + 3) % tables.size()];

  const fs::path file =
      fs::path(VELMORAND_TEST_OUTPUT) / ("velmorand-erd-hostile-" + std::to_string(::getpid()) + ".sql");
  // The sentinel table comes first so that the pieces that try to drop it have a real target.
  std::ofstream(file, std::ios::binary) << "CREATE TABLE sentinel (a INTEGER);\n"
                                        << view_sql_script(m.model, view);
  const test::ProgramRun run = test::run_program_capturing(
      {std::string(VELMORAND_TEST_SOURCES) + "/erd/run_sql_in_databases.sh", file.string()});
  fs::remove(file);
  ASSERT_EQ(run.status, 0) << run.output;
  // The output has one part per database; the heading of the second marks where to cut.
  const std::size_t postgresql = run.output.find("[postgresql]\n");
  ASSERT_NE(postgresql, std::string::npos) << run.output;
  for (const std::string& database : {run.output.substr(0, postgresql), run.output.substr(postgresql)}) {
    std::size_t created = 0;
    // The line break in the search text ties each hit to the start of a line, so the word inside a
    // name or a foreign key line is not counted.
    for (std::size_t at = database.find("\ntable "); at != std::string::npos;
         at = database.find("\ntable ", at + 1))
      ++created;
    // Forty tables plus the sentinel make 41. A lower count means a statement was swallowed, a
    // higher one that a name created something extra.
    EXPECT_EQ(created, tables.size() + 1) << database;
    EXPECT_NE(database.find("\ntable sentinel\n"), std::string::npos) << database;
    EXPECT_EQ(database.find("\ntable injected\n"), std::string::npos) << database;
  }
  // The pieces with .shell and \! would create this file if a command-line client obeyed them.
  EXPECT_FALSE(fs::exists("gehackt"));
}

}  // namespace
}  // namespace vel

#include "platform/file_key_value_store.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.hpp"

namespace vel {
namespace {

std::vector<std::string> names_in(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
  return names;
}

TEST(FileKeyValueStore, KeepsTextsAcrossInstancesAndCreatesItsFolder) {
  test::TempDir temp;
  auto file = temp.path() / "nieuw" / "opslag.json";
  {
    FileKeyValueStore store(file);
    EXPECT_EQ(store.get("instellingen-v2"), std::nullopt);
    EXPECT_FALSE(store.unreadable());
    store.set("instellingen-v2", "(tekst met \"aanhalingstekens\"\nen een regel)");
    ASSERT_TRUE(store.save().ok());
  }
  FileKeyValueStore again(file);
  EXPECT_EQ(again.get("instellingen-v2"), "(tekst met \"aanhalingstekens\"\nen een regel)");
  // The write goes through a temporary file that is renamed into place: nothing else is left behind.
  EXPECT_EQ(names_in(file.parent_path()), std::vector<std::string>{"opslag.json"});
}

// A damaged file starts an empty store and is kept aside, under a name no earlier one took, before the
// first write; later writes replace only the fresh file.
TEST(FileKeyValueStore, StartsEmptyFromADamagedFileAndKeepsItAside) {
  test::TempDir temp;
  auto file = temp.path() / "opslag.json";
  const std::string damaged = "{\"instellingen-v2\": \"(templates:[(name:\\\"Mijn sjabloon\\\"";
  std::ofstream(temp.path() / "opslag.json.onleesbaar") << "eerder";
  std::ofstream(file) << damaged;
  FileKeyValueStore store(file);
  EXPECT_EQ(store.get("instellingen-v2"), std::nullopt);
  EXPECT_TRUE(store.unreadable());
  store.set("instellingen-v2", "x");
  ASSERT_TRUE(store.save().ok());
  EXPECT_FALSE(store.unreadable());
  EXPECT_EQ(FileKeyValueStore(file).get("instellingen-v2"), "x");
  store.set("instellingen-v2", "y");
  ASSERT_TRUE(store.save().ok());
  auto contents = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(contents(temp.path() / "opslag.json.onleesbaar"), "eerder");
  EXPECT_EQ(contents(temp.path() / "opslag.json.onleesbaar-2"), damaged);
  EXPECT_EQ(names_in(temp.path()).size(), 3u);
}

// Nesting is followed without the stack and only so deep: a store nested deeper than any store is written
// does not read, and is kept aside like any other damaged file.
TEST(FileKeyValueStore, DeepNestingDoesNotReadAndIsKeptAside) {
  test::TempDir temp;
  auto file = temp.path() / "opslag.json";
  const auto nested = [](std::size_t depth) {
    return "{\"instellingen-v2\":\"x\",\"n\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
  };
  std::ofstream(file) << nested(60);
  EXPECT_EQ(FileKeyValueStore(file).get("instellingen-v2"), "x");
  std::ofstream(file) << nested(1'000'000);
  FileKeyValueStore store(file);
  EXPECT_EQ(store.get("instellingen-v2"), std::nullopt);
  store.set("instellingen-v2", "y");
  ASSERT_TRUE(store.save().ok());
  EXPECT_EQ(names_in(temp.path()).size(), 2u);
  EXPECT_EQ(std::filesystem::file_size(temp.path() / "opslag.json.onleesbaar"), nested(1'000'000).size());
}

// A value that is no text is told apart from a key that holds nothing, as it stands in the file; a text
// stored under its key replaces it.
TEST(FileKeyValueStore, TellsAValueThatIsNoTextAsItStands) {
  test::TempDir temp;
  auto file = temp.path() / "opslag.json";
  const char* values[] = {"5", "-1.5e3", "true", "null", "{}", "{\"a\": [\"b\", 1]}", "[]", "[ \"(x)\" ]"};
  for (const std::string value : values) {
    std::ofstream(file, std::ios::trunc)
        << "{\"a\": \"tekst\", \"instellingen-v2\" :\n " + value + " , \"b\": 2}";
    FileKeyValueStore store(file);
    EXPECT_FALSE(store.unreadable()) << value;
    EXPECT_EQ(store.get("instellingen-v2"), std::nullopt) << value;
    EXPECT_EQ(store.other_value("instellingen-v2"), value);
    EXPECT_EQ(store.other_value("b"), "2");
    EXPECT_EQ(store.get("a"), "tekst");
    EXPECT_EQ(store.other_value("a"), std::nullopt);
    EXPECT_EQ(store.other_value("c"), std::nullopt);

    store.set("instellingen-v2", "x");
    EXPECT_EQ(store.other_value("instellingen-v2"), std::nullopt);
    ASSERT_TRUE(store.save().ok());
    FileKeyValueStore again(file);
    EXPECT_EQ(again.get("instellingen-v2"), "x");
    EXPECT_EQ(again.other_value("instellingen-v2"), std::nullopt);
  }
  // The last of two values under one key counts.
  std::ofstream(file, std::ios::trunc) << "{\"k\": [1], \"k\": \"t\", \"m\": \"t\", \"m\": [1]}";
  FileKeyValueStore store(file);
  EXPECT_EQ(store.get("k"), "t");
  EXPECT_EQ(store.other_value("k"), std::nullopt);
  EXPECT_EQ(store.get("m"), std::nullopt);
  EXPECT_EQ(store.other_value("m"), "[1]");
}

TEST(FileKeyValueStore, WritesOnlyAfterAChange) {
  test::TempDir temp;
  auto file = temp.path() / "opslag.json";
  FileKeyValueStore store(file);
  ASSERT_TRUE(store.save().ok());
  EXPECT_FALSE(std::filesystem::exists(file));
  store.set("a", "1");
  ASSERT_TRUE(store.save().ok());
  std::filesystem::remove(file);
  store.set("a", "1");  // the same text again
  ASSERT_TRUE(store.save().ok());
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(FileKeyValueStore, ReportsAFolderThatCannotBeMade) {
  test::TempDir temp;
  std::ofstream(temp.path() / "bestand") << "geen map";
  FileKeyValueStore store(temp.path() / "bestand" / "opslag.json");
  store.set("a", "1");
  EXPECT_FALSE(store.save().ok());
}

}  // namespace
}  // namespace vel

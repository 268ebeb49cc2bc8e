/*
 * Checks which data directory follows from a user's directories, and how a directory under a
 * former name is moved to the current one. The path rules run over a table of plain values, while
 * the move works on real files under a temporary directory that each test's fixture holds.
 */
#include "platform/data_directory.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.hpp"

namespace vel {
namespace {

TEST(DataDirectory, FollowsXdgDataHomeElseHome) {
  struct Case {
    UserDirectories dirs;
    std::optional<std::filesystem::path> expected;
  };
  // An absolute data home wins. Otherwise the path falls back to .local/share under the home, and
  // with no home either there is no result.
  const Case cases[] = {
      {{"/data", "/home/an"}, "/data/Velmorand"},
      {{std::nullopt, "/home/an"}, "/home/an/.local/share/Velmorand"},
      {{"relatief/pad", "/home/an"}, "/home/an/.local/share/Velmorand"},  // a relative value is invalid
      {{"relatief/pad", std::nullopt}, std::nullopt},
      {{std::nullopt, std::nullopt}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(data_directory(c.dirs, "Velmorand"), c.expected);
}

class TakeOver : public ::testing::Test {
 protected:
  // Only the data home is set, so both names resolve under the same temporary share directory that
  // current() and former() spell out.
  UserDirectories dirs() const { return {(temp.path() / "share").string(), std::nullopt}; }
  std::filesystem::path current() const { return temp.path() / "share" / "Velmorand"; }
  std::filesystem::path former() const { return temp.path() / "share" / "Quindarel"; }
  // The directories come first because an ofstream creates none and would fail without a word.
  void make_with_file(const std::filesystem::path& dir, const std::string& content) const {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "opslag.json") << content;
  }
  static std::string read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  test::TempDir temp;
};

TEST_F(TakeOver, MovesTheFormerDirectoryWhenOnlyItExists) {
  make_with_file(former(), "oud");
  take_over_former_directory(dirs(), "Velmorand", "Quindarel");
  EXPECT_FALSE(std::filesystem::exists(former()));
  EXPECT_EQ(read(current() / "opslag.json"), "oud");
}

TEST_F(TakeOver, LeavesBothWhenTheCurrentOneExists) {
  make_with_file(former(), "oud");
  // The two contents differ, so an overwrite in either direction would show.
  make_with_file(current(), "nieuw");
  take_over_former_directory(dirs(), "Velmorand", "Quindarel");
  EXPECT_EQ(read(former() / "opslag.json"), "oud");
  EXPECT_EQ(read(current() / "opslag.json"), "nieuw");
}

TEST_F(TakeOver, DoesNothingWithoutAFormerDirectoryOrAHome) {
  take_over_former_directory(dirs(), "Velmorand", "Quindarel");
  EXPECT_FALSE(std::filesystem::exists(current()));
  take_over_former_directory({}, "Velmorand", "Quindarel");  // no place known: no failure either
}

}  // namespace
}  // namespace vel

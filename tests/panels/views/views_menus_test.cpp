#include "panels/views/views_menus.hpp"

#include <gtest/gtest.h>

#include <random>

#include "model/operations/folders.hpp"

namespace vel {
namespace {

struct Entry {
  std::string label;
  bool enabled;
  friend bool operator==(const Entry&, const Entry&) = default;
};

std::vector<Entry> labels(const std::vector<MoveMenuEntry>& entries) {
  std::vector<Entry> out;
  for (const MoveMenuEntry& e : entries) out.push_back({e.label, e.enabled});
  return out;
}

// Folders: "zeta" at the top with "Beta" inside it, "Archief" at the top with "oud" inside it and "2019"
// inside that, and "archief" at the top (equal to "Archief" after lower-casing, later in the document).
struct MoveMenus : ::testing::Test {
  Document doc = new_document();
  Id zeta = add_folder(doc, "zeta", std::nullopt);
  Id beta = add_folder(doc, "Beta", zeta);
  Id archief = add_folder(doc, "Archief", std::nullopt);
  Id oud = add_folder(doc, "oud", archief);
  Id jaar = add_folder(doc, "2019", oud);
  Id archief_lower = add_folder(doc, "archief", std::nullopt);
};

TEST_F(MoveMenus, AViewIsOfferedEveryFolderByPathWithItsOwnDisabled) {
  EXPECT_EQ(labels(move_menu_entries(doc, std::nullopt, oud)),
            (std::vector<Entry>{{"(bovenaan)", true},
                                {"Archief", true},
                                {"archief", true},
                                {"Archief / oud", false},
                                {"Archief / oud / 2019", true},
                                {"zeta", true},
                                {"zeta / Beta", true}}));
  const auto at_top = move_menu_entries(doc, std::nullopt, std::nullopt);
  EXPECT_EQ(at_top.front().label, "(bovenaan)");
  EXPECT_FALSE(at_top.front().enabled);
  EXPECT_FALSE(at_top.front().target);
  EXPECT_EQ(at_top[1].target, archief);
  EXPECT_EQ(at_top[2].target, archief_lower);
}

TEST_F(MoveMenus, AFolderIsNeverOfferedItselfOrAFolderBelowIt) {
  EXPECT_EQ(
      labels(move_menu_entries(doc, archief, std::nullopt)),
      (std::vector<Entry>{{"(bovenaan)", false}, {"archief", true}, {"zeta", true}, {"zeta / Beta", true}}));
  EXPECT_EQ(labels(move_menu_entries(doc, jaar, oud)), (std::vector<Entry>{{"(bovenaan)", true},
                                                                           {"Archief", true},
                                                                           {"archief", true},
                                                                           {"Archief / oud", false},
                                                                           {"zeta", true},
                                                                           {"zeta / Beta", true}}));
}

TEST_F(MoveMenus, WithoutFoldersOnlyTheTopLevelIsOffered) {
  Document empty = new_document();
  EXPECT_EQ(labels(move_menu_entries(empty, std::nullopt, std::nullopt)),
            (std::vector<Entry>{{"(bovenaan)", false}}));
}

TEST_F(MoveMenus, ACycleInTheParentsStillOffersTheFoldersOnIt) {
  // Two folders that name each other as parent: neither walk reaches the moved folder "zeta".
  Document looped = new_document();
  const Id a = add_folder(looped, "a", std::nullopt);
  const Id b = add_folder(looped, "b", a);
  looped.folders[0].parent = b;
  const Id moved = add_folder(looped, "zeta", std::nullopt);
  const auto targets = move_targets(looped, moved);
  ASSERT_EQ(targets.size(), 2u);
  EXPECT_EQ(targets[0].folder, a);
  EXPECT_EQ(targets[1].folder, b);
}

// Small lists drawn from a few ids, so that ids repeat and parents form chains, cycles and links to missing
// folders: the targets are those that the walk of each folder on its own gives.
TEST(MoveTargets, AreWhatEachFoldersOwnWalkGivesOnEveryShapeOfSmallLists) {
  std::mt19937 random(20261218);
  std::vector<Id> ids(6);
  for (Id& id : ids) id = new_id();
  for (int round = 0; round < 5000; ++round) {
    Document doc = new_document();
    const std::size_t count = 1 + random() % 8;
    for (std::size_t i = 0; i < count; ++i) {
      const unsigned link = random() % 7;
      doc.folders.push_back(Folder{ids[random() % 5], "m" + std::to_string(i),
                                   link < 6 ? std::optional<Id>(ids[link]) : std::nullopt});
    }
    const std::optional<Id> moved = random() % 3 == 0 ? std::nullopt : std::optional<Id>(ids[random() % 6]);
    std::vector<std::pair<Id, std::string>> expected, found;
    for (const Folder& f : doc.folders)
      if (!moved || !is_folder_within(doc, f.id, *moved)) expected.emplace_back(f.id, folder_path(doc, f.id));
    for (const MoveTarget& t : move_targets(doc, moved)) found.emplace_back(t.folder, t.path);
    ASSERT_EQ(found, expected) << "round " << round;
  }
}

// A path passing a kilobyte ends there in "…", after the last whole character: a chain of 30,000 folders
// would otherwise make its paths gigabytes of text.
TEST(MoveTargets, PathsPastAKilobyteAreCutAfterTheirLastWholeCharacter) {
  Document doc = new_document();
  std::optional<Id> parent;
  for (int i = 0; i < 30000; ++i) parent = add_folder(doc, "Map " + std::to_string(i), parent);
  std::string accents = "a";
  for (int i = 0; i < 600; ++i) accents += "é";
  add_folder(doc, accents, std::nullopt);

  const auto targets = move_targets(doc, std::nullopt);
  ASSERT_EQ(targets.size(), 30001u);
  EXPECT_EQ(targets[2].path, "Map 0 / Map 1 / Map 2");
  const std::string ellipsis = "…";
  const std::string deepest = folder_path(doc, doc.folders[29999].id);
  EXPECT_EQ(targets[29999].path, deepest.substr(0, 1024) + ellipsis);
  EXPECT_EQ(targets[30000].path, accents.substr(0, 1023) + ellipsis);
  std::size_t longest = 0;
  for (const MoveTarget& t : targets) longest = std::max(longest, t.path.size());
  EXPECT_EQ(longest, 1024 + ellipsis.size());
}

}  // namespace
}  // namespace vel

#include "panels/views/views_menus.hpp"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vel

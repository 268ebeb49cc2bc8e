#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>

#include "model/operations/repair.hpp"

namespace vel::repair_folders_test {
namespace {

// The parents of the folders as the plain rule gives them: each folder in list order walks up from its
// parent, one lookup of the first folder with the id at a time, and loses the parent when the walk meets its
// own id; at most one lookup more than there are folders.
std::vector<std::optional<Id>> parents_by_walking(std::vector<Folder> folders) {
  const auto first_with = [&](const Id& id) -> const Folder* {
    for (const Folder& f : folders)
      if (f.id == id) return &f;
    return nullptr;
  };
  for (Folder& folder : folders) {
    if (!folder.parent) continue;
    if (!first_with(*folder.parent) || *folder.parent == folder.id) {
      folder.parent.reset();
      continue;
    }
    Id current = *folder.parent;
    for (std::size_t lookups = 0; lookups <= folders.size(); ++lookups) {
      if (current == folder.id) {
        folder.parent.reset();
        break;
      }
      const Folder* found = first_with(current);
      if (!found || !found->parent) break;
      current = *found->parent;
    }
  }
  std::vector<std::optional<Id>> parents;
  for (const Folder& f : folders) parents.push_back(f.parent);
  return parents;
}

std::vector<std::optional<Id>> parents_after_repair(std::vector<Folder> folders) {
  Document doc = new_document();
  doc.folders = std::move(folders);
  repair_document(doc);
  std::vector<std::optional<Id>> parents;
  for (const Folder& f : doc.folders) parents.push_back(f.parent);
  return parents;
}

// Small lists drawn from a few ids, so that ids repeat and parents form cycles, self-links, chains into
// cycles and links to missing folders in every arrangement.
TEST(RepairFolders, CutsTheSameParentsAsTheWalkOnEveryShapeOfSmallLists) {
  std::mt19937 random(20261218);
  std::vector<Id> ids(7);
  for (Id& id : ids) id = new_id();
  for (int round = 0; round < 20000; ++round) {
    const std::size_t count = 1 + random() % 9;
    std::vector<Folder> folders;
    for (std::size_t i = 0; i < count; ++i) {
      Folder f{ids[random() % 6], "map", std::nullopt};
      const unsigned link = random() % 8;
      if (link < 6) f.parent = ids[link];  // ids[6] names no folder
      if (link == 6) f.parent = ids[6];
      folders.push_back(f);
    }
    ASSERT_EQ(parents_after_repair(folders), parents_by_walking(folders)) << "round " << round;
  }
}

struct Shape {
  const char* name;
  std::function<std::optional<std::size_t>(std::size_t i, std::size_t n)> parent;  // by position
  std::function<bool(std::size_t i, std::size_t n)> cut;  // whether the repair clears position i's parent
};

// Large shapes, each built of 30,000 folders with distinct ids (a parent position n names no folder).
TEST(RepairFolders, LargeShapesKeepOrCutTheParentsTheRuleSays) {
  constexpr std::size_t n = 30000;
  const std::vector<Shape> shapes = {
      {"deep chain", [](std::size_t i, std::size_t) { return i ? std::optional(i - 1) : std::nullopt; },
       [](std::size_t, std::size_t) { return false; }},
      {"deep chain listed from the bottom",
       [](std::size_t i, std::size_t n) { return i + 1 < n ? std::optional(i + 1) : std::nullopt; },
       [](std::size_t, std::size_t) { return false; }},
      {"ring as long", [](std::size_t i, std::size_t n) { return std::optional((i + n - 1) % n); },
       [](std::size_t i, std::size_t) { return i == 0; }},
      {"ring entered by a chain",
       [](std::size_t i, std::size_t n) {
         return std::optional(i < n / 2 ? i + 1 : n / 2 + (i + 1) % (n / 2));
       },
       [](std::size_t i, std::size_t n) { return i == n / 2; }},
      {"many top-level", [](std::size_t, std::size_t) { return std::optional<std::size_t>(); },
       [](std::size_t, std::size_t) { return false; }},
      {"wide and deep",
       [](std::size_t i, std::size_t) { return i ? std::optional((i - 1) / 2) : std::nullopt; },
       [](std::size_t, std::size_t) { return false; }},
      {"pairs of each other's parent", [](std::size_t i, std::size_t) { return std::optional(i ^ 1); },
       [](std::size_t i, std::size_t) { return i % 2 == 0; }},
      {"self-parent", [](std::size_t i, std::size_t) { return std::optional(i); },
       [](std::size_t, std::size_t) { return true; }},
      {"missing parent", [](std::size_t, std::size_t n) { return std::optional(n); },
       [](std::size_t, std::size_t) { return true; }},
  };
  std::vector<Id> ids(n + 1);
  for (Id& id : ids) id = new_id();
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    std::vector<Folder> folders;
    for (std::size_t i = 0; i < n; ++i) {
      const auto parent = shape.parent(i, n);
      folders.push_back(Folder{ids[i], "map", parent ? std::optional(ids[*parent]) : std::nullopt});
    }
    const auto parents = parents_after_repair(folders);
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < n; ++i)
      if (parents[i] != (shape.cut(i, n) ? std::nullopt : folders[i].parent)) ++wrong;
    EXPECT_EQ(wrong, 0u);
  }
}

// A deep chain whose ids all come again, each copy under a folder below its first: every copy loses its
// parent, and the chain keeps its own.
TEST(RepairFolders, RepeatedIdsUnderTheirOwnDescendantsLoseTheirParents) {
  constexpr std::size_t n = 20000;
  std::vector<Folder> folders;
  for (std::size_t i = 0; i < n; ++i)
    folders.push_back(Folder{new_id(), "map", i ? std::optional(folders[i - 1].id) : std::nullopt});
  for (std::size_t i = 0; i + 1 < n; ++i)
    folders.push_back(Folder{folders[i].id, "kopie", folders[i + 1].id});
  folders.push_back(Folder{folders[n - 1].id, "kopie", folders[0].id});  // above its first: kept
  const auto parents = parents_after_repair(folders);
  for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(parents[i], folders[i].parent);
  for (std::size_t i = n; i + 1 < 2 * n; ++i) ASSERT_FALSE(parents[i]) << i;
  EXPECT_EQ(parents.back(), folders[0].id);
}

}  // namespace
}  // namespace vel::repair_folders_test

/*
 * Exercises the folder tree of a document: proposing a free name, building a path, moving,
 * deleting and adding. Folders are a flat list linked by optional parent ids, so a link can name a
 * missing folder or form a cycle, and the operations must cope with both. Repair is what clears a
 * missing parent.
 */
#include "model/operations/folders.hpp"

#include <gtest/gtest.h>

#include "model/operations/repair.hpp"

namespace vel {
namespace {

TEST(NewFolderName, CountsOnlyExactSiblingNames) {
  Document doc = new_document();
  EXPECT_EQ(new_folder_name(doc, std::nullopt), "Nieuwe map");
  // This folder hangs under an id that no folder has, so it is no sibling of those at the top.
  Id other = add_folder(doc, "Nieuwe map", new_id());
  add_folder(doc, "nieuwe map", std::nullopt);
  EXPECT_EQ(new_folder_name(doc, std::nullopt), "Nieuwe map");
  Id second = add_folder(doc, "Nieuwe map 2", std::nullopt);
  EXPECT_EQ(new_folder_name(doc, std::nullopt), "Nieuwe map");
  add_folder(doc, "Nieuwe map", std::nullopt);
  // At the top level both the plain name and number 2 are now taken, which leads to 3. Under the
  // unknown parent only the plain name is taken, which leads to 2.
  EXPECT_EQ(new_folder_name(doc, std::nullopt), "Nieuwe map 3");
  EXPECT_EQ(new_folder_name(doc, doc.folders[0].parent), "Nieuwe map 2");
  EXPECT_EQ(new_folder_name(doc, second), "Nieuwe map");
  doc.diagrams[0].name = "Nieuwe map";  // view names play no part
  EXPECT_EQ(new_folder_name(doc, other), "Nieuwe map");
}

// A chain with A at position 0, B at 1 and C at 2; the tests address the folders by these
// positions.
struct FolderTree : ::testing::Test {
  Document doc = new_document();
  Id a = add_folder(doc, "A", std::nullopt);
  Id b = add_folder(doc, "B", a);
  Id c = add_folder(doc, "C", b);
};

TEST_F(FolderTree, PathRunsFromTheTop) {
  EXPECT_EQ(folder_path(doc, c), "A / B / C");
  EXPECT_EQ(folder_path(doc, a), "A");
  EXPECT_EQ(folder_path(doc, new_id()), "");
}

TEST_F(FolderTree, PathAlongACycleEnds) {
  doc.folders[0].parent = c;
  // The upward walk C, B, A, C stops after four names, one more than the number of folders, and is
  // written from the top down.
  EXPECT_EQ(folder_path(doc, c), "C / A / B / C");
  doc.folders[0].parent = a;
  EXPECT_EQ(folder_path(doc, a), "A / A / A / A");
}

TEST_F(FolderTree, MoveRefusesMakingAFolderItsOwnAncestor) {
  EXPECT_FALSE(move_folder(doc, a, a));
  EXPECT_FALSE(move_folder(doc, a, b));
  EXPECT_FALSE(move_folder(doc, a, c));
  EXPECT_FALSE(move_folder(doc, a, new_id()));
  EXPECT_FALSE(move_folder(doc, new_id(), a));
  EXPECT_FALSE(move_folder(doc, new_id(), std::nullopt));
  // The refused moves must leave the parent as it was.
  EXPECT_EQ(doc.folders[0].parent, std::nullopt);

  EXPECT_TRUE(move_folder(doc, c, a));
  EXPECT_EQ(folder_path(doc, c), "A / C");
  EXPECT_TRUE(move_folder(doc, b, std::nullopt));
  EXPECT_EQ(folder_path(doc, b), "B");
}

TEST_F(FolderTree, MoveOntoACycleThatDoesNotHoldTheFolderIsAllowed) {
  Id x = add_folder(doc, "X", std::nullopt);
  Id y = add_folder(doc, "Y", x);
  // X and Y now contain each other. Walking up from X never meets A, so the check must end by
  // itself and accept the move.
  doc.folders[3].parent = y;
  EXPECT_TRUE(move_folder(doc, a, x));
  EXPECT_EQ(doc.folders[0].parent, x);
}

TEST_F(FolderTree, DeleteMovesContentOneLevelUp) {
  doc.diagrams[0].folder = b;
  delete_folder(doc, b);
  ASSERT_EQ(doc.folders.size(), 2u);
  // C moved up from B to A, and so did the view that was in B. Deleting A then puts both at the
  // top level.
  EXPECT_EQ(doc.folders[1].parent, a);
  EXPECT_EQ(doc.diagrams[0].folder, a);
  delete_folder(doc, a);
  ASSERT_EQ(doc.folders.size(), 1u);
  EXPECT_EQ(doc.folders[0].parent, std::nullopt);
  EXPECT_EQ(doc.diagrams[0].folder, std::nullopt);
  ASSERT_EQ(doc.diagrams.size(), 1u);
  delete_folder(doc, new_id());
  EXPECT_EQ(doc.folders.size(), 1u);
}

TEST(AddFolder, MissingParentIsKeptUntilTheRepairPass) {
  Document doc = new_document();
  Id parent = new_id();
  Id f = add_folder(doc, "Nieuwe map", parent);
  ASSERT_EQ(doc.folders.size(), 1u);
  EXPECT_EQ(doc.folders[0].id, f);
  EXPECT_EQ(doc.folders[0].parent, parent);
  repair_document(doc);
  EXPECT_EQ(doc.folders[0].parent, std::nullopt);
}

}  // namespace
}  // namespace vel

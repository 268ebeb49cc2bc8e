/*
 * Tests writing the exchange format to a file and reading it back, with the messages for a file
 * system or a content that refuses. The AmeffFiles cases work in a temporary folder; the last test
 * needs no disk and only checks the proposed file name.
 */
#include "interchange/ameff_files.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "interchange/ameff_writer.hpp"

namespace vel {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh folder: GoogleTest runs SetUp before and TearDown after every test, also
// when an ASSERT ended it early.
class AmeffFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs that go on at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("velmorand-ameff-" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(AmeffFiles, ExportWritesTheModelFormAndImportReadsItBack) {
  Document doc = new_document();
  add_element(doc.model, ElementType::Goal, "Doel");
  const fs::path path = dir_ / ameff_export_file_name(doc.model);
  EXPECT_EQ(path.filename(), "Nieuwe repository.xml");
  std::ofstream(path) << "oud en langer dan de export zelf" << std::string(10000, '.');
  // Both names now share one file. Writing into it in place would change oud.xml as well.
  fs::create_hard_link(path, dir_ / "oud.xml");
  ASSERT_TRUE(export_model_ameff_file(doc, path).ok());
  EXPECT_EQ(fs::file_size(dir_ / "oud.xml"),
            32u + 10000u);  // a new file took the name; the old one stays whole
  std::ifstream in(path);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
            write_ameff(doc));
  auto imported = import_ameff_file(path);
  ASSERT_TRUE(imported.ok()) << imported.error();
  EXPECT_EQ(imported->document.model.name, "Nieuwe repository");
  EXPECT_EQ(imported->document.model.elements.size(), 1u);
}

TEST_F(AmeffFiles, FailuresCarryTheirMessages) {
  auto missing = import_ameff_file(dir_ / "weg.xml");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(), "openen mislukt: bestand of map bestaat niet");
  auto directory = import_ameff_file(dir_);
  ASSERT_FALSE(directory.ok());
  EXPECT_EQ(directory.error(), "openen mislukt: dit is een map");
  // E9 is é in Latin-1. In UTF-8 it opens a sequence of three bytes, which the following bracket
  // cannot continue.
  std::ofstream(dir_ / "latin1.xml") << "<model><name>caf\xe9</name></model>";
  auto latin1 = import_ameff_file(dir_ / "latin1.xml");
  ASSERT_FALSE(latin1.ok());
  EXPECT_EQ(latin1.error(), "openen mislukt: het bestand is geen UTF-8-tekst");
  // Opening succeeds here and only the root is wrong, so the message lacks the prefix used above.
  std::ofstream(dir_ / "html.xml") << "<html/>";
  EXPECT_EQ(import_ameff_file(dir_ / "html.xml").error(), "dit is geen ArchiMate Exchange Format-bestand");
  Status written = export_model_ameff_file(new_document(), dir_ / "geen-map" / "x.xml");
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.error(), "exporteren mislukt: bestand of map bestaat niet");
  std::ofstream(dir_ / "alleen-lezen.xml") << "oud";
  // Putting a new file under an existing name needs rights on the folder only, so the read-only
  // state of the file itself has to be respected separately.
  fs::permissions(dir_ / "alleen-lezen.xml", fs::perms::owner_read);
  written = export_model_ameff_file(new_document(), dir_ / "alleen-lezen.xml");
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.error(), "exporteren mislukt: geen toegang");
  EXPECT_EQ(fs::file_size(dir_ / "alleen-lezen.xml"), 3u);
}

TEST(AmeffExportFileName, IsTheSafeModelName) {
  Model m;
  // The colon and the slash each become a dash; an empty name gives view instead.
  m.name = "Plan: 2025/Q1";
  EXPECT_EQ(ameff_export_file_name(m), "Plan- 2025-Q1.xml");
  m.name = "";
  EXPECT_EQ(ameff_export_file_name(m), "view.xml");
}

}  // namespace
}  // namespace vel

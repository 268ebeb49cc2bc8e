/*
 * Checks the pieces that file dialogs are built from, without opening a dialog: decoding file
 * URIs, the portal's request path, zenity's argument lists and its answer, and running a program.
 * The zenity functions are tested on plain values, with an exit status and output like those
 * run_program gives back, and run_program itself is tested with small shell tools.
 */
#include <gtest/gtest.h>

#include "platform/file_dialogs/file_uri.hpp"
#include "platform/file_dialogs/portal_file_dialogs.hpp"
#include "platform/file_dialogs/run_program.hpp"
#include "platform/file_dialogs/zenity_file_dialogs.hpp"

namespace vel {
namespace {

TEST(FileUri, DecodesLocalFileUris) {
  struct Case {
    const char* uri;
    std::optional<std::filesystem::path> path;
  };
  // An empty host and localhost both count as this machine; another host or scheme gives no path.
  // Escapes are decoded bytewise, so %C3%A9 becomes the two UTF-8 bytes of é and %2f becomes a
  // slash. One cut-off or non-hexadecimal escape rejects the whole URI.
  const Case cases[] = {
      {"file:///home/an/Plan.quindar", "/home/an/Plan.quindar"},
      {"file:///home/an/Mijn%20plan%C3%A9.quindar", "/home/an/Mijn plané.quindar"},
      {"file://localhost/tmp/a%2fb", "/tmp/a/b"},
      {"file://andere-machine/tmp/a", std::nullopt},
      {"https://example.org/a", std::nullopt},
      {"file:///tmp/kapot%2", std::nullopt},
      {"file:///tmp/kapot%zz", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(path_from_file_uri(c.uri), c.path) << c.uri;
}

TEST(PortalRequestPath, IsMadeOfTheSenderAndTheToken) {
  // The sender loses its leading colon and its dot becomes an underscore, so :1.42 turns into
  // 1_42, which is valid as an element of a D-Bus object path.
  EXPECT_EQ(portal_request_path(":1.42", "velmorand3"),
            "/org/freedesktop/portal/desktop/request/1_42/velmorand3");
}

TEST(ZenityFileDialogs, PassesEveryValueAsOneArgument) {
  FileFilter filter{"Quindarbestand", {"quindar"}};
  EXPECT_EQ(zenity_open_arguments(filter),
            (std::vector<std::string>{"zenity", "--file-selection", "--title=Openen",
                                      "--file-filter=Quindarbestand | *.quindar"}));
  // A name with shell characters stays one harmless argument.
  EXPECT_EQ(zenity_save_arguments(filter, "a; rm -rf $HOME.quindar", std::filesystem::path("/tmp/map")),
            (std::vector<std::string>{"zenity", "--file-selection", "--save", "--confirm-overwrite",
                                      "--title=Opslaan", "--filename=/tmp/map/a; rm -rf $HOME.quindar",
                                      "--file-filter=Quindarbestand | *.quindar"}));
  // The folder ends in a slash, which makes zenity start inside it instead of selecting it in its
  // parent.
  EXPECT_EQ(zenity_folder_arguments("Map voor alle views als PNG-afbeelding", std::filesystem::path("/tmp")),
            (std::vector<std::string>{"zenity", "--file-selection", "--directory",
                                      "--title=Map voor alle views als PNG-afbeelding", "--filename=/tmp/"}));
}

// The newline that ends the output is not part of the path, and output holding nothing else counts
// as no choice, even with status 0.
TEST(ZenityFileDialogs, TakesThePrintedPathOnlyOnSuccess) {
  EXPECT_EQ(zenity_chosen_path(0, "/tmp/plan.quindar\n"), std::filesystem::path("/tmp/plan.quindar"));
  EXPECT_EQ(zenity_chosen_path(1, ""), std::nullopt);  // cancelled
  EXPECT_EQ(zenity_chosen_path(0, "\n"), std::nullopt);
}

TEST(RunProgram, RunsWithoutAShellAndCapturesTheOutput) {
  // printf repeats its format for each remaining argument, so two bars in the output mean two
  // arguments: the space did not split the first and $HOME was not expanded.
  auto result = run_program({"printf", "%s|", "a b", "$HOME"});
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->exit_status, 0);
  EXPECT_EQ(result->output, "a b|$HOME|");
  // A program that ran and failed still gives a result with its status; one that cannot be started
  // gives none.
  auto failed = run_program({"false"});
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->exit_status, 1);
  EXPECT_EQ(run_program({"velmorand-bestaat-niet"}), std::nullopt);
  EXPECT_TRUE(program_on_path("printf"));
  EXPECT_FALSE(program_on_path("velmorand-bestaat-niet"));
}

// The window keeps its picture while a dialog program waits for the user: the wait calls back between slices,
// and output written in pieces around the waits arrives whole.
TEST(RunProgram, CallsBackWhileTheProgramRuns) {
  int calls = 0;
  auto result = run_program(
      {"sh", "-c", "printf a; sleep 0.3; printf b"}, [&calls] { ++calls; }, 20);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->exit_status, 0);
  EXPECT_EQ(result->output, "ab");
  // A lower bound, since the exact number of waits depends on scheduling.
  EXPECT_GE(calls, 3);
}

}  // namespace
}  // namespace vel

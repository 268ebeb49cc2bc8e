#include "panels/views_by_element.hpp"

#include <gtest/gtest.h>

#include <string>

#include "panels/gathered_lists.hpp"
#include "panels/random_document_edits.hpp"

namespace vel::views_by_element_test {
namespace {

using random_document_edits::RandomEdits;

// After every random edit, the kept index names the views that a look into every view names, whether it
// looks or is built.
TEST(ViewsByElement, NamesTheViewsALookIntoEveryViewNamesAfterRandomEdits) {
  for (const unsigned seed : {4u, 5u, 6u}) {
    RandomEdits edits(seed);
    ViewsByElement kept;
    int built = 0, looking = 0;
    for (int i = 0; i < 400; ++i) {
      const std::string what = edits.step();
      const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(i) + ": " + what;
      for (int k = 0; k < 4; ++k) {
        const Id element = edits.some_end();
        EXPECT_EQ(kept.showing(edits.document.diagrams, element, edits.revision),
                  views_showing_element(edits.document.diagrams, element))
            << where;
        (kept.built() ? built : looking) += 1;
      }
    }
    EXPECT_GT(built, 100) << "the index was built and followed the changes";
    EXPECT_GT(looking, 20) << "the first lookups after a change of the views looked into every view";
  }
}

}  // namespace
}  // namespace vel::views_by_element_test

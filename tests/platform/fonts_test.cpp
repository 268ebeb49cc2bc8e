#include "platform/fonts.hpp"

#include <gtest/gtest.h>
#include <imgui.h>

namespace vel {
namespace {

TEST(Fonts, TheAtlasHoldsTheTextAndTheMergedSymbols) {
  ImFontAtlas atlas;
  add_fonts(atlas);
  ASSERT_TRUE(atlas.Build());
  ASSERT_EQ(atlas.Fonts.Size, 1);  // the symbols are merged into the one font
  const ImFont* font = atlas.Fonts[0];
  for (ImWchar c :
       {u'A', u'ë', u'…', u'•', u'€', u'⚠', u'▶', u'◀', u'✓', u'→', u'←', u'↑', u'↓', u'▾', u'×', u'⌫'}) {
    EXPECT_NE(font->FindGlyphNoFallback(c), nullptr) << static_cast<int>(c);
  }
}

}  // namespace
}  // namespace vel

/*
 * Checks how text is broken into lines, fitted to its box and turned into quads. Most tests show a
 * label, run the frames that lay it out, and then read its layout lines or its mesh, in which four
 * successive vertices make one quad. Others follow the text's revision to see that nothing is
 * rebuilt without need, or subclass the text to add to its mesh. Meshes are rebuilt when something
 * changes, so vertices have to be read again after each change or copied before it.
 */
#include "WidgetTest.h"
#include "platform/widgets/canvas/Canvas.h"
#include "platform/widgets/graphics/Shadow.h"
#include "platform/widgets/text/Characters.h"
#include "platform/widgets/text/ScreenLabels.h"
#include "platform/widgets/text/Text.h"
#include "platform/widgets/text/fonts/GlyphAtlas.h"

namespace miravo {
namespace {

class TextTest : public WidgetTest {
 protected:
  /// At size 20, a Han character is 20 wide and a line 27.24 high.
  Text& ShowText(const std::string& content, Vec2 size = {300, 300}, std::string_view fields = "") {
    Show(Format(R"({{"name": "Label", "RectTransform": {{"anchor": "Center", "size": [{0}, {1}]}},
                    "Text": {{{2} "fontSize": 20}}}})",
                size.x, size.y, fields));
    Get<Text>()->SetText(content);
    RunFrames();
    return *Get<Text>();
  }

  /// Joined by "|".
  static std::string LinesOf(Text& text) {
    const std::u32string characters = DecodeUtf8(text.GetText());
    std::string lines;
    for (const TextLine& line : text.GetLayout().Lines()) {
      lines += "|" + EncodeUtf8(characters.substr(line.start, line.end - line.start));
    }
    return lines.substr(1);
  }

  static size_t QuadCount(const Text& text) { return text.GetMesh().Vertices().size() / 4; }

  // Corners 3 and 1 lie opposite each other and so span the rectangle.
  static Rect Quad(const Text& text, size_t index) {
    const auto corners = text.GetMesh().Vertices().subspan(4 * index, 4);
    return Rect::Between(corners[3].position, corners[1].position);
  }
};

TEST_F(TextTest, WrapsByTheRulesOfEachLanguage) {
  // The bars mark the expected breaks and are removed before the text is shown. The width of 101
  // has room for five Han characters of 20. In the fifth case the first line still takes only
  // four, because the comma may not start a line and pulls the character before it along. Spaces
  // and line breaks belong to the line they end, and a final break opens an empty line.
  const std::string cases[] = {
      "Find the |well-|hidden   |door",
      "Supercalifr|agilistic",
      "one\n|\n|two\r\n|",
      "10\u00a0m |away\u00a0now",
      "请对准前|方，然后按|下「快门」",
      // Japanese ends its lines between phrases, and cuts one only when it is longer than a line.
      "これは|カメラの|シャッター|だよね、|みんな",
      "門は|Lumina |Bayの|北です。",
      "카메라를 |표지판에 |맞추세요",
      "지금부터 |AR로 보기",
  };
  for (const std::string& lines : cases) {
    EXPECT_EQ(LinesOf(ShowText(ReplaceAll(lines, "|", ""), {101, 300})), lines);
  }
}

TEST_F(TextTest, HasOneQuadForEachVisibleCharacter) {
  // Quads are counted per character even where glyphs join: "office affine" gives 12 in spite of
  // its ligatures. Spaces, tabs, line breaks and the control character give none, but the
  // zero-width space does. Tags that are understood vanish, while the unknown tag and the
  // unmatched closing tag stay as text: 7 + 1 + 4 = 12.
  const std::pair<std::string, size_t> cases[] = {
      {"", 0},
      {"office affine", 12},              // Ligatures
      {"e\u0301 \u1112\u1161\u11ab", 5},  // Characters that join into one glyph
      {"a\tb\nc\u3000d\u00a0e\x01", 5},
      {"𠮷\U0001f9ff\u200b字", 4},  // Beyond 16 bits, in no font, and of no width
      {"<b>a</b><color=red>b</color>", 2},
      {"<href=>a</b>", 12},
  };
  for (const auto& [content, count] : cases) {
    EXPECT_EQ(QuadCount(ShowText(content)), count) << content;
  }
}

/// Colours and underlines what follows the first space.
class Linked : public Text {
  const std::string& DisplayedText() const override { return _displayed; }

  void PopulateMesh(WidgetMesh& mesh) override {
    Text::PopulateMesh(mesh);
    // The space has no quad, so the first two quads are the characters before it and the rest
    // follow it. The bar is added after this loop and thus keeps its own colour.
    for (WidgetVertex& vertex : mesh.Vertices().subspan(4 * 2)) vertex.color = {0, 0, 1, 1};
    const TextLine& line = GetLayout().Lines().back();
    AddBar(mesh, {line.left, line.top - line.height + 1, line.width, 2}, {});
  }

  std::string _displayed = "同意 使用条款";
};

TEST_F(TextTest, ASubclassShowsAnotherTextAndFindsItsCharactersInTheMesh) {
  Show(R"({"RectTransform": {"anchor": "Center", "size": [65, 100]}})");
  const auto text = _shown->AddComponent<Linked>();
  RunFrames();
  // Six visible characters and the bar make 7 quads. After the space a quad's index is one less
  // than its character's: the second line starts at character 5, which is quad 4. The bar is quad
  // 6 and lies below quad 5.
  ASSERT_EQ(QuadCount(*text), 7);
  ASSERT_EQ(text->GetLayout().Lines().size(), 2);
  EXPECT_EQ(text->GetLayout().Lines()[1].start, 5);
  EXPECT_LT(Quad(*text, 4).x, Quad(*text, 3).x);
  EXPECT_LT(Quad(*text, 4).Max().y, Quad(*text, 3).y);
  EXPECT_LT(Quad(*text, 6).y, Quad(*text, 5).y);
  // A single run means that the bar is drawn together with the glyphs.
  EXPECT_EQ(text->GetMesh().Runs().size(), 1);
}

TEST_F(TextTest, AShadowDrawsTheGlyphsOnceMoreBelowThemselvesInItsOwnColour) {
  Show(R"({"RectTransform": {"anchor": "Center", "size": [300, 300]},
           "Text": {"text": "Ab", "fontSize": 20, "color": "#ffffff80"},
           "Shadow": {"color": "#10203040", "distance": [2, -3]}})");
  RunFrames();
  const Text& text = *Get<Text>();
  // Switching the shadow off rebuilds the mesh, so the vertices are copied first.
  const std::vector<WidgetVertex> drawn(text.GetMesh().Vertices().begin(),
                                        text.GetMesh().Vertices().end());
  Get<Shadow>()->SetEnabled(false);
  RunFrames();
  ASSERT_EQ(QuadCount(text), 2);
  const std::vector<WidgetVertex> plain(text.GetMesh().Vertices().begin(),
                                        text.GetMesh().Vertices().end());

  // The shadow comes first, and so lies below; then the glyphs, in their places and colours.
  ASSERT_GT(drawn.size(), plain.size());
  for (size_t index = 0; index < plain.size(); ++index) {
    EXPECT_EQ(drawn[index].position, plain[index].position + Vec3(2, -3, 0)) << index;
    EXPECT_EQ(drawn[index].uv, plain[index].uv) << index;
    // The shadow's alpha is multiplied by that of the text: about 0.25 * 0.5 = 0.125.
    EXPECT_THAT(drawn[index].color,
                IsColor({0x10 / 255.f, 0x20 / 255.f, 0x30 / 255.f, 0.25f * 0.5f}))
        << index;
  }
  for (size_t index = plain.size(); index < drawn.size(); ++index) {
    EXPECT_TRUE(std::ranges::any_of(plain, [&](const WidgetVertex& glyph) {
      return glyph.position == drawn[index].position;
    })) << index;
    EXPECT_THAT(drawn[index].color, IsColor({1, 1, 1, 0.5f})) << index;
  }
}

TEST_F(TextTest, FitsOrTruncatesWhatIsTooLong) {
  const std::string ten = "一二三四五六七八九十";
  // Ten characters on one line of 150 leave 15 for each. In the box of 300 the given size of 20 is
  // the upper limit, and in the tiny box the size stops at 10 although the text still does not
  // fit.
  EXPECT_EQ(ShowText(ten, {150, 30}, R"("bestFit": true,)").GetLayout().FontSize(), 15);
  EXPECT_EQ(ShowText(ten, {300, 30}, R"("bestFit": true,)").GetLayout().FontSize(), 20);
  EXPECT_EQ(ShowText(ten, {20, 20}, R"("bestFit": true,)").GetLayout().FontSize(), 10);
  // The word is made smaller rather than cut in two.
  EXPECT_EQ(LinesOf(ShowText("Wonderful", {80, 99}, R"("bestFit": true,)")), "Wonderful");
  // Three characters fit on a line, and two lines take 54.48 of the 60 units. A box of height 5
  // has no room even for one line, yet the first line is kept.
  EXPECT_EQ(QuadCount(ShowText(ten, {60, 60}, R"("truncate": true,)")), 6);
  EXPECT_EQ(QuadCount(ShowText(ten, {60, 5}, R"("truncate": true,)")), 3);
}

TEST_F(TextTest, ALayoutFollowsTheTextAndAnUnchangedTextIsLeftAlone) {
  Show(R"({"RectTransform": {"anchor": "Center", "size": [100, 0]}, "ContentSizeFitter": {},
           "Text": {"text": "一二三四五", "fontSize": 20, "lineSpacing": 2}})");
  const auto text = Get<Text>();
  EXPECT_NEAR(text->GetRect().height, 27.24, 0.01);
  text->SetText("一二三四五六");
  RunFrames();
  // Six characters need two lines at a width of 100. The spacing of 2 makes the second line count
  // double, hence 3 line heights. The preferred width ignores wrapping: 6 * 20 = 120.
  EXPECT_NEAR(text->GetRect().height, 3 * 27.24, 0.01);
  EXPECT_EQ(text->Measure(kHorizontal).preferred, 120);

  const uint64_t revision = text->Revision();
  // Neither setting the same text again nor moving the widget may rebuild the mesh.
  text->SetText("一二三四五六");
  text->GetRectTransform().SetAnchoredPosition({3, 4});
  RunFrames(3);
  EXPECT_EQ(text->Revision(), revision);
}

TEST_F(TextTest, GlyphsAreMadeForTheCanvasScale) {
  const Text& text = ShowText("国");
  for (const float scale : {1.f, 1.5f, 3.f}) {
    _canvas->GetComponent<Canvas>()->SetScaleFactor(scale);
    RunFrames();
    const auto corners = text.GetMesh().Vertices();
    // The glyph's width in the atlas must match its width on the screen in pixels, while its size
    // in canvas units stays about 17. At a scale of 3 that makes about 51 texels.
    const float texels = (corners[1].uv.x - corners[0].uv.x) * GlyphAtlas::kPageSide;
    EXPECT_NEAR(texels, Quad(text, 0).width * scale, 0.01);
    EXPECT_NEAR(Quad(text, 0).width, 17, 1.5);
  }
}

TEST_F(TextTest, BadTextsAndFontsAreLoggedAndTheRestIsDrawn) {
  // The bad bytes give four replacements: one for ff, one for the cut-off pair e4 b8, and one each
  // for ed and a0. With "a" and "b" that makes 6. One warning names the label, however many bytes
  // are bad.
  EXPECT_EQ(QuadCount(ShowText("a\xff\xe4\xb8 b\xed\xa0")), 6);
  EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre(HasSubstr("Label")));

  WriteFile("Broken.ttf", "not a font");
  EXPECT_GT(Quad(ShowText("a", {99, 99}, R"("font": "Broken",)"), 0).width, 5);
  EXPECT_GT(Quad(ShowText("a", {99, 99}, R"("font": {"family": "../Nope"},)"), 0).width, 5);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Broken.ttf"), HasSubstr("'../Nope'")));

  // Unusable sizes, NaN among them, must still leave the one character with its quad.
  for (const float size : {0.f, -4.f, 1e30f, NAN}) {
    Get<Text>()->SetFontSize(size);
    RunFrames();
    EXPECT_EQ(QuadCount(*Get<Text>()), 1);
  }
}

TEST_F(TextTest, AFontFileDrawsWhatItHasAndFallsBackForTheRest) {
  // copy_file throws if the source is missing, so the test needs this font installed at this path.
  // Title uses the bold file as its regular face, so plain text in it is as wide as bold text in
  // Noto Serif. The Han character comes from a fallback font and adds 20.
  std::filesystem::copy_file("/usr/share/fonts/truetype/noto/NotoSerif-Bold.ttf",
                             Folder() / "Heavy.ttf");
  WriteFile("Title.font", R"({"regular": "Heavy"})");
  const auto widthOf = [&](const std::string& content, std::string_view fields) {
    return ShowText(content, {99, 99}, fields).Measure(kHorizontal).preferred;
  };
  const float serif = widthOf("<b>fill</b>", R"("font": {"family": "Noto Serif"},)");
  EXPECT_GT(serif, widthOf("<b>fill</b>", ""));
  EXPECT_FLOAT_EQ(widthOf("fill字", R"("font": "Title",)"), serif + 20);
}

TEST_F(TextTest, ALabelIsSeenForOneFrame) {
  Text* label = nullptr;
  // The label has to be asked for again in each frame. Once the handler is removed, the next frame
  // hides it.
  AppWide<FrameLoop>().On(Stage::Update).Add(&_listener, [&] {
    DrawLabel({50, 100, 300, 50}, "time spent", {.fontSize = 50});
    label = AppWide<SceneManager>().FindComponent<Text>().Get();
  });
  RunFrames();
  const uint64_t revision = label->Revision();
  LoadScene();
  RunFrames(2);
  // Loading a scene neither removes the label nor rebuilds it: the pointer taken before still
  // shows the nine letters at the same revision.
  EXPECT_EQ(QuadCount(*label), 9);
  EXPECT_EQ(label->Revision(), revision);
  EXPECT_THAT(ScreenRectOf(label->GetRectTransform()).value(), IsRect(50, 100, 300, 50));

  AppWide<FrameLoop>().On(Stage::Update).RemoveAll(&_listener);
  RunFrames();
  EXPECT_FALSE(label->IsActiveAndEnabled());
}

}  // namespace
}  // namespace miravo

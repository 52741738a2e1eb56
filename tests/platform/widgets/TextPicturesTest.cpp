/*
 * Renders text on a screen of 360 by 300 and judges the pixels, either against a named reference
 * picture or against other screenshots of the same test. The reference pictures cover scripts,
 * text settings and the text controls. The comparisons within a test need no reference: they show
 * that a change of language alters the glyphs, and that refilling the glyph atlas does not alter a
 * text already on the screen.
 */
#include "WidgetTest.h"
#include "platform/widgets/canvas/Canvas.h"
#include "platform/widgets/text/Text.h"
#include "platform/widgets/text/fonts/GlyphAtlas.h"
#include "platform/widgets/text/fonts/SystemFonts.h"

namespace miravo {
namespace {

class TextPicturesTest : public WithWidgets<PictureTest> {
 protected:
  TextPicturesTest() : WithWidgets(360, 300) {}
};

TEST_F(TextPicturesTest, FiveLanguages) {
  // At a scale of 1.25 the 360 pixels are 288 canvas units wide, and the padding of 12 on both
  // sides leaves 264 for the lines.
  AppWide<Screen>().SetSize(360, 510);
  _canvas->GetComponent<Canvas>()->SetScaleFactor(1.25f);
  Show(R"({"Image": {"color": "#fbf8f1"}, "VerticalLayoutGroup": {"padding": 12, "spacing": 10},
           "children": [
    {"name": "en", "Text": {"color": "#223", "fontSize": 15, "text":
      "<b>Point your camera</b> at the castle’s gate, and wait for the <color=#c2410c>fireflies</color> to find you. AVATAR office 12:45"}},
    {"name": "hk", "Text": {"color": "#223", "fontSize": 15, "text":
      "<b>請將鏡頭對準城堡大門</b>，靜候「螢火蟲」出現。使用 AR 功能時，請留意四周環境。"}},
    {"name": "cn", "Text": {"color": "#223", "fontSize": 15, "text":
      "<b>请将镜头对准城堡大门</b>，等待“萤火虫”出现……使用 AR 功能时，请注意周围环境。"}},
    {"name": "ja", "Text": {"color": "#223", "fontSize": 15, "text":
      "<b>カメラをお城の門に向けて</b>、ホタルが現れるのを待ちましょう。シャッターをタップ！"}},
    {"name": "ko", "Text": {"color": "#223", "fontSize": 15, "text":
      "<b>카메라를 성문에 맞추고</b> 반딧불이가 나타날 때까지 기다리세요. AR을 사용할 때는 주변을 살펴 주세요."}}]})");
  ExpectPicture(Screenshot(), "FiveLanguages");
}

TEST_F(TextPicturesTest, AlignmentBestFitAndFonts) {
  // Nine cells fill the screen exactly: 3 * 112 + 2 * 6 + 2 * 6 = 360 across and 3 * 92 + 2 * 6 +
  // 2 * 6 = 300 down. A tenth cell would not fit.
  Show(R"({"Image": {"color": "#141a33"},
           "GridLayoutGroup": {"cellSize": [112, 92], "spacing": [6, 6], "padding": 6}})");
  for (const std::string_view fields : {
           R"("text": "Top left corner of it")",
           R"("text": "In the very centre", "alignment": "Center")",
           R"("text": "Bottom right corner", "alignment": "BottomRight")",
           R"("text": "Go!", "bestFit": true, "maxSize": 99, "alignment": "Center")",
           R"("text": "A longer text shrinks until it fits", "bestFit": true, "maxSize": 99)",
           R"("text": "This one is cut off after the last line that has room", "truncate": true)",
           R"("text": "Bold 粗体 굵게", "fontStyle": "Bold", "color": "#ffd166")",
           R"("text": "Serif, with <b>wide</b> lines", "lineSpacing": 1.5,
              "font": {"family": "Noto Serif"})",
           R"("text": "Small print stays even and sharp: illicit minimum ★ → ✓", "fontSize": 10)",
       }) {
    // Doubled braces stand for single ones in the format string, and {0} takes the fields of the
    // cell.
    Build(Format(R"({{"Image": {{"color": "#2a335c"}},
                     "children": [{{"name": "Text", "Text": {{"fontSize": 16, {0}}}}}]}})",
                 fields),
          _shown);
  }
  ExpectPicture(Screenshot(), "TextSettings");
}

TEST_F(TextPicturesTest, HanCharactersTakeTheFormsOfTheLanguage) {
  Show(R"({"Text": {"text": "骨直返。", "fontSize": 60}})");
  std::vector<Bitmap> pictures;
  for (const std::string_view language : {"zhCN", "zh-HK", "ja", "ko"}) {
    AppWide<SystemFonts>().SetLanguage(language);
    const Bitmap picture = Screenshot();
    // Each picture is compared with all earlier ones, so the four must differ from one another.
    // The text itself is not touched between them, so the change of language alone has to redraw
    // it.
    EXPECT_EQ(std::ranges::count(pictures, picture), 0) << language;
    pictures.push_back(picture);
  }
}

TEST_F(TextPicturesTest, ATextKeepsItsLookWhileOthersChurnTheAtlas) {
  Show(R"({"Text": {"text": "Steady 不变", "fontSize": 30}, "children": [{"name": "Churn",
           "RectTransform": {"position": [0, -999]}, "Text": {"text": "鬱鑫龘麤爨灪齉靐"}}]})");
  const Bitmap before = Screenshot();
  int emptyings = 0;
  AppWide<GlyphAtlas>().OnEmptied.Add(&_listener, [&] { ++emptyings; });
  // Each of the 20 sizes asks for eight large new glyphs, drawn far below the screen. They crowd
  // the atlas until it is emptied, and the visible text must then get its own glyphs back within
  // the same picture.
  for (float size = 230; size < 250; ++size) {
    Get<Text>("Churn")->SetFontSize(size);
    ASSERT_TRUE(Screenshot() == before) << size;
  }
  EXPECT_GE(emptyings, 2);
  EXPECT_LE(AppWide<GlyphAtlas>().PageCount(), 4);
}

TEST_F(TextPicturesTest, InputFieldsAndAnOpenDropdown) {
  Show(R"({"Image": {"color": "#eef0f6"}, "children": [
    {"name": "Empty", "template": "Widgets/InputField",
     "RectTransform": {"position": [-90, 115], "size": [160, 40]},
     "overrides": {"Area/Placeholder": {"Text": {"text": "Name"}}}},
    {"name": "Long", "template": "Widgets/InputField",
     "RectTransform": {"position": [-90, 65], "size": [160, 40]}},
    {"template": "Widgets/Dropdown", "RectTransform": {"position": [90, 115], "size": [160, 40]},
     "Dropdown": {"options": ["English", "繁體中文", "简体中文", "日本語", "한국어"], "value": 1}}]})");
  Tap("Dropdown");
  RunFor(0.2s);
  ExpectPicture(Screenshot(), "Dropdown");

  // The first tap only closes the open dropdown list, and the second gives the field the focus.
  Tap("Long");
  Tap("Long");
  AppWide<Input>().TypeText("A text that is longer than its field");
  RunFor(0.2s);
  // The upper left part of the screen holds both fields, at x from 10 to 170 and y from 195 to
  // 285, and leaves out the dropdown, which starts at x = 190.
  ExpectPicture(Bitmap(Screenshot().View({0, 180, 180, 120})), "InputFields");
}

}  // namespace
}  // namespace miravo

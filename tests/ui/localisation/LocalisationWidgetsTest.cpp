/*
 * Makes single widgets from small JSON templates and checks which text, font and picture they take
 * for a given language, and what they log when something is not there. Each widget is made through
 * its own child container, which binds the language, while the texts and settings come from the
 * shared parent. The pictures differ only in width, so a test recognises the one shown by
 * measuring it. Settings and the Chinese font have to be in place before a widget is made.
 */
#include "content/config/AppConfigModels.h"
#include "content/config/IConfigLoader.h"
#include "platform/render/pictures/PictureFiles.h"
#include "platform/widgets/graphics/Image.h"
#include "platform/widgets/text/Text.h"
#include "platform/widgets/text/fonts/Font.h"
#include "ui/UiTest.h"
#include "ui/localisation/UiLocalizationImage.h"
#include "ui/localisation/UiLocalizationText.h"

namespace miravo {
namespace {

/// Gives the introduction-page settings of a test.
class IntroductionSettings : public Service<IConfigLoader> {
 public:
  // The {0} in the value is replaced by the language's name: for zhHK the key "banner" leads to
  // "Art/Banner_zhHK".
  std::string json =
      R"({"LocalisedResourcesPath": [{"Key": "banner", "Value": "Art/Banner_{0}"}]})";

 protected:
  Task<Ref<Object>> GetModelAsync(const ConfigModelType* type, bool /*silent*/) override {
    co_return type->parse(json, "introductionPageSetting");
  }
};

class LocalisationWidgetsTest : public UiTest {
 protected:
  LocalisationWidgetsTest() {
    _container->Bind<IntroductionSettings>().AsInterfacesAndSelf();
    _texts->texts = {{"hello", "Hello"}};
    // Each picture's width tells which one is shown.
    for (const auto& [name, width] : {std::pair{"enUS", 10}, {"ja", 30}, {"zhHK", 40}}) {
      // enUS is 10 wide, ja 30 and zhHK 40. Other languages have no picture file here.
      WriteFile(Format("Art/Banner_{0}.png", name), EncodePng(Bitmap(width, 4)));
    }
  }

  /// A template made through the scene's container, in the language of the test.
  Ref<SceneObject> Widget(std::string_view text, Language language = Language::enUS) {
    // A child container keeps the language to this one widget, so one test can make widgets in
    // several languages.
    const Ref<Container> scene = Make<Container>(_container);
    scene->BindInstance(Make<Language>(language));
    // Each call writes a file of its own, so a template loaded earlier under the same path cannot
    // be returned for the new text.
    const std::string path = Format("Widget{0}.prefab", ++_widgets);
    WriteFile(path, text);
    auto made = scene->Instantiate(*Resources().Load<Template>(path));
    // Kept until the fixture is destroyed, because a widget may go on working after this returns,
    // as the image that loads its picture over several frames does.
    _scenes.push_back(scene);
    return made;
  }

  static float WidthOf(const Ref<SceneObject>& object) {
    const auto& sprite = object->GetComponent<Image>()->GetSprite();
    // A width of 0 stands for no sprite, which the tests use to check that nothing is shown.
    return sprite ? sprite->Size().x : 0;
  }

  ~LocalisationWidgetsTest() override {
    for (const auto& scene : _scenes) scene->Dispose();
  }

  /// Whether a text in each language takes the Chinese font, and whether it is fitted.
  void ExpectFontAndFit(std::initializer_list<std::tuple<Language, bool, bool>> cases) {
    // The font has no content: the test only compares whether the text holds this very object.
    const Ref<Font> chinese = Make<Font>(nullptr, nullptr);
    // Set before the loop makes its widgets, since each text is checked straight after it is made.
    _canvas->GetComponent<UiComponent>()->_chineseFont = chinese;
    for (const auto& [language, isChineseFont, isBestFit] : cases) {
      const auto text =
          Widget(
              R"({"Text": {"text": "x", "fontSize": 36}, "UiLocalizationText": {"key": "hello"}})",
              language)
              ->GetComponent<Text>();
      EXPECT_EQ(text->GetFont() == chinese, isChineseFont) << EnumName(language);
      EXPECT_EQ(text->IsBestFit(), isBestFit) << EnumName(language);
    }
  }

  std::vector<Ref<Container>> _scenes;
  int _widgets = 0;
};

TEST_F(LocalisationWidgetsTest, ATextShowsItsKeysTextOrKeepsTheTemplatesWithAWarning) {
  const auto hello = Widget(
      R"({"name": "Greeting", "Text": {"text": "x"}, "UiLocalizationText": {"key": "hello"}})");
  EXPECT_EQ(hello->GetComponent<Text>()->GetText(), "Hello");

  const auto missing = Widget(
      R"({"name": "Sign", "Text": {"text": "Template"}, "UiLocalizationText": {"key": "nowhere"}})");
  EXPECT_EQ(missing->GetComponent<Text>()->GetText(), "Template");
  EXPECT_THAT(TakeLog(LogLevel::Warning),
              Contains("Missing localization for key: nowhere in UiLocalizationText.\n"
                       "gameobject:Sign(Clone)"));

  const auto keyless =
      Widget(R"({"name": "Blank", "Text": {"text": "x"}, "UiLocalizationText": {}})");
  // A widget with no key loses its template text and logs an error, whereas one with an unknown
  // key keeps the text and logs a warning.
  EXPECT_EQ(keyless->GetComponent<Text>()->GetText(), "");
  EXPECT_THAT(TakeErrors(), Contains("Localization key is not set in UiLocalizationText.\n"
                                     "gameobject:Blank(Clone)"));
}

TEST_F(LocalisationWidgetsTest, OutsideProductionChineseTakesItsFontAndNoLanguageFitsTheText) {
  // Both Chinese variants take the font and keep their size; only NONE turns on fitting, and
  // English changes neither.
  ExpectFontAndFit({{Language::zhHK, true, false},
                    {Language::zhCN, true, false},
                    {Language::NONE, false, true},
                    {Language::enUS, false, false}});
}

TEST_F(LocalisationWidgetsTest, AProductionBuildKeepsTheFontAndTheSize) {
  // Written before the first widget is made. The same languages that changed font or fit outside
  // production must now change neither.
  WriteFile("Settings.json", R"({"Environment": "PRODUCTION"})");
  ExpectFontAndFit({{Language::zhHK, false, false}, {Language::NONE, false, false}});
}

TEST_F(LocalisationWidgetsTest, TheSecondImageFallsBackToEnglishWithAWarning) {
  EXPECT_EQ(WidthOf(Widget(R"({"name": "Badge", "Image": {}, "UiLocalizationImageV2": {
    "spriteEnUS": "Art/Banner_enUS", "spriteJa": "Art/Banner_ja", "isSetNativeSize": true}})",
                           Language::ja)),
            30);
  // Finding the sprite of the language itself must not go through the fallback, which would leave
  // a warning.
  EXPECT_THAT(TakeLog(LogLevel::Warning), IsEmpty());

  const auto badge = Widget(R"({"name": "Badge", "Image": {},
    "UiLocalizationImageV2": {"spriteEnUS": "Art/Banner_enUS"}})",
                            Language::ja);
  // The 10 is the width of the English picture, shown here for Japanese.
  EXPECT_EQ(WidthOf(badge), 10);
  EXPECT_THAT(TakeLog(LogLevel::Warning),
              ElementsAre("[Badge(Clone)] UiLocalizationImageV2: Sprite for language 'ja' is null. "
                          "Falling back to enUS."));

  const auto bare = Widget(R"({"name": "Badge", "Image": {}, "UiLocalizationImageV2": {}})");
  EXPECT_EQ(WidthOf(bare), 0);
  EXPECT_THAT(TakeErrors(), ElementsAre("[Badge(Clone)] UiLocalizationImageV2: Fallback sprite "
                                        "'spriteEnUS' is also null! Cannot display image."));

  // Asked for no language, it says so, and that this one has no sprite either.
  EXPECT_FALSE(bare->GetComponent<UiLocalizationImageV2>()->GetSpriteForLanguage(Language::NONE));
  EXPECT_THAT(TakeLog(LogLevel::Warning),
              ElementsAre("[Badge(Clone)] UiLocalizationImageV2: GetSpriteForLanguage called with "
                          "NONE. Defaulting to enUS.",
                          "[Badge(Clone)] UiLocalizationImageV2: Sprite for language 'NONE' is "
                          "null. Falling back to enUS."));
  EXPECT_THAT(TakeErrors(), testing::SizeIs(1));
}

TEST_F(LocalisationWidgetsTest, TheFirstImageLoadsThePatternOfItsKeyInTheLanguage) {
  const auto banner =
      Widget(R"({"Image": {}, "UiLocalizationImage": {"key": "banner"}})", Language::zhHK);
  // The picture comes some frames after the widget is made, so the test waits for a width above 0
  // before it measures.
  RunUntil([&] { return WidthOf(banner) > 0; });
  EXPECT_EQ(WidthOf(banner), 40);
  EXPECT_THAT(TakeLog(LogLevel::Info), Contains("Loading Art/Banner_zhHK"));

  const auto unknown = Widget(R"({"Image": {}, "UiLocalizationImage": {"key": "poster"}})");
  // No picture will ever arrive for this key, so there is no state to wait for and a fixed number
  // of frames is run instead.
  RunFrames(3);
  EXPECT_EQ(WidthOf(unknown), 0);
  EXPECT_THAT(TakeErrors(), ElementsAre("unable to find url : poster for key : poster"));
}

}  // namespace
}  // namespace miravo

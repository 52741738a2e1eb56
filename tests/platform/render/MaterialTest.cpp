/*
 * Tests materials by the colour they produce in a single pixel. The fixture writes a shader called
 * Probe that turns its properties into colour channels, so a wrong value shows up as a wrong red,
 * green or blue. The tests cover where a value comes from, what a change of shader keeps, which
 * folder's shader is found, and how mistakes are reported. Mistakes in a material make its load
 * throw, whereas a broken shader is only logged and frames go on.
 */
#include "Sketch.h"
#include "platform/render/drawing/Blit.h"

namespace miravo {
namespace {

class MaterialTest : public PictureTest {
 protected:
  MaterialTest() : PictureTest(8, 8) {
    // Red shows _Red, green a tenth of _Tenths, and blue stays 0 unless BLUE is on, when it shows
    // the x scale of the texture. The white defaults leave these unchanged.
    WriteFile("Shaders/Probe.shader", R"({
      "properties": {"_Red": {"type": "Range", "default": 0.2}, "_Tenths": {"type": "Int"},
                     "_Color": {"type": "Color", "default": "#fff"}, "_Map": {"type": "Texture"}},
      "keywords": ["UNUSED", "BLUE"]
    }
    #fragment
    void main() {
      fragColor = vec4(_Red, float(_Tenths) / 10.0, 0, 1) * _Color * texture(_Map, vUv);
    #ifdef BLUE
      fragColor.b = _Map_ST.x;
    #endif
    })");
  }

  // Shaders are compiled for drawing, so this call is also what brings their errors to light.
  static Color ColorOf(const Material& material, const PropertyBlock* properties = nullptr) {
    const TemporaryTexture target(1, 1);
    Blit(Texture::White(), *target, {.material = &material, .properties = properties});
    return target->ReadPixels().At(0, 0);
  }
};

TEST_F(MaterialTest, ValuesComeFromTheBlockThenTheMaterialThenTheShader) {
  WriteFile("Probe.material", R"({"shader": "Probe", "keywords": ["BLUE"],
                                  "properties": {"_Tenths": 4, "_Map_ST": [0.6, 1, 0, 0]}})");
  const auto loaded = Resources().Load<Material>("Probe");
  const auto copy = loaded->Copy();
  copy->SetKeyword("BLUE", false);
  copy->SetFloat("_Red", 1);
  PropertyBlock block;
  block.SetInt("_Tenths", 8);
  // The shader declares _Red as a Range, so an integer does not count and the material's 1 stays.
  block.SetInt("_Red", 0);

  // Checked after the copy was changed, which shows that the two share no values: red is the
  // shader's 0.2, green 4 / 10, blue the scale of 0.6.
  EXPECT_THAT(ColorOf(*loaded), IsColor({0.2f, 0.4f, 0.6f}));
  EXPECT_THAT(ColorOf(*copy), IsColor({1, 0.4f, 0}));
  EXPECT_THAT(ColorOf(*copy, &block), IsColor({1, 0.8f, 0})) << "a mistyped value is ignored";
}

TEST_F(MaterialTest, AShaderListsItsPropertiesAndAnotherKeepsThoseItShares) {
  const auto material = Material::Create("Probe");
  std::vector<std::string> listed;
  for (const ShaderProperty& property : material->GetShader()->Properties()) {
    listed.push_back(Format("{0} {1}", property.type, property.name));
  }
  EXPECT_THAT(listed, ElementsAre("Range _Red", "Int _Tenths", "Color _Color", "Texture _Map"));

  material->SetColor(kMainColor, kGreen);
  material->SetKeyword("BLUE", true);
  material->SetShader(Shader::Find("Unlit/Transparent"));
  // The colour is declared by both shaders and survives. _Intensity starts at the new shader's
  // default, while _Red, the keyword and the old render state are gone.
  EXPECT_EQ(material->GetColor(kMainColor), kGreen);
  EXPECT_EQ(material->GetFloat("_Intensity"), 1);
  EXPECT_FALSE(material->HasFloat("_Red"));
  EXPECT_EQ(material->Keywords(), 0u);
  EXPECT_EQ(material->state.blend, Blend::Alpha);
}

TEST_F(MaterialTest, ABundlesOwnShaderComesBeforeTheBuiltInOne) {
  WriteFile("Bundle/Shaders/Probe.shader", "{}\n#fragment\nvoid main() { fragColor = vec4(1); }");
  WriteFile("Bundle/Own.material", R"({"shader": "Probe"})");
  WriteFile("Bundle/BuiltIn.material",
            R"({"shader": "Unlit/Color", "properties": {"_Color": "#00f"}})");
  FolderAssets bundle(Folder() / "Bundle");

  // The fixture's Probe would give a red of 0.2, so white can only come from the bundle's own.
  EXPECT_THAT(ColorOf(*bundle.Load<Material>("Own")), IsColor(kWhite));
  EXPECT_THAT(ColorOf(*bundle.Load<Material>("BuiltIn")), IsColor(kBlue));
}

TEST_F(MaterialTest, ABadShaderIsOneErrorThatNamesItAndTheFramesGoOn) {
  const std::pair<const char*, const char*> cases[] = {
      {"{}\n#fragment\n#include \"Lighting.glsl\"\nvoid main() { oops; }", ":4("},
      {"{}\n#vertex\nvoid main() {}\n#fragment\nvoid other() {}", "does not compile"},
      {"{\"state\": 3}\n#fragment\nvoid main() {}", "state"},
      {"{}\n#fragment\n#include \"Nothing.glsl\"", "Nothing.glsl"},
      {"\x01\x02", "#fragment"},
      {nullptr, "there is no shader"},
  };
  Build(R"({"Camera": {"backgroundColor": "#0f0"}})");
  for (int number = 0; const auto& [code, problem] : cases) {
    // A new name for each case keeps the shaders apart.
    const std::string name = Format("Bad{0}", ++number);
    if (code) WriteFile("Shaders/" + name + ".shader", code);
    Build(Format(R"({{"Transform": {{"position": [0, 0, 5]}}, "MeshFilter": {{"primitive": "Cube"}},
                     "MeshRenderer": {{"material": {{"shader": "{0}"}}}}}})",
                 name));
    RunFrames();

    EXPECT_THAT(Screenshot().At(0, 0), IsColor(kGreen));
    // At least two frames are drawn by now, and the cubes of earlier cases are still in the scene,
    // so a single error means that a broken shader is reported once and not in each frame.
    EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(HasSubstr(name), HasSubstr(problem))));
  }
}

TEST_F(MaterialTest, AMistakeInAMaterialFailsItsLoad) {
  // In turn: a property the shader lacks, a colour for a number, a keyword it does not declare,
  // and an unknown blend mode.
  for (const char* mistake : {R"("properties": {"_Rde": 1})", R"("properties": {"_Red": "#fff"})",
                              R"("keywords": ["GREEN"])", R"("state": {"blend": "Soft"})"}) {
    WriteFile("Wrong.material", Format(R"({{"shader": "Probe", {0}}})", mistake));
    EXPECT_THAT([] { Resources().Load<Material>("Wrong"); },
                ThrowsMessage<JsonError>(HasSubstr("Wrong.material")))
        << mistake;
  }
}

TEST_F(MaterialTest, EveryShippedShaderCompilesWithAndWithoutEachKeyword) {
  const auto folder = SourceFolder() / "resources" / "Shaders";
  for (const auto& file : std::filesystem::recursive_directory_iterator(folder)) {
    // Skips folders and included code, which cannot be drawn with on their own.
    if (file.path().extension() != ".shader") continue;
    // The path below the folder without its extension is the shader's name, as in "Unlit/Color".
    const auto material =
        Material::Create(file.path().lexically_relative(folder).replace_extension().string());
    ColorOf(*material);
    for (const std::string& keyword : material->GetShader()->Keywords()) {
      // Keywords stay on once set, so a shader with A and B is drawn with none, with A, and with A
      // and B.
      material->SetKeyword(keyword, true);
      ColorOf(*material);
    }
  }
  EXPECT_THAT(TakeErrors(), IsEmpty());
}

}  // namespace
}  // namespace miravo

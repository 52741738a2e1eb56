/*
 * Renders whole scenes into a picture of 240 by 160 pixels and checks them in two ways: the rich
 * scenes against a named picture, the small ones at single pixels with known colours. Each test
 * writes the textures, materials, meshes or profiles it needs before it builds the objects that
 * refer to them by file name. Where a test goes on, it changes components in place and takes
 * another screenshot, so the order of changes and screenshots matters.
 */
#include "Sketch.h"
#include "platform/render/objects/MaterialValue.h"
#include "platform/render/objects/MeshRenderer.h"
#include "platform/render/post/PostProcessVolume.h"

namespace miravo {
namespace {

class SceneryTest : public PictureTest {
 protected:
  // The pixel positions in the bloom test count on this size: the middle of the picture lies at x
  // = 120, y = 80.
  SceneryTest() : PictureTest(240, 160) {}

  /// Every primitive, a mesh from a file and a sprite on a tiled floor, under a sky.
  void BuildYard() {
    Bitmap tiles(2, 2);
    tiles.Fill({0.85f, 0.8f, 0.7f});
    // Sets (0, 0) and (1, 1), so the darker pixels lie on a diagonal and the repeated tile makes a
    // checkerboard.
    for (const int corner : {0, 1}) tiles.Set(corner, corner, {0.6f, 0.55f, 0.5f});
    WritePicture("Tiles.png", tiles);
    WriteFile("Tiles.png.json", R"({"filter": "Nearest", "wrap": "Repeat"})");
    WritePicture("Quarters.png", Quarters());
    // At 3 pixels per unit the two pixels are 2/3 of a unit wide, and the pivot at the bottom
    // centre makes the flag stand on its position instead of around it.
    WriteFile("Quarters.png.json",
              R"({"filter": "Nearest", "pixelsPerUnit": 3, "pivot": [0.5, 0]})");
    WriteFile(
        "Floor.material",
        R"({"shader": "Lit", "properties": {"_MainTex": "Tiles", "_MainTex_ST": [4, 4, 0, 0]}})");
    WriteFile("Bubble.material", R"({"shader": "Unlit/Additive", "properties": {"_Rim": 2}})");
    // Five corners and four triangles, numbered from 1 as OBJ does: a square base without a face
    // of its own and a tip above the edge at x = -0.5, which makes that side upright.
    WriteFile("Wedge.obj",
              "v -.5 0 .5\nv .5 0 .5\nv .5 0 -.5\nv -.5 0 -.5\nv -.5 1 0\n"
              "f 1 2 5\nf 2 3 5\nf 3 4 5\nf 4 1 5\n");
    // Some objects differ in how they have to be drawn: the tower is mirrored by its scale of -1,
    // which turns the winding of its triangles and of the roof below it; the pane is see-through
    // with an alpha of 0x60, about 0.38; the bubble takes its colour from a MaterialColor beside
    // the renderer.
    LoadScene(R"([
      {"name": "Camera", "Transform": {"position": [0, 2.2, -5], "rotation": [15, 0, 0]},
       "Camera": {"fieldOfView": 45, "antialiasing": true}},
      {"name": "Sky", "MeshFilter": {"primitive": "Cube"},
       "MeshRenderer": {"material": {"shader": "Sky"}}},
      {"name": "Floor", "Transform": {"scale": [8, 1, 8]},
       "MeshFilter": {"primitive": "Plane"}, "MeshRenderer": {"material": "Floor"}},
      {"name": "Cube", "Transform": {"position": [-2, 0.5, 0], "rotation": [0, 20, 0]},
       "MeshFilter": {"primitive": "Cube"}, "MeshRenderer": {"texture": "Quarters"}},
      {"name": "Ball", "Transform": {"position": [0, 0.5, 0]}, "MeshFilter": {"primitive": "Sphere"},
       "MeshRenderer": {"material": {"properties": {"_Gloss": 1}}, "color": "#e04848"}},
      {"name": "Ring", "Transform": {"position": [0, 0.5, 0], "rotation": [0, 0, 20], "scale": [1.6, 1.6, 1.6]},
       "MeshFilter": {"primitive": "Torus"}, "MeshRenderer": {"color": "#ffd040"}},
      {"name": "Tower", "Transform": {"position": [2, 0.5, 1], "scale": [-1, 1, 1]},
       "MeshFilter": {"primitive": "Cylinder"}, "MeshRenderer": {},
       "children": [{"name": "Roof", "Transform": {"position": [0, 1, 0], "scale": [1.3, 1, 1.3]},
                     "MeshFilter": {"primitive": "Cone"}, "MeshRenderer": {"color": "#4870d0"}}]},
      {"name": "Wedge", "Transform": {"position": [-1, 0, 2]},
       "MeshFilter": {"mesh": "Wedge"}, "MeshRenderer": {"color": "#50b060"}},
      {"name": "Pane", "Transform": {"position": [1.5, 0.5, -0.6]},
       "MeshFilter": {"primitive": "Quad"}, "MeshRenderer": {"color": "#00ffff60"}},
      {"name": "Bubble", "Transform": {"position": [-1.4, 2, 0]},
       "MeshFilter": {"primitive": "Sphere"}, "MeshRenderer": {"material": "Bubble"},
       "MaterialColor": {"property": "_Color", "value": "#ff60d0"}},
      {"name": "Flag", "Transform": {"position": [0.3, 1.5, 1]}, "SpriteRenderer": {"sprite": "Quarters"}}
    ])");
  }
};

TEST_F(SceneryTest, ACameraSeesMeshesAndSpritesByDayAndByNight) {
  BuildYard();
  ExpectPicture(Screenshot(), "YardByDay");

  // Changes the same yard, so the picture by day has to be taken before this.
  AppWide<SceneManager>().Find("Sky")->GetComponent<MeshRenderer>()->color = {0.1f, 0.12f, 0.25f};
  Build(R"({"AmbientLight": {"color": "#303860", "groundColor": "#101020"},
            "Fog": {"color": "#141c3c", "density": 0.04},
            "Transform": {"position": [0.8, 1.2, -1]},
            "LampLight": {"color": "#ffc070", "intensity": 2, "range": 4.5}})");
  Build(R"({"layer": 3, "SunLight": {}})");
  // Leaves out layer 3, the one the sun was built on, while the yard and the lamp name no layer.
  AppWide<SceneManager>().FindComponent<Camera>()->cullingMask = LayerMask::Only(0);
  ExpectPicture(Screenshot(), "YardByNight");
}

TEST_F(SceneryTest, ParticlesGlowThroughAProfile) {
  WriteFile("Look.profile", R"({"bloom": {"intensity": 3, "threshold": 0.8, "scatter": 0.4},
                                "vignette": {"intensity": 0.8}})");
  LoadScene(R"([
    {"name": "Camera", "Transform": {"position": [0, 0, -5]},
     "Camera": {"backgroundColor": "#18204a"}, "PostProcessVolume": {"profile": "Look"}},
    {"name": "Firework", "Transform": {"position": [-2, 0.6, 0]},
     "ParticleSystem": {"rate": 0, "bursts": [{"time": 0.3, "count": 120}], "shape": "Sphere",
                        "speed": [3.5, 4.5], "drag": 2, "gravity": [0, -1, 0], "stretch": 0.5,
                        "size": [0.12, 0.16], "colors": ["#ff5080", "#ffb040"], "intensity": 3}},
    {"name": "Fountain", "Transform": {"position": [1, -2.4, 0]},
     "ParticleSystem": {"prewarm": true, "duration": 2, "rate": 50, "angle": 14, "speed": [3.5, 4.6],
                        "gravity": [0, -2.5, 0], "picture": "Sparkle", "size": [0.3, 0.7],
                        "sizeOverLife": [0.3, 1, 1, 0], "colorOverLife": ["#fff", "#50c0ff", "#a060ff"],
                        "twinkle": 0.5, "intensity": 2}},
    {"name": "Confetti", "Transform": {"position": [3.2, 1, 0]},
     "ParticleSystem": {"rate": 30, "shape": "Box", "boxSize": [1.5, 2, 1], "speed": [-1, -0.5],
                        "picture": "Square", "additive": 0, "size": [0.15, 0.2], "tumble": 2,
                        "spin": [-200, 200], "turbulence": 0.4, "colors": ["#c33", "#3b5", "#cb3"]}},
    {"name": "Bubbles", "Transform": {"position": [-2, -2, 0]},
     "ParticleSystem": {"rate": 10, "shape": "Circle", "radius": 1, "thickness": 0, "swirl": 90,
                        "speed": [0, 0], "gravity": [0, 1, 0], "picture": "Bubble", "size": [0.3, 0.6]}}
  ])");
  AppWide<Renderer>().SetDrawing(Drawing::OnDemand);
  // By the end the burst of 0.3 s is about 0.7 s old, so it is caught in flight; the fountain is
  // prewarmed and does not depend on this second to fill up.
  RunFor(1s);
  ExpectPicture(Screenshot(), "Particles");
}

TEST_F(SceneryTest, AProfileGradesWhatIsThereByItsWeight) {
  WriteFile("Grey.profile", R"({"grading": {"saturation": 0, "exposure": 2.2}})");
  Build(R"({"Camera": {"backgroundColor": "#f00"}})");
  // The volume sits on a second camera that draws after the first and clears depth alone; clearing
  // the colour as well would wipe out the red that is to be graded.
  const auto volume = Build(R"({"Camera": {"depth": 1, "clearMode": "Depth"},
                                "PostProcessVolume": {"profile": "Grey"}})")
                          ->GetComponent<PostProcessVolume>();
  EXPECT_THAT(Screenshot().At(9, 9), IsColor({0.425f, 0.425f, 0.425f}));

  volume->weight = 0.5f;
  // Half the weight lands midway between the plain and the graded picture: (1 + 0.425) / 2 = 0.71
  // for red and 0.425 / 2 = 0.21 for the others.
  EXPECT_THAT(Screenshot().At(9, 9), IsColor({0.71f, 0.21f, 0.21f}));

  // A fresh profile sets nothing, so plain red comes back although the weight is still 0.5.
  volume->profile = Make<VolumeProfile>();
  EXPECT_THAT(Screenshot().At(9, 9), IsColor(kRed));
}

TEST_F(SceneryTest, OnlyWhatIsBrighterThanTheThresholdBlooms) {
  WriteFile("Bloom.profile", R"({"bloom": {"intensity": 1, "threshold": 1.5}})");
  Build(R"({"Camera": {"orthographic": true, "orthographicSize": 80},
            "PostProcessVolume": {"profile": "Bloom"}})");
  // An orthographic size of 80 is half the height, so one unit is one pixel and the lamp covers x
  // from 108 to 132. Its intensity of 6 lifts it above the threshold of 1.5.
  const auto lamp = Build(R"({"Transform": {"position": [0, 0, 1], "scale": [24, 24, 1]},
                              "MeshFilter": {"primitive": "Quad"},
                              "MeshRenderer": {"material": {"shader": "Unlit/Additive"}},
                              "MaterialFloat": {"property": "_Intensity", "value": 6}})");
  const Bitmap glowing = Screenshot();
  EXPECT_GT(glowing.At(140, 80).r, 0.15f);
  EXPECT_GT(glowing.At(160, 80).r, 0.02f);
  // The pixel centres at 140.5 and 99.5 both lie 20.5 from the middle, so an even glow is equally
  // strong there.
  EXPECT_NEAR(glowing.At(140, 80).r, glowing.At(99, 80).r, 0.05f) << "the glow is off centre";

  // Switching the component off takes the 6 back. The lamp itself stays in view, which is why the
  // check looks at x = 134, just outside its edge.
  lamp->GetComponent<MaterialFloat>()->SetEnabled(false);
  EXPECT_THAT(Screenshot().At(134, 80), IsColor(kBlack));
}

}  // namespace
}  // namespace miravo

/*
 * Checks the drawing order of three canvases by reading pixels from a rendered 64 by 64 picture. A
 * backdrop, the AR view and a panel get one plain colour apiece and are switched on from back to
 * front, so the colour at a pixel tells which canvas is on top there.
 */
#include "platform/widgets/WidgetComponents.h"
#include "shell/ShellComponents.h"
#include "support/PictureTest.h"

namespace miravo {
namespace {

class UICameraCanvasTest : public PictureTest {
 protected:
  // Registration comes before any Build call, whose JSON refers to the widget and shell components
  // by name.
  UICameraCanvasTest() : PictureTest(64, 64) {
    RegisterWidgetComponents();
    RegisterShellComponents();
  }
};

// The rig as the project lays it out: the AR camera clears to black, and the UI camera draws the
// AR view behind the panels.
TEST_F(UICameraCanvasTest, ASceneCanvasLiesBehindTheArViewAndThePanels) {
  const auto rig =
      Build(R"({"name": "Rig", "CameraRigInstance": {"UICamera": "UI", "ARCamera": "AR"},
    "children": [
      {"name": "AR", "Camera": {"isMain": true, "cullingMask": [0], "backgroundColor": "#000"}},
      {"name": "UI", "Camera": {"cullingMask": [5], "clearMode": "Depth", "depth": 10}},
      {"name": "Composition", "layer": 5, "Canvas": {"renderMode": "Camera", "worldCamera": "../UI",
        "planeDistance": 100, "sortingOrder": -50},
       "children": [{"name": "View", "active": false, "RawImage": {"color": "#f00"}}]},
      {"name": "Panels", "layer": 5, "Canvas": {"renderMode": "Camera", "worldCamera": "../UI",
        "planeDistance": 10, "sortingOrder": 10},
       "children": [{"name": "Panel", "active": false,
         "RectTransform": {"size": [16, 16]}, "RoundedImage": {"color": "#0f0", "radius": 0}}]}]})");
  // The backdrop has the lowest sorting order, -100 against -50 and 10, and the farthest plane,
  // 200 against 100 and 10. Its canvas names no world camera, unlike the other two.
  Build(R"({"name": "Backdrop", "layer": 5, "Canvas": {"sortingOrder": -100, "planeDistance": 200},
    "UICameraCanvas": {}, "children": [{"name": "Sky", "RoundedImage": {"color": "#00f", "radius": 0}}]})");

  // The view and the panel are still inactive, so the backdrop's blue shows through.
  EXPECT_THAT(Screenshot().At(32, 32), IsColor({0, 0, 1}));

  rig->Find("Composition/View")->SetActive(true);
  EXPECT_THAT(Screenshot().At(32, 32), IsColor({1, 0, 0}));

  rig->Find("Panels/Panel")->SetActive(true);
  // One picture serves both checks: the 16 by 16 panel covers the centre but not (4, 4), where the
  // view's red must remain.
  const Bitmap picture = Screenshot();
  EXPECT_THAT(picture.At(32, 32), IsColor({0, 1, 0}));
  EXPECT_THAT(picture.At(4, 4), IsColor({1, 0, 0}));
}

}  // namespace
}  // namespace miravo

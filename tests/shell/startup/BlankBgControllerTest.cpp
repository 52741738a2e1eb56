/*
 * Checks that the blank background takes its picture, image type and colour from the storybook's
 * configuration, and that the host's message receiver can point to it from the scene. Activating
 * the controller dresses the image and shows the object, and deactivating hides it again. Settings
 * that are missing or cannot be read leave the image with usable values.
 */
#include "content/config/StoryBookConfig.h"
#include "hostbridge/HostBridgeComponents.h"
#include "hostbridge/messaging/NativeMessageReceiver.h"
#include "platform/render/pictures/PictureFiles.h"
#include "platform/widgets/WidgetComponents.h"
#include "platform/widgets/graphics/Image.h"
#include "shell/ShellComponents.h"
#include "shell/startup/BlankBgController.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

class BlankBgControllerTest : public AppTest {};

TEST_F(BlankBgControllerTest, DressesItsImageFromTheStorybooksBackgroundSetting) {
  RegisterWidgetComponents();
  RegisterShellComponents();
  // A real picture, so that a sprite can be made from it. The settings refer to it without its
  // extension.
  WriteFile("Bg/Sky.png", EncodePng(Bitmap(2, 2)));
  // The second case has a type that becomes Simple and a colour that does not read, so the image
  // keeps its own blue. The third names no picture and gets no sprite, but its type is still
  // applied.
  const struct {
    std::string setting;
    ImageType type;
    Color color;
    bool hasSprite;
  } cases[] = {
      {R"({"Image": "Bg/Sky", "Type": "Tiled", "ColorHex": "#ff0000"})", ImageType::Tiled,
       Color{1, 0, 0, 1}, true},
      {R"({"Image": "Bg/Sky", "Type": "Stretched", "ColorHex": "not a colour"})", ImageType::Simple,
       Color{0, 0, 1, 1}, true},
      {R"({"Type": "Sliced"})", ImageType::Sliced, Color{0, 0, 1, 1}, false},
  };
  for (const auto& [setting, type, color, hasSprite] : cases) {
    // Starts inactive and blue, so the test can see both that activation shows it and that a
    // colour was kept.
    const auto bg = Build(
        R"({"active": false, "BlankBgController": {"image": "."}, "Image": {"color": "#0000ff"}})");
    const auto config = FromJson<StoryBookConfig>(R"({"ResourcesBgSetting": )" + setting + "}");
    const auto controller = bg->GetComponent<BlankBgController>();
    controller->Activate(config);
    EXPECT_TRUE(bg->IsActiveSelf());
    const auto image = bg->GetComponent<Image>();
    EXPECT_EQ(image->GetImageType(), type) << setting;
    EXPECT_EQ(image->GetColor(), color) << setting;
    EXPECT_EQ(static_cast<bool>(image->GetSprite()), hasSprite) << setting;
    controller->Deactivate();
    EXPECT_FALSE(bg->IsActiveSelf());
    bg->DestroyNow();
  }
}

TEST_F(BlankBgControllerTest, IsTheHostReceiversBackgroundWhenTheSceneSaysSo) {
  RegisterHostBridgeComponents();
  RegisterShellComponents();
  const auto receiver = Build(R"({"NativeMessageReceiver": {"BackgroundController": "Bg"},
                                  "children": [{"name": "Bg", "BlankBgController": {}}]})");
  // The scene gives the child's name, and the receiver ends up holding that child's controller.
  EXPECT_EQ(NativeMessageReceiver::instance()->BackgroundController,
            receiver->Find("Bg")->GetComponent<BlankBgController>());
  // The receiver is reached through a static accessor, so it is removed before the test ends.
  receiver->DestroyNow();
}

}  // namespace
}  // namespace miravo

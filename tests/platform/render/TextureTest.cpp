/*
 * Draws textures through a blit, reads the target back and compares its corner pixels, so that
 * what a shader samples is checked as well as what is stored. Several tests use the picture of
 * Quarters, whose four different colours show a flip, a turn or a lost channel at once. The tests
 * on asynchronous reads, self-updating textures and temporaries step frames by hand, since their
 * results depend on the frame.
 */
#include "Sketch.h"
#include "platform/render/drawing/Blit.h"
#include "platform/render/pictures/CustomRenderTexture.h"

namespace miravo {
namespace {

class TextureTest : public PictureTest {
 protected:
  /// What a shader makes of the texture.
  static Bitmap Drawn(const Texture& texture, int width, int height, const BlitOptions& how = {}) {
    const TemporaryTexture target(width, height);
    Blit(texture, *target, how);
    return target->ReadPixels();
  }
};

TEST_F(TextureTest, EveryFormatIsDrawnUprightAndUpdatedInPartBeforeAndAfterItsUpload) {
  for (const PixelFormat format : {PixelFormat::R8, PixelFormat::Rgb8, PixelFormat::Rgba8,
                                   PixelFormat::RHalf, PixelFormat::RgbaHalf}) {
    SCOPED_TRACE(EnumName(format));
    const Bitmap quarters = Quarters(format);
    // The expected colours are read back from the bitmap, since a format such as R8 keeps just one
    // of their channels.
    const Color red = quarters.At(0, 1);
    const Color white = quarters.At(1, 0);
    Texture texture(3, 3, format);
    const Color zero = texture.ReadPixels().At(0, 0);

    // Fills x 0 to 1 and y 1 to 2 of the 3 by 3, so the top left is the one corner that changes.
    // This happens before the first draw, the next part after it.
    texture.SetPixels(0, 1, quarters);
    EXPECT_THAT(Drawn(texture, 3, 3), HasCorners(red, zero, zero, zero));
    texture.SetPixels(2, 0, quarters.View({1, 0, 1, 2}));
    EXPECT_THAT(Drawn(texture, 3, 3), HasCorners(red, zero, zero, white));
    EXPECT_THAT(texture.ReadPixels(format), HasCorners(red, zero, zero, white));
    EXPECT_THROW(texture.SetPixels(2, 0, quarters), ArgumentOutOfRangeError);

    // A whole bitmap brings its own format: a texture that began as R8 now shows green and blue
    // too.
    texture.SetPixels(Quarters());
    EXPECT_THAT(Drawn(texture, 2, 2), HasCorners(kRed, kGreen, kBlue, kWhite));
  }
}

TEST_F(TextureTest, ALoadedPictureShrinksEvenlyAndWithoutFringes) {
  Bitmap stripes(64, 64);
  stripes.Fill(kGreen.WithAlpha(0));
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; x += 4) stripes.Set(x, y, kRed);
  }
  WritePicture("Stripes.png", stripes);

  // Each of the 4 pixels across stands for 16 columns, 4 of them red, hence an alpha of 4 / 16.
  // The colour stays pure red, as the green of invisible pixels must not leak in.
  const Color faint = kRed.WithAlpha(0.25f);
  EXPECT_THAT(Drawn(*Resources().Load<Texture>("Stripes"), 4, 4),
              HasCorners(faint, faint, faint, faint));
}

TEST_F(TextureTest, ABlitCanTurnThePicture) {
  // Texture coordinates for the corners of the target, clockwise from the bottom left: that corner
  // samples (0, 1), the red one, so the picture turns a quarter anticlockwise.
  const BlitOptions turn{.corners = {{Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), Vec2(0, 0)}}};
  EXPECT_THAT(Drawn(Texture(Quarters()), 2, 2, turn), HasCorners(kGreen, kWhite, kRed, kBlue));
}

TEST_F(TextureTest, AnAsynchronousReadGivesThePixelsOfItsMomentInTheNextFrame) {
  auto target = Make<RenderTexture>(2, 2);
  Blit(Texture(Quarters()), *target);
  const Task<Bitmap> whole = target->ReadPixelsAsync();
  const Task<Bitmap> part = target->ReadPixelsAsync(PixelFormat::Rgb8, PixelRect{1, 1, 1, 1});
  // Overwrites and drops the target while both reads are pending; they have to keep the pixels
  // from the time of the call.
  target->Clear();
  target = nullptr;
  EXPECT_FALSE(whole.IsDone());

  RunFrames();
  EXPECT_THAT(whole.Get(), HasCorners(kRed, kGreen, kBlue, kWhite));
  EXPECT_THAT(part.Get(), HasCorners(kGreen, kGreen, kGreen, kGreen));

  // One that is still on its way goes with the application.
  Texture::White().ReadPixelsAsync().Forget();
}

TEST_F(TextureTest, ACustomTextureIsUpdatedOnceAFrameFromItsLastPicture) {
  WriteFile("Shaders/Count.shader", R"({"properties": {"_SelfTexture": {"type": "Texture"}}}
    #fragment
    void main() { fragColor = texture(_SelfTexture, vUv) + 1.5; })");
  CustomRenderTexture counter(4, 4, PixelFormat::RHalf, Material::Create("Count"));
  counter.isDoubleBuffered = true;
  const auto value = [&] { return counter.ReadPixels(PixelFormat::RHalf).At(3, 3).r; };
  EXPECT_EQ(value(), 0);

  counter.SetUpdateMode(TextureUpdate::Realtime);
  EXPECT_EQ(value(), 1.5f);
  EXPECT_EQ(value(), 1.5f);
  RunFrames();
  EXPECT_EQ(value(), 3);

  counter.SetUpdateMode(TextureUpdate::OnDemand);
  RunFrames();
  EXPECT_EQ(value(), 3);
  counter.Update();
  EXPECT_EQ(value(), 4.5f);
}

TEST_F(TextureTest, TemporaryTexturesAreReusedAndInTheEndFreed) {
  RunFrames();
  const int before = Texture::Count();
  for (int round = 0; round < 3; ++round) {
    const TemporaryTexture first(8, 8);
    const TemporaryTexture second(8, 8);
    EXPECT_NE(&*first, &*second);
    RunFrames();
  }
  // Two are held at once in each round, so three rounds need two textures and not six.
  EXPECT_EQ(Texture::Count(), before + 2);

  RunFor(1s);
  EXPECT_EQ(Texture::Count(), before);
}

}  // namespace
}  // namespace miravo

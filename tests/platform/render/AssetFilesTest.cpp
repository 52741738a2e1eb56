// Pictures, sprites and meshes load with no renderer.

#include "Sketch.h"
#include "platform/render/meshes/ObjReader.h"
#include "platform/render/meshes/Primitives.h"
#include "platform/render/pictures/PictureFiles.h"
#include "platform/render/pictures/Sprite.h"

namespace miravo {
namespace {

// Writes small asset files into the test's folder, loads them by name, and compares pixels, sprite
// layouts and mesh data, all in memory.
class AssetFilesTest : public AppTest {
 protected:
  static std::string Jpeg() {
    return *FolderAssets(SourceFolder()).ReadFile("tests/platform/render/files/Quarters.jpg");
  }
};

TEST_F(AssetFilesTest, PicturesAreReadAndWrittenUpright) {
  Bitmap picture = Quarters();
  // An almost transparent pixel has to keep its colour, which it would lose if colours were
  // multiplied by alpha on the way.
  picture.Set(1, 0, {0.2f, 0.4f, 0.6f, 0.1f});
  WritePng(picture, Folder() / "Picture.png");

  EXPECT_EQ(ReadPicture(Folder() / "Picture.png"), picture);
  EXPECT_EQ(Resources().Load<Texture>("Picture")->ReadPixels(), picture);
  // JPEG is lossy, so only the corners are compared, and with a matcher instead of equality.
  EXPECT_THAT(DecodePicture(Jpeg(), "Photo"), HasCorners(kRed, kGreen, kBlue, kWhite));
  // On Linux this device opens normally and then refuses the data as if the disk were full, so the
  // error has to come from writing, not from opening.
  EXPECT_THROW(WritePng(picture, "/dev/full"), IoError);
}

TEST_F(AssetFilesTest, ABadPictureIsAnErrorThatNamesItsFile) {
  const std::string png = EncodePng(Quarters());
  std::string hugeJpeg = Jpeg();
  // In a JPEG frame header the marker, the length and the precision take five bytes, and height
  // and width follow with two each. Both become 32767, which would need about 4 GB at four bytes a
  // pixel.
  hugeJpeg.replace(hugeJpeg.find("\xff\xc0") + 5, 4, "\x7f\xff\x7f\xff");
  const std::string cases[] = {
      "",
      "GIF89a",
      png.substr(0, 20),
      png.substr(0, png.size() - 24),
      png.substr(0, 8) + Jpeg(),
      "\xff\xd8",
      Jpeg().substr(0, Jpeg().size() - 12),
      hugeJpeg,
  };
  // The loop must go by reference, since the case number is worked out from the address of the
  // element.
  for (const std::string& bytes : cases) {
    WriteFile("Art/Bad.png", bytes);
    EXPECT_THAT([] { Resources().Load<Sprite>("Art/Bad"); },
                ThrowsMessage<InvalidDataError>(HasSubstr("Art/Bad.png")))
        << "case " << &bytes - cases;
  }
}

TEST_F(AssetFilesTest, ASideFileLaysOutASprite) {
  for (const char* name : {"Frame.png", "Tight.png"}) WriteFile(name, EncodePng(Bitmap(40, 20)));
  WriteFile("Frame.png.json", R"({"rect": [10, 0, 20, 10], "border": [1, 2, 3, 4]})");
  // The borders of 12 at the bottom and top add up to 24, more than the picture's height of 20.
  WriteFile("Tight.png.json", R"({"border": [0, 12, 0, 12]})");

  const auto frame = Resources().Load<Sprite>("Frame");
  EXPECT_EQ(frame->GetTexture(), Resources().Load<Texture>("Frame.png"));
  // The rectangle is given in pixels and divided by the 40 by 20 picture: 10/40, 0/20, 20/40,
  // 10/20.
  EXPECT_EQ(frame->UvRect(), (Rect{0.25f, 0, 0.5f, 0.5f}));
  EXPECT_EQ(frame->Border(), Vec4(1, 2, 3, 4));
  EXPECT_THAT([] { Resources().Load<Sprite>("Tight"); },
              ThrowsMessage<InvalidDataError>(HasSubstr("Tight.png: The sprite's border")));
}

TEST_F(AssetFilesTest, AnObjFaceThatFacesItsViewerFacesOurs) {
  // The text mixes line endings, tabs and double spaces on purpose. The corner -2/-1 counts back
  // from the latest lines: the third of four positions and the only texture coordinate.
  const MeshData mesh = ReadObj(
      "# A square\r\nv 0 0 1 1 0 0\r\nv 1 0 1\nv\t1 1 1\nv 0 1 1\nvt 0.5 0.25\nusemtl stone\n"
      "f 1/1 2/1  -2/-1 -1/1\n",
      "Square.obj");

  // The square 0 1 2 3 becomes two triangles with their order reversed, because z is negated on
  // reading. The file has no normals, so they come from the face.
  EXPECT_THAT(mesh.indices, ElementsAre(0, 2, 1, 0, 3, 2));
  EXPECT_EQ(mesh.vertices[0].color, kRed);
  EXPECT_EQ(mesh.vertices[2].position, Vec3(1, 1, -1));
  EXPECT_EQ(mesh.vertices[2].uv, Vec2(0.5f, 0.25f));
  EXPECT_EQ(mesh.vertices[2].normal, -kForward);
}

TEST_F(AssetFilesTest, ABadObjLineIsNamed) {
  // The first line defines a single vertex, so 2, 0 and -2 all point outside the list, and no
  // texture coordinate or normal exists to refer to. The last index does not fit 32 bits.
  for (const char* line : {"v 1 2", "v 1 2 nan", "f 1 1", "f 1 1 2", "f 1 1 0", "f 1 1 -2",
                           "f 1 1 1/1", "f 1 1 1//1", "f 1 1 99999999999"}) {
    EXPECT_THAT([&] { ReadObj(std::string("v 0 0 0\n") + line, "Bad.obj"); },
                ThrowsMessage<InvalidDataError>(HasSubstr("Bad.obj, line 2")))
        << line;
  }
}

TEST_F(AssetFilesTest, EveryPrimitiveIsWoundTheWayItsNormalsPoint) {
  // Relies on Torus being the last value and on the values having no gaps; a shape added after it
  // would not be tested.
  for (int shape = 0; shape <= static_cast<int>(Primitive::Torus); ++shape) {
    const auto& [vertices, indices] = MeshOf(static_cast<Primitive>(shape)).Data();
    for (size_t first = 0; first < indices.size(); first += 3) {
      const Vertex& a = vertices[indices[first]];
      const Vec3 front = glm::cross(vertices[indices[first + 1]].position - a.position,
                                    vertices[indices[first + 2]].position - a.position);
      // The front of a triangle is where the cross product of its edges points. The small
      // tolerance lets triangles without area pass, whose product is about zero.
      ASSERT_GE(glm::dot(front, a.normal), -1e-7f) << EnumName(static_cast<Primitive>(shape));
    }
  }
}

}  // namespace
}  // namespace miravo

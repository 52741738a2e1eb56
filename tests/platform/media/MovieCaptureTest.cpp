/*
 * Records a small scene through MovieCapture and examines the files with ffprobe, ffmpeg and the
 * application's own VideoPlayer. The fixture builds camera, picture and capture component, and
 * gathers each CaptureResult in `_results`. Record goes through one whole capture, while tests
 * about interrupted captures call StartCapture themselves and end by loading a scene or quitting.
 * Time advances by the given frame length and not by the wall clock, so the expected durations are
 * plain sums.
 */
#include "MediaTools.h"
#include "platform/core/loop/Workers.h"
#include "platform/media/MediaComponents.h"
#include "platform/media/capture/MovieCapture.h"
#include "platform/media/video/VideoPlayer.h"
#include "support/PictureTest.h"

namespace miravo {
namespace {

/// Records a disabled camera, on a screen of odd size, that sees `Quarters`.
class MovieCaptureTest : public PictureTest {
 protected:
  // The quad's width of 0.67 is 65/97, the shape of the screen, so that Quarters fills the view
  // and its corners end up in the corners of the video.
  MovieCaptureTest() : PictureTest(65, 97) {
    RegisterMediaComponents();
    AppWide<CaptureStorage>().persistentData = _files;
    WriteFile("Unlit.material", R"({"shader": "Unlit/Texture"})");
    WritePicture("Quarters.png", Quarters(64, 96));
    _capture = Build(R"({
      "Camera": {"enabled": false, "orthographic": true, "orthographicSize": 0.5},
      "MovieCapture": {"outputSubFolder": "Captures"},
      "children": [{
        "name": "Picture",
        "Transform": {"position": [0, 0, 1], "scale": [0.67, 1, 1]},
        "MeshFilter": {"primitive": "Quad"},
        "MeshRenderer": {"material": "Unlit", "texture": "Quarters"}
      }]})")
                   ->GetComponent<MovieCapture>();
    _capture->OnCompleted.Add(&_owner, [this](const CaptureResult& result) {
      // Checked for each result in each test: a file is there exactly when no failure is told.
      EXPECT_EQ(std::filesystem::exists(result.file), !result.failure);
      _results.push_back(result);
    });
  }

  // The extra frame after StopCapture first waits for the workers and then lets the completion be
  // told, so callers can look at `_results` at once. It comes too late to add to the length.
  std::filesystem::path Record(int frames, Seconds each = kFrame) {
    _capture->StartCapture();
    RunInStep(frames, each);
    _capture->StopCapture();
    RunInStep(1);
    return _capture->LastFilePath();
  }

  static double LengthOf(const std::filesystem::path& file) {
    // Without the stream selection the sound's duration would be printed too, and stod reads just
    // the first number.
    return std::stod(Ffprobe(file, "stream=duration -select_streams v"));
  }

  const std::filesystem::path _files = Folder() / "files";
  Object _owner;
  Ref<MovieCapture> _capture;
  std::vector<CaptureResult> _results;
};

TEST_F(MovieCaptureTest, ARecordingPlaysBackWithItsLengthPictureAndSound) {
  const auto music = SceneObject::Create("Music")->AddComponent<AudioSource>();
  music->clip = Make<AudioClip>(Tone(600, 0.5, 1s));
  music->Play();
  const auto file = Record(60);

  ASSERT_EQ(_results.size(), 1);
  EXPECT_EQ(_results[0].file, file);
  EXPECT_EQ(file.parent_path(), _files / "Captures");
  // The odd screen of 65 x 97 is recorded as 64 x 96, because H.264 with halved colour planes
  // needs even sides. The sound stream has no width or height and so adds just its codec and
  // duration.
  EXPECT_EQ(Ffprobe(file, "stream=codec_name,width,height,duration"),
            "h264 64 96 1.000000 aac 1.000000");
  // Sixty frames in one second give 30 pictures, so the video has its own rate, below that of the
  // frames.
  EXPECT_EQ(Ffprobe(file, "stream=nb_frames -select_streams v"), "30");
  EXPECT_EQ(Corners(FirstPictureByFfmpeg(file, 64, 96)), "RGBW");

  // Created after the recording, so that it hears the playback and not the music that was
  // recorded.
  Listener listener;
  const auto player =
      Build(R"({"VideoPlayer": {}, "AudioSource": {}})")->GetComponent<VideoPlayer>();
  player->OpenMedia(file, AutoPlay::Yes);
  RunInStep(60);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(player->Time(), 1s);
  EXPECT_EQ(Corners(player->GetTexture()->ReadPixels()), "RGBW");
  const auto heard = listener.Take();
  EXPECT_NEAR(Amplitude(heard, 600, 0), 0.5, 0.02);
  // The tone was on the left only; silence here shows that the channels were neither mixed nor
  // swapped.
  EXPECT_NEAR(Amplitude(heard, 600, 1), 0, 0.02);
}

TEST_F(MovieCaptureTest, TheLengthFollowsTheFrameClockWhateverTheFrameRate) {
  // The margin of 0.04 s is a little more than one picture at 30 a second. A capture without a
  // frame must still give a file that ffprobe can read.
  EXPECT_NEAR(LengthOf(Record(0)), 0, 0.04);
  EXPECT_NEAR(LengthOf(Record(4, 0.3s)), 1.2, 0.04);
  EXPECT_NEAR(LengthOf(Record(100, 7ms)), 0.7, 0.04);
  // Three recordings in quick succession need three names, and nothing else may be left beside
  // them.
  EXPECT_EQ(FilesIn(_files).size(), 3);
}

TEST_F(MovieCaptureTest, AnEncoderThatIsBehindCostsPicturesAndNotMemory) {
  AppWide<Workers>().Stop();
  const auto file = Record(120);
  // The file is examined only after Quit, which has to complete it here.
  Quit();
  EXPECT_NEAR(LengthOf(file), 2, 0.04);
  // Two seconds at 30 a second would be 60 pictures. Fewer than 10 means that the rest were
  // dropped instead of being kept waiting, while the length above stays whole.
  EXPECT_LT(std::stoi(Ffprobe(file, "stream=nb_frames -select_streams v")), 10);
}

TEST_F(MovieCaptureTest, TheNextCaptureCanStartBeforeTheLastIsComplete) {
  _capture->StartCapture();
  // Starting again during a capture begins no other file: with the one from Record there are two
  // results, not three.
  _capture->StartCapture();
  _capture->StopCapture();
  // No frame runs between StopCapture and the start in here, so the first file has had no frame in
  // which to be told as complete.
  Record(6);
  ASSERT_EQ(_results.size(), 2);
  EXPECT_NE(_results[0].file, _results[1].file);
}

TEST_F(MovieCaptureTest, TheFileIsCompletedWhenTheSceneGoes) {
  _capture->StartCapture();
  RunInStep(30);
  LoadScene();
  // The capture component went with its scene, but `_owner` belongs to the fixture, so the result
  // still arrives in these frames.
  RunInStep(3);
  ASSERT_EQ(_results.size(), 1);
  EXPECT_NEAR(LengthOf(_results[0].file), 0.5, 0.04);
}

TEST_F(MovieCaptureTest, TheFileIsCompletedWhenTheApplicationEnds) {
  _capture->StartCapture();
  // The path is known as soon as the capture starts, and is taken before Quit ends the
  // application.
  const auto file = _capture->LastFilePath();
  RunInStep(30);
  Quit();
  EXPECT_NEAR(LengthOf(file), 0.5, 0.04);
  EXPECT_THAT(FilesIn(_files), ElementsAre(file.filename()));
}

TEST_F(MovieCaptureTest, AFullDiskIsToldAsAFailureAndLeavesNoFile) {
  // Set after the fixture has written its own files, which may be larger than 500 bytes.
  const FullDisk disk(500);
  const auto file = Record(30);
  ASSERT_EQ(_results.size(), 1);
  EXPECT_THAT(TakeErrors(), ElementsAre(_results[0].failure.value()));
  EXPECT_THAT(*_results[0].failure, HasSubstr(file.string()));
  EXPECT_THAT(FilesIn(_files), IsEmpty());
}

TEST_F(MovieCaptureTest, ACaptureThatFailsStopsByItself) {
  // A plain file in the place of the output folder makes it impossible to create that folder.
  WriteFile("files/Captures", "a file where the folder should be");
  _capture->StartCapture();
  RunInStep(5);
  EXPECT_FALSE(_capture->IsCapturing());
  ASSERT_EQ(_results.size(), 1);
  EXPECT_THAT(TakeErrors(), ElementsAre(_results[0].failure.value()));
}

TEST_F(MovieCaptureTest, OnlyPermittedFoldersAreUsed) {
  struct Library : IPhotoLibrary, Object {
    PhotoLibraryAuthorization GetAuthorization(PhotoLibraryAccess access) const override {
      // An empty optional equals no access, so the answer is Undetermined until something is
      // requested. A later request replaces the earlier one.
      return access == granted ? PhotoLibraryAuthorization::Granted
                               : PhotoLibraryAuthorization::Undetermined;
    }
    Task<> RequestAuthorization(PhotoLibraryAccess access) override {
      granted = access;
      return {};
    }
    std::filesystem::path PathOf(OutputFolder) const override { return folder; }

    std::optional<PhotoLibraryAccess> granted;
    std::filesystem::path folder;
  };
  auto& storage = AppWide<CaptureStorage>();
  _capture->outputFolder = OutputFolder::PhotoLibrary;
  EXPECT_THAT([&] { _capture->StartCapture(); }, ThrowsMessage<Error>(HasSubstr("Unavailable")));

  const auto library = Make<Library>();
  library->folder = Folder() / "library";
  storage.photoLibrary = library;
  Await(storage.RequestAuthorization(PhotoLibraryAccess::AddOnly));
  // Leave to add is not enough for this folder; the same call passes once ReadWrite is granted.
  EXPECT_THROW(_capture->StartCapture(), InvalidOperationError);
  Await(storage.RequestAuthorization(PhotoLibraryAccess::ReadWrite));
  EXPECT_EQ(Record(1).parent_path(), library->folder / "Captures");

  // Resolved, this is "../elsewhere", which lies outside the output folder although it begins
  // inside.
  _capture->outputSubFolder = "a/../../elsewhere";
  EXPECT_THROW(_capture->StartCapture(), ArgumentError);
  EXPECT_FALSE(_capture->IsCapturing());
}

}  // namespace
}  // namespace miravo

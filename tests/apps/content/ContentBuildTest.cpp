/*
 * Tests the content build on a small fixture with the worlds magic and posters. Most tests build a
 * tree into the test's own folder and compare it with the source by bytes, digests and catalogue
 * entries, or read it back through the app's own bundle reader and manager. Tests that need a
 * changed source work on a copy, so the fixture stays as it is. Refused and failed builds are
 * checked by taking a snapshot before and after, and by listing the folder to see that nothing was
 * left beside the output. The last two tests run the command line tool as a process of its own.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "apps/content/ContentBuild.h"
#include "apps/content/ContentError.h"
#include "apps/content/Rasteriser.h"
#include "content/bundles/AssetBundleManager.h"
#include "content/bundles/IDependentStorybooksProvider.h"
#include "platform/core/base/Digests.h"
#include "platform/core/json/Json.h"
#include "platform/core/loop/AppWide.h"
#include "platform/device/Phone.h"
#include "platform/io/bundles/Bundle.h"
#include "platform/io/files/AtomicFile.h"
#include "platform/io/http/Http.h"
#include "platform/render/pictures/PictureFiles.h"
#include "support/AppTest.h"
#include "support/DiskFull.h"

namespace miravo::content {
namespace {

namespace fs = std::filesystem;

// An entry of a catalogue. Size and Localisation start at -1, which equals no file size and no
// expected mark, so a field left unset would fail a check instead of passing as zero.
struct CatalogueItem {
  std::string Url;
  std::string Hash;
  std::string Name;
  double Size = -1;
  int Localisation = -1;
  std::string TriggerEvent;
  MIRAVO_FIELDS(Url, Hash, Name, Size, Localisation, TriggerEvent)
};

struct Catalogue {
  std::vector<CatalogueItem> Items;
  MIRAVO_FIELDS(Items)
};

// The addresses under which a world's three groups of files are found. Each starts with a slash
// and is relative to the folder of the world.
struct InitFile {
  std::string asset_bundle_url;
  std::string config_url;
  std::string localization_url;
  MIRAVO_FIELDS(asset_bundle_url, config_url, localization_url)
};

// Gives the bundle manager a fixed list of storybooks in place of one worked out from a
// configuration.
class DependentStorybooks : public Object, public IDependentStorybooksProvider {
 public:
  explicit DependentStorybooks(std::vector<std::string> names) : _names(std::move(names)) {}
  std::vector<std::string> GetDependentStorybooks() const override { return _names; }

 private:
  std::vector<std::string> _names;
};

/// Every file below `folder` by its path there, with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  // Relative paths let trees in different places compare equal. Folders are not recorded, so an
  // empty one goes unnoticed here.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      files[entry.path().lexically_relative(folder).generic_string()] = ReadWholeFile(entry.path());
    }
  }
  return files;
}

/// Every file and folder below `folder` by its path there, with its mode.
std::map<std::string, fs::perms> Modes(const fs::path& folder) {
  // Folders are included, unlike in Snapshot, because their modes decide whether the files below
  // can be reached.
  std::map<std::string, fs::perms> modes;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    modes[entry.path().lexically_relative(folder).generic_string()] = entry.status().permissions();
  }
  return modes;
}

// The names directly in a folder, without those further down. They are sorted because a directory
// iterator has no fixed order; capitals come before small letters.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::ranges::sort(names);
  return names;
}

class ContentBuildTest : public AppTest {
 protected:
  // The shared source in the repository. Tests may build from it but must make changes in a copy.
  static fs::path Fixture() { return SourceFolder() / "tests/apps/content/source"; }

  void Build(const fs::path& source, const fs::path& out) {
    BuildContent(source, out, {},
                 [&](int done, int total, std::string_view) { _steps.emplace_back(done, total); });
  }

  /// A copy of the fixture, to break.
  fs::path CopyOfFixture(const std::string& name) const {
    const fs::path copy = Folder() / name;
    fs::copy(Fixture(), copy, fs::copy_options::recursive);
    return copy;
  }

  // The progress reports of every Build call in a test, as done and total. They are not cleared
  // between builds.
  std::vector<std::pair<int, int>> _steps;
};

TEST_F(ContentBuildTest, TheTreeListsEachFileWithItsDigestForBothSystems) {
  const fs::path out = Folder() / "out";
  Build(Fixture(), out);
  const fs::path version = out / "8.17.0";
  EXPECT_THAT(Names(version), ElementsAre("bookShelf.json", "magic", "posters"));
  EXPECT_EQ(ReadWholeFile(version / "bookShelf.json"), ReadWholeFile(Fixture() / "bookShelf.json"));
  // A web server that runs as another user can read all of it.
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    EXPECT_NE(entry.status().permissions() & fs::perms::others_read, fs::perms::none)
        << entry.path();
  }
  ASSERT_FALSE(_steps.empty());
  // The last report is one short of its total, such as 8 of 9, because it gives the steps done
  // before the current one.
  EXPECT_EQ(_steps.back().first + 1, _steps.back().second);

  const auto catalogue = [](const fs::path& file) {
    return FromJson<Catalogue>(ReadWholeFile(file)).Items;
  };
  // Every listed file is where its address leads, with the digest and size listed.
  const auto checked = [](const fs::path& root, const CatalogueItem& item) {
    // The leading slash has to go: joining a path with an absolute one drops the left side, so
    // root / "/a.json" would be just "/a.json". An empty address makes substr throw.
    const fs::path file = root / item.Url.substr(1);
    EXPECT_TRUE(item.Url.starts_with('/')) << item.Url;
    EXPECT_EQ(Md5HexOfFile(file), item.Hash) << item.Url;
    return file;
  };

  for (const std::string world : {"magic", "posters"}) {
    const fs::path folder = version / world;
    const auto init = FromJson<InitFile>(ReadWholeFile(folder / "init.json"));
    const fs::path locales = folder / init.localization_url.substr(1);
    const fs::path configs = folder / init.config_url.substr(1);
    // Addresses of texts and configuration start at their own catalogue's folder, while those of
    // assets start at the folder of the world. That is why the three loops pass different roots.
    for (const auto& item : catalogue(locales / "_hash.json")) {
      EXPECT_EQ(
          ReadWholeFile(checked(locales, item)),
          ReadWholeFile(Fixture() / "storybooks" / world / "localisation" / item.Url.substr(1)));
    }
    for (const auto& item : catalogue(configs / "_confighash.json")) checked(configs, item);

    std::vector<std::string> marks;
    for (const std::string platform : {"Android", "iOS"}) {
      const fs::path bundles = folder / init.asset_bundle_url.substr(1) / platform;
      for (const auto& item : catalogue(bundles / "_assethash.json")) {
        const fs::path file = checked(folder, item);
        EXPECT_EQ(file.parent_path(), bundles);
        EXPECT_EQ(file.filename(), item.Name);
        EXPECT_EQ(item.Size, static_cast<double>(fs::file_size(file)));
        // The marks are collected for one system, since the comparison below shows that the other
        // has the same catalogue apart from the addresses.
        if (platform == "Android") {
          marks.push_back(Format("{0} {1} {2}", item.Name, item.Localisation, item.TriggerEvent));
        }
      }
    }
    // Both systems get the same files; their catalogues differ only in the addresses.
    auto android = Snapshot(folder / "Asset/Android");
    auto ios = Snapshot(folder / "Asset/iOS");
    // Taking the catalogues out of both maps leaves the delivered files alone for the next
    // comparison, which would otherwise fail on the differing addresses.
    EXPECT_EQ(ReplaceAll(android.extract("_assethash.json").mapped(), "/Android/", "/iOS/"),
              ios.extract("_assethash.json").mapped());
    EXPECT_EQ(android, ios);
    if (world == "magic") {
      EXPECT_THAT(Names(locales), ElementsAre("_hash.json", "enUS.json", "ja.json"));
      EXPECT_THAT(Names(configs), ElementsAre("_confighash.json", "appGeneralSetting.json",
                                              "lensViewSetting.json"));
      // Each mark is name, localisation and trigger event. One that ends in a blank has an empty
      // event, as "magic-prefabs 62 " does. The order is that of the catalogue and part of the
      // check.
      EXPECT_THAT(marks,
                  ElementsAre("assetbundleconfig 62 OnPredownload", "magic-ui 62 OnPredownload",
                              "magic-prefabs 62 ", "intro_en.mp4 2 "));
    } else {
      EXPECT_THAT(marks, ElementsAre("assetbundleconfig 62 OnPredownload", "posters-walls 34 "));
    }
  }

  const fs::path magic = version / "magic/Asset/Android";
  const BundleReader prefabs(magic / "magic-prefabs");
  // Entries are named by their path below the world's assets folder, and templates go in byte for
  // byte.
  EXPECT_THAT(prefabs.Entries(), ElementsAre("Prefabs/Gate.prefab", "Prefabs/Sign.prefab"));
  EXPECT_EQ(prefabs.Read("Prefabs/Sign.prefab"),
            ReadWholeFile(Fixture() / "storybooks/magic/assets/Prefabs/Sign.prefab"));
  EXPECT_EQ(ReadWholeFile(magic / "intro_en.mp4"), "a short film");
}

TEST_F(ContentBuildTest, TheIndexFindsEachAssetByItsOwnNameAndItsBundlesDependencies) {
  const fs::path out = Folder() / "out";
  Build(Fixture(), out);
  const auto entries = [&](const std::string& world) {
    const BundleReader index(out / "8.17.0" / world / "Asset/iOS/assetbundleconfig");
    // The index is itself a bundle, whose single entry has the same name as the file.
    EXPECT_THAT(index.Entries(), ElementsAre("assetbundleconfig"));
    std::vector<std::string> lines;
    for (const ABBase& entry :
         AssetBundleConfig::Read(index.Read("assetbundleconfig").value(), world).ABList) {
      // The checksum is taken from the asset's path, not from its content. Two paths with the same
      // checksum would be indistinguishable by it, which is why the build refuses them in a test
      // further down.
      EXPECT_EQ(entry.Crc, Crc32(entry.Path));
      std::string line = entry.Path + " in " + entry.ABName + " as " + entry.AssetName;
      // An entry may come without a list of dependencies, as those of magic-ui do, and then its
      // line ends after the name.
      for (const std::string& name : entry.ABDependencies.value_or(std::vector<std::string>())) {
        line += ", needs " + name;
      }
      lines.push_back(line);
    }
    return lines;
  };
  // Dependencies belong to the bundle, so each asset in it lists the same ones. They are also
  // direct: posters-walls names magic-prefabs, but not magic-ui, which magic-prefabs needs in
  // turn.
  EXPECT_THAT(
      entries("magic"),
      ElementsAre("Prefabs/Gate.prefab in magic-prefabs as Prefabs/Gate.prefab, needs magic-ui",
                  "Prefabs/Sign.prefab in magic-prefabs as Prefabs/Sign.prefab, needs magic-ui",
                  "UI/Glow.png in magic-ui as UI/Glow.png",
                  "UI/Lens.png in magic-ui as UI/Lens.png"));
  EXPECT_THAT(entries("posters"),
              ElementsAre("Posters/Wall.prefab in posters-walls as Posters/Wall.prefab, needs "
                          "magic-prefabs"));

  // Downloaded as they are served, the bundles of a storybook and the one it depends on give the
  // module every asset by its path.
  AppWide<Phone>().persistentDataPath = Folder() / "phone";
  for (const std::string world : {"magic", "posters"}) {
    const fs::path folder = AssetBundleManager::GetAssetBundleLoadPath(world);
    fs::create_directories(folder);
    // Copies what is inside the Android folder, index included, so that the bundles lie directly
    // in the load folder of their world.
    fs::copy(out / "8.17.0" / world / "Asset/Android", folder, fs::copy_options::recursive);
  }
  // Both worlds are named because the wall in posters needs a bundle of magic.
  const auto manager = Make<AssetBundleManager>(
      Make<DependentStorybooks>(std::vector<std::string>{"magic", "posters"}));
  manager->LoadAssetBundleInfos();
  for (const std::string path : {"Posters/Wall.prefab", "UI/Lens.png", "Prefabs/Sign.prefab"}) {
    const Ref<BundleAssets> bundle = Await(manager->LoadAssetBundleCache(path));
    ASSERT_NE(bundle, nullptr) << path;
    // The manager finds an asset by path alone, whereas the source file to compare with has to be
    // looked up in the right world.
    const std::string world = path.starts_with("Posters") ? "posters" : "magic";
    EXPECT_EQ(bundle->ReadFile(manager->GetAssetName(path).value()),
              ReadWholeFile(Fixture() / "storybooks" / world / "assets" / path));
  }
  manager->Dispose();
}

TEST_F(ContentBuildTest, AnSvgPictureIsDeliveredAsThePngThatItDrawsAndTemplatesNameThat) {
  const fs::path source = CopyOfFixture("source");
  // A red square on a clear ground, with a half-clear blue corner.
  WriteFileAtomically(source / "storybooks/magic/assets/UI/Badge.svg",
                      R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">
                           <rect x="0" y="0" width="20" height="20" fill="#ff0000"/>
                           <rect x="30" y="0" width="10" height="10" fill="#0000ff"
                                 fill-opacity="0.5"/>
                         </svg>)");
  // The template names the PNG, although the source holds just the SVG. The build has to accept
  // that name as an asset of the bundle.
  WriteFileAtomically(source / "storybooks/magic/assets/Prefabs/Sign.prefab",
                      R"({"Image": {"sprite": "UI/Badge.png"}})");
  const fs::path out = Folder() / "out";
  Build(source, out);

  const BundleReader bundle(out / "8.17.0/magic/Asset/Android/magic-ui");
  EXPECT_THAT(bundle.Entries(), Contains("UI/Badge.png"));
  EXPECT_THAT(bundle.Entries(), testing::Not(Contains("UI/Badge.svg")));
  const Bitmap picture = DecodePicture(bundle.Read("UI/Badge.png").value(), "UI/Badge.png");
  ASSERT_EQ(picture.Width(), 40);
  ASSERT_EQ(picture.Height(), 20);
  const auto pixel = [&](int x, int yFromTop) {
    // Four bytes per pixel, in the order red, green, blue, alpha, with row 0 at the top.
    const uint8_t* rgba = picture.View().Row(yFromTop) + 4 * x;
    return std::vector<int>{rgba[0], rgba[1], rgba[2], rgba[3]};
  };
  // The points lie in the red square (x below 20), in the gap between 20 and 30, in the blue
  // corner (x from 30, y below 10) and below that corner.
  EXPECT_EQ(pixel(10, 10), (std::vector<int>{255, 0, 0, 255}));
  EXPECT_EQ(pixel(25, 10), (std::vector<int>{0, 0, 0, 0}));
  // Half opacity is 127.5 of 255, hence 128 give or take 1. Blue must stay near 255, since colours
  // multiplied by their alpha would give about 128 here too.
  EXPECT_GT(pixel(35, 5)[2], 250);
  EXPECT_NEAR(pixel(35, 5)[3], 128, 1);
  EXPECT_EQ(pixel(35, 15)[3], 0);

  // Drawn again, it gives the same bytes.
  const fs::path again = Folder() / "again";
  Build(source, again);
  EXPECT_EQ(ReadWholeFile(again / "8.17.0/magic/Asset/Android/magic-ui"),
            ReadWholeFile(out / "8.17.0/magic/Asset/Android/magic-ui"));
}

TEST_F(ContentBuildTest, GeneratedFilesBecomeLooseFilesOfTheirWorldsInEveryLanguage) {
  const fs::path generated = Folder() / "generated";
  fs::create_directories(generated / "magic");
  fs::create_directories(generated / "posters");
  WriteFileAtomically(generated / "magic/Plaza.xml", "a description");
  WriteFileAtomically(generated / "magic/Plaza.dat", "features");
  WriteFileAtomically(generated / "posters/PosterLumi.xml", "a poster");
  const fs::path out = Folder() / "out";
  const BuildProgress quiet = [](int, int, std::string_view) {};
  // The folder of generated files is the last argument. It has one subfolder per world, named like
  // the world.
  BuildContent(Fixture(), out, {}, quiet, generated);

  const auto names = [&](const std::string& world) {
    std::vector<std::string> lines;
    const fs::path folder = out / "8.17.0" / world / "Asset/Android";
    for (const auto& item : FromJson<Catalogue>(ReadWholeFile(folder / "_assethash.json")).Items) {
      EXPECT_EQ(Md5HexOfFile(folder / item.Name), item.Hash) << item.Name;
      lines.push_back(Format("{0} {1}", item.Name, item.Localisation));
    }
    return lines;
  };
  // Generated files come after the loose files that bundles.json names. They get the same 62 as
  // the magic bundles, while the film keeps its own 2.
  EXPECT_THAT(names("magic"), ElementsAre("assetbundleconfig 62", "magic-ui 62", "magic-prefabs 62",
                                          "intro_en.mp4 2", "Plaza.dat 62", "Plaza.xml 62"));
  EXPECT_THAT(names("posters"),
              ElementsAre("assetbundleconfig 62", "posters-walls 34", "PosterLumi.xml 62"));
  EXPECT_EQ(ReadWholeFile(out / "8.17.0/magic/Asset/iOS/Plaza.dat"), "features");

  // A world that the source lacks, and a name that another loose file has, are refused.
  fs::create_directories(generated / "venue");
  EXPECT_THAT([&] { BuildContent(Fixture(), out, {}, quiet, generated); },
              ThrowsMessage<ContentError>(HasSubstr("generated/venue: expected a folder named")));
  // Removed first, or the next build would be refused for this folder again and never get to the
  // name check.
  fs::remove_all(generated / "venue");
  // The film of this name belongs to magic, yet it is posters that now brings one. Names of loose
  // files must therefore be unique across worlds, not just within one.
  WriteFileAtomically(generated / "posters/intro_en.mp4", "another film");
  EXPECT_THAT([&] { BuildContent(Fixture(), out, {}, quiet, generated); },
              ThrowsMessage<ContentError>(HasSubstr("\"intro_en.mp4\" is taken already")));
}

TEST_F(ContentBuildTest, EachBuiltInPictureIsTheOneThatItsSvgDraws) {
  // The app ships its own pictures as PNG; `miravo-content draw resources` draws them anew.
  const fs::path resources = SourceFolder() / "resources";
  int pictures = 0;
  for (const auto& entry : fs::recursive_directory_iterator(resources)) {
    if (entry.path().extension() != ".svg") continue;
    const fs::path png = fs::path(entry.path()).replace_extension(".png");
    ASSERT_TRUE(fs::exists(png)) << png;
    // Compared inside EXPECT_TRUE so that a failure prints the message below and not the bytes of
    // two pictures.
    EXPECT_TRUE(ReadWholeFile(png) == RasteriseSvg(entry.path(), entry.path()))
        << png << " is older than its SVG";
    ++pictures;
  }
  // Without this check the test would pass on a folder in which the loop finds no SVG.
  EXPECT_GT(pictures, 0);

  const fs::path folder = Folder() / "art";
  fs::create_directories(folder / "Icons");
  fs::copy_file(resources / "UI/Art/Icons/Close.svg", folder / "Icons/Close.svg");
  // The result lists the pictures that were written. The first call draws the missing PNG, and the
  // second finds it up to date and writes none.
  EXPECT_THAT(DrawSvgsBeside(folder), ElementsAre(folder / "Icons/Close.png"));
  EXPECT_THAT(DrawSvgsBeside(folder), ElementsAre());
}

TEST_F(ContentBuildTest, TheSameSourceGivesTheSameBytesAndABuildReplacesTheTreeWhole) {
  const fs::path source = CopyOfFixture("source");
  Build(source, Folder() / "first");
  // Nor do the files that a file manager leaves.
  WriteFile("source/storybooks/magic/assets/UI/.DS_Store", "x");
  // A folder whose name starts with a dot does not count as a world either, even with an assets
  // folder inside.
  WriteFile("source/storybooks/.cache/assets/a.png", "x");
  // Later times and modes that only their owner may read, on every file of the source, change
  // nothing.
  for (const auto& entry : fs::recursive_directory_iterator(source)) {
    fs::last_write_time(entry.path(), fs::file_time_type::clock::now() + std::chrono::hours(3));
    // Folders keep their modes; only the files are narrowed to their owner.
    if (entry.is_regular_file()) {
      fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write);
    }
  }
  const fs::path second = Folder() / "second";
  Build(source, second);
  const auto built = Snapshot(second);
  EXPECT_EQ(Snapshot(Folder() / "first"), built);
  // The second source had files closed to others, so equal modes show that the output does not
  // inherit them.
  EXPECT_EQ(Modes(Folder() / "first"), Modes(second));

  // A file that the source does not account for must be gone after the next build, which shows
  // that the tree is replaced and not written over.
  WriteFile("second/8.17.0/stale.json", "{}");
  Build(source, second);
  EXPECT_EQ(Snapshot(second), built);
  // A build leaves no working folder beside its output.
  EXPECT_THAT(Names(Folder()), ElementsAre("first", "second", "source"));
}

TEST_F(ContentBuildTest, BrokenContentIsRefusedWithItsFileAndReasonAndTheOldTreeStays) {
  const fs::path out = Folder() / "out";
  Build(Fixture(), out);
  const auto before = Snapshot(out);
  // The collision case below rests on these two names sharing a checksum. If they did not, it
  // would be testing two ordinary pictures.
  ASSERT_EQ(Crc32("UI/Icon65289.png"), Crc32("UI/Icon24900022.png"));

  // One way to break the content, and what the refusal has to say about it.
  struct Case {
    // Files to write over a copy of the fixture, as path and content. A path that is not there yet
    // adds a file.
    std::vector<std::pair<std::string, std::string>> writes;
    // Parts that must each occur in the error text. The first also labels the case when a check
    // fails.
    std::vector<std::string> message;
  };
  const std::string magicBundles = "storybooks/magic/bundles.json";
  // Several cases hold rules that span worlds or files. "UI/Lens.png" in posters is refused
  // because magic has that path, and "Magic-UI" because bundle names that differ in case alone
  // count as the same. The film intro_en.mp4 exists, but a Japanese text may not point to it, as
  // it is not delivered in ja. The bookshelf cases look for worlds after settings are merged and
  // wildcards filled in: "<World>" becomes "stage", which has no folder.
  const Case cases[] = {
      {{{"storybooks/magic/config/appGeneralSetting.json", R"({ "Title": )"}},
       {"storybooks/magic/config/appGeneralSetting.json: "}},
      {{{"storybooks/magic/assets/Prefabs/Gate.prefab",
         R"({"children": [{"name": "Sign", "template": "Prefabs/Lamp"}]})"}},
       {"storybooks/magic/assets/Prefabs/Gate.prefab", "\"Prefabs/Lamp\", which no bundle holds"}},
      {{{"storybooks/magic/config/appGeneralSetting.json", R"({"Icon": "UI/Missing.png"})"}},
       {"storybooks/magic/config/appGeneralSetting.json", "\"UI/Missing.png\", which no bundle"}},
      {{{"storybooks/magic/assets/UI/Icon65289.png", "a"},
        {"storybooks/magic/assets/UI/Icon24900022.png", "b"}},
       {"storybooks/magic/assets/UI/Icon", "collides with that of"}},
      {{{"storybooks/posters/assets/UI/Lens.png", "a"},
        {"storybooks/posters/bundles.json",
         R"({"Bundles": [{"Name": "posters-walls", "Assets": ["Posters/", "UI/"]}]})"}},
       {"\"UI/Lens.png\" is also that of storybooks/magic/assets/UI/Lens.png"}},
      {{{magicBundles, R"({"Bundles": [{"Name": "../magic-ui", "Assets": ["UI/", "Prefabs/"]}]})"}},
       {magicBundles, "\"../magic-ui\" is no plain file name"}},
      {{{magicBundles, R"({"Bundles": [{"Name": "all", "Assets": ["UI/", "Prefabs/"]}],
                          "Files": [{"Path": "../../../bookShelf.json"}]})"}},
       {magicBundles, "\"../../../bookShelf.json\" holds \"..\", which is no plain file name"}},
      {{{magicBundles, R"({"Bundles": [{"Name": "all", "Assets": ["UI/", "Prefabs/", "Lamp"]}]})"}},
       {magicBundles, "names \"Lamp\", which is no asset"}},
      {{{magicBundles, R"({"Bundles": [{"Name": "all", "Asets": ["UI/", "Prefabs/"]}]})"}},
       {magicBundles, "Asets"}},
      {{{"storybooks/magic/assets/Extra/Lamp.png", "a"}},
       {"storybooks/magic/assets/Extra/Lamp.png: no bundle of bundles.json holds this asset"}},
      {{{"storybooks/posters/bundles.json",
         R"({"Bundles": [{"Name": "Magic-UI", "Assets": ["Posters/"]}]})"}},
       {"storybooks/posters/bundles.json", "\"Magic-UI\" is taken already, in storybooks/magic"}},
      {{{"storybooks/magic/localisation/ja.json",
         R"({"LocalisedResourcesPath": [{"Key": "INTRO", "Value": "Download/magic/Asset/intro_ja.mp4"}]})"}},
       {"storybooks/magic/localisation/ja.json: LocalisedResourcesPath[0].Value",
        "\"Download/magic/Asset/intro_ja.mp4\", which no loose file"}},
      {{{"storybooks/magic/config/enUS.json", "{}"}},
       {"storybooks/magic/config/enUS.json: the phone keeps it in one folder with "
        "localisation/enUS.json"}},
      {{{"storybooks/magic/config/AppGeneralSetting.json", "{}"}},
       {"storybooks/magic/config/appGeneralSetting.json", "config/AppGeneralSetting.json"}},
      {{{"storybooks/magic/localisation/ja.json",
         R"({"LocalisedResourcesPath": [{"Key": "INTRO", "Value": "Download/magic/Asset/intro_en.mp4"}]})"}},
       {"storybooks/magic/localisation/ja.json: LocalisedResourcesPath[0].Value",
        "\"Download/magic/Asset/intro_en.mp4\", which bundles.json does not deliver in ja"}},
      {{{"storybooks/magic/localisation/english.json", "{}"}},
       {"storybooks/magic/localisation/english.json: expected a language's file"}},
      {{{"bookShelf.json",
         R"({"Storybooks": {"Venue": {}}, "BaseSetting": {"ArWorldName": "venue"}})"}},
       {"bookShelf.json: the storybook \"Venue\" needs the world \"venue\", which has no folder"}},
      {{{"bookShelf.json", R"({"Storybooks": {"Venue": {"MergeSettings": [{"MergeType": "Concat",
           "Data": {"Dependencies": {"AssetBundles": ["map"]}}}]}}, "BaseSetting": {"ArWorldName": "posters"}})"}},
       {"bookShelf.json: the storybook \"Venue\" needs the world \"map\""}},
      {{{"bookShelf.json", R"({"Storybooks": {"Venue": {"MergeSettings": [{"MergeType": "Merge",
           "Data": {"Wildcards": {"World": "stage"}}}]}},
           "BaseSetting": {"ArWorldName": "<World>", "Wildcards": {"World": "magic"}}})"}},
       {"bookShelf.json: the storybook \"Venue\" needs the world \"stage\""}},
      {{{"bookShelf.json", R"({"Storybooks": {"A": {"MergeSettings": [{"MergeType": "replace",
                                "Data": {}}]}}, "BaseSetting": {}})"}},
       {"bookShelf.json: Storybooks.A.MergeSettings[0]", "expected MergeType"}},
      {{{"bookShelf.json", R"({"Storybooks": {"A": {}}})"}}, {"bookShelf.json", "BaseSetting"}},
      {{{"storybooks/magic/assets/UI/Lens.svg", R"(<svg width="4" height="4"/>)"}},
       {"storybooks/magic/assets/UI/Lens.svg", "delivered as \"UI/Lens.png\", which a PNG"}},
      {{{"storybooks/magic/assets/UI/Broken.svg", "<svg width=\"4\""}},
       {"storybooks/magic/assets/UI/Broken.svg: is no SVG picture"}},
      {{{"storybooks/magic/assets/UI/Sizeless.svg",
         R"(<svg xmlns="http://www.w3.org/2000/svg"/>)"}},
       {"storybooks/magic/assets/UI/Sizeless.svg: needs its width and height in pixels"}},
  };
  int index = 0;
  for (const Case& broken : cases) {
    // Each case starts from a fresh copy, so its message cannot come from the damage of an earlier
    // one.
    const fs::path source = CopyOfFixture("case" + std::to_string(index++));
    for (const auto& [file, content] : broken.writes) {
      // Needed for files in folders that the fixture lacks, such as assets/Extra.
      fs::create_directories((source / file).parent_path());
      WriteFileAtomically(source / file, content);
    }
    try {
      Build(source, out);
      // Reached when nothing was thrown. An exception of another type is not caught here and fails
      // the test.
      ADD_FAILURE() << broken.message.front() << ": the build succeeded";
    } catch (const ContentError& error) {
      for (const std::string& part : broken.message) {
        EXPECT_THAT(error.what(), HasSubstr(part)) << broken.message.front();
      }
    }
    // The refused builds share one output folder, and after each of them it must still hold the
    // first, good tree.
    EXPECT_EQ(Snapshot(out), before) << broken.message.front();
    // With the copies removed, the listing at the end shows whether a build left something of its
    // own behind.
    fs::remove_all(source);
  }
  EXPECT_THAT(Names(Folder()), ElementsAre("out"));
}

TEST_F(ContentBuildTest, AnOutputThatIsHoldsOrLiesInTheSourceIsRefusedAndTheSourceStays) {
  const fs::path source = CopyOfFixture("source");
  const auto before = Snapshot(source);
  // A second name for the source. Comparing the paths as text would miss it, and also "source/.",
  // so both check that paths are resolved first.
  fs::create_directory_symlink(source, Folder() / "link");
  // In order: the source itself, the folder that holds it, a folder inside it, the link to it, and
  // the source spelled differently.
  for (const fs::path& out :
       {source, Folder(), source / "storybooks/out", Folder() / "link", source / "."}) {
    EXPECT_THROW(Build(source, out), ContentError) << out;
    EXPECT_EQ(Snapshot(source), before) << out;
  }
  EXPECT_THAT(Names(Folder()), ElementsAre("link", "source"));
}

TEST_F(ContentBuildTest, ABuildThatCannotWriteLeavesTheOldTreeWhole) {
  const fs::path out = Folder() / "out";
  Build(Fixture(), out);
  const auto before = Snapshot(out);
  const fs::path source = CopyOfFixture("source");
  // A film of 256 KiB against a limit of 64 KiB makes the build fail part of the way through its
  // writing. The file is written before the limit applies.
  WriteFileAtomically(source / "storybooks/magic/files/intro_en.mp4", std::string(256 << 10, 'f'));
  {
    // The limit is confined to this block, so that it covers the build and nothing after it.
    const DiskFullAfter full(64 << 10);
    // A failure to write is an IoError, which keeps it apart from the ContentError of a faulty
    // source.
    EXPECT_THROW(Build(source, out), IoError);
  }
  EXPECT_EQ(Snapshot(out), before);
  EXPECT_THAT(Names(Folder()), ElementsAre("out", "source"));
}

TEST_F(ContentBuildTest, TheCommandShowsItsProgressAndRefusesWithTheReason) {
  // Runs the tool through the shell and returns its exit status as pclose gives it, which is 0 for
  // success. Error output is merged in with 2>&1, because the reason for a refusal is looked for
  // in the same text.
  const auto run = [&](const fs::path& source, std::string& output) {
    const std::string command = Format("{0} build {1} {2} 2>&1", MIRAVO_CONTENT_TOOL,
                                       source.string(), (Folder() / "out").string());
    FILE* pipe = popen(command.c_str(), "r");
    output.clear();
    // The letter is an int because EOF lies outside the range of a byte; in a char it could be
    // confused with a real one.
    for (int letter; (letter = std::fgetc(pipe)) != EOF;) output += static_cast<char>(letter);
    return pclose(pipe);
  };
  std::string output;
  EXPECT_EQ(run(Fixture(), output), 0) << output;
  EXPECT_THAT(output, HasSubstr("[1/9] magic: texts and configuration\n"));
  EXPECT_THAT(output, HasSubstr("[9/9] posters:"));

  const fs::path broken = CopyOfFixture("broken");
  // An array that is never closed, so parsing fails and the tool has to name the file.
  WriteFileAtomically(broken / "storybooks/posters/config/lensViewSetting.json", "[");
  EXPECT_NE(run(broken, output), 0);
  EXPECT_THAT(output, HasSubstr("miravo-content: storybooks/posters/config/lensViewSetting.json"));
}

TEST_F(ContentBuildTest, TheServedTreeGivesItsFilesAndNothingOutsideUntilInterrupted) {
  const fs::path out = Folder() / "out";
  Build(Fixture(), out);
  // This file lies beside the served folder, one level above its root, where the request with ".."
  // below would lead.
  WriteFile("secret.txt", "not served");

  int output[2];
  ASSERT_EQ(pipe(output), 0);
  const pid_t server = fork();
  // The child makes the pipe its standard output and becomes the server. If execl fails, _exit
  // ends it at once, without running the rest of the test a second time.
  if (server == 0) {
    dup2(output[1], STDOUT_FILENO);
    close(output[0]);
    // Port 0 has the system pick a free port, so the test learns the real address from the line
    // that the server prints.
    execl(MIRAVO_CONTENT_TOOL, MIRAVO_CONTENT_TOOL, "serve", out.c_str(), "--port", "0", nullptr);
    _exit(127);
  }
  // The parent gives up its copy of the write end. While that stayed open, fgets would wait
  // forever if the server ended without printing.
  close(output[1]);
  FILE* printed = fdopen(output[0], "r");
  char line[512] = {};
  ASSERT_NE(std::fgets(line, sizeof line, printed), nullptr);
  std::fclose(printed);
  const std::string_view shown(line);
  ASSERT_THAT(shown, HasSubstr(" at http://127.0.0.1:"));
  const std::string address(Trim(shown.substr(shown.find("http://"))));

  const auto get = [&](const std::string& path) {
    // The printed address ends in a slash, so the path loses its own.
    const Task<HttpResponse> task = SendHttp({.url = address + path.substr(1)});
    // The server is another process, so the wait has to pass in real time.
    RunInRealTimeUntil([&] { return task.IsDone(); });
    try {
      return task.Get().body;
    } catch (const HttpError& error) {
      // An error turns into text such as "status 404", which lets bodies and refusals be compared
      // in the same way.
      return Format("status {0}", error.Status());
    }
  };
  EXPECT_EQ(get("/8.17.0/magic/Asset/iOS/magic-ui"),
            ReadWholeFile(out / "8.17.0/magic/Asset/iOS/magic-ui"));
  EXPECT_EQ(get("/8.17.0/posters/init.json"), ReadWholeFile(out / "8.17.0/posters/init.json"));
  // "%2e%2e" is ".." in percent encoding, which checks the path after decoding as well.
  EXPECT_EQ(get("/%2e%2e/secret.txt"), "status 404");
  EXPECT_EQ(get("/8.17.0/magic/Config"), "status 404");

  kill(server, SIGINT);
  int status = 0;
  ASSERT_EQ(waitpid(server, &status, 0), server);
  // The server has to handle the signal and exit with 0. Ended by the signal itself, it would not
  // count as exited.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  Quit();
}

}  // namespace
}  // namespace miravo::content

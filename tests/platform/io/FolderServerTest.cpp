/*
 * Maps request paths to files below a root and serves them over a loopback server. The mapping is
 * tested directly first, then through real requests, where a refused path must come back as 404.
 * The tree holds one link that leads out of it and one that stays inside, since both look alike by
 * name.
 */
#include <filesystem>

#include "platform/io/http/Http.h"
#include "platform/io/server/FolderServer.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

namespace fs = std::filesystem;

class FolderServerTest : public AppTest {
 protected:
  FolderServerTest() {
    WriteFile("outside.txt", "secret");
    WriteFile("tree/top.json", R"({"a":1})");
    WriteFile("tree/Android/bundle", std::string(700 << 10, 'b'));
    WriteFile("tree/folder/inner.txt", "inner");
    fs::create_symlink(Folder() / "outside.txt", Folder() / "tree/leaves");
    fs::create_symlink(Folder() / "tree/top.json", Folder() / "tree/stays");
    // The mapping gives paths with their links resolved, so the root must be resolved too, or the
    // comparisons would fail wherever the test folder is reached through a link.
    _root = fs::canonical(Folder() / "tree");
  }
  ~FolderServerTest() override { Quit(); }

  fs::path _root;
};

TEST_F(FolderServerTest, OnlyRegularFilesBelowTheRootAreNamed) {
  EXPECT_EQ(FileBelow(_root, "/top.json"), _root / "top.json");
  EXPECT_EQ(FileBelow(_root, "//folder//inner.txt"), _root / "folder/inner.txt");
  // A link inside the tree is answered with its target's path and not its own.
  EXPECT_EQ(FileBelow(_root, "/stays"), _root / "top.json");
  using namespace std::string_view_literals;
  // Even "/folder/../top.json" is refused, though it would end inside the root. The sv ending
  // keeps the zero byte in the last path, which would otherwise stop at "/top".
  const std::string_view wrongs[] = {
      "/",       "/folder",  "/folder/", "/../outside.txt",    "/folder/../top.json", "/./top.json",
      "/leaves", "/missing", "top.json", "/folder\\inner.txt", "/top\0.json"sv};
  for (const std::string_view path : wrongs) {
    EXPECT_EQ(FileBelow(_root, path), std::nullopt) << path;
  }
}

TEST_F(FolderServerTest, ServesFilesWhole) {
  LoopbackServer server;
  ServeFolder(server, Folder() / "tree");
  server.Start();
  // Returns the finished task and not the response, so that a failure is thrown where the caller
  // asks for the result.
  const auto get = [&](const std::string& path, std::string method = "GET") {
    const Task<HttpResponse> task =
        SendHttp({.method = std::move(method), .url = server.Url(path)});
    RunInRealTimeUntil([&] { return task.IsDone(); });
    return task;
  };

  const auto top = get("/top.json").Get();
  EXPECT_EQ(top.body, R"({"a":1})");
  EXPECT_EQ(top.Header("content-type"), "application/json");
  const auto bundle = get("/Android/bundle").Get();
  EXPECT_EQ(bundle.body, std::string(700 << 10, 'b'));
  EXPECT_EQ(bundle.Header("content-length"), std::to_string(700 << 10));
  // The length is that of the whole file, 716800 bytes, although no body follows.
  const auto head = get("/Android/bundle", "HEAD").Get();
  EXPECT_EQ(head.body, "");
  EXPECT_EQ(head.Header("content-length"), std::to_string(700 << 10));

  // The dots and slashes are percent-coded here, and must be refused in that form too.
  for (const std::string path : {"/%2e%2e/outside.txt", "/folder/%2E%2E%2F%2E%2E%2Foutside.txt",
                                 "/leaves", "/folder", "/nothing"}) {
    try {
      (void)get(path).Get();
      ADD_FAILURE() << path << " was served";
    } catch (const HttpError& error) {
      EXPECT_EQ(error.Status(), 404) << path;
    }
  }
  server.Stop();
}

TEST_F(FolderServerTest, RefusesToServeWhatIsNoFolder) {
  LoopbackServer server;
  EXPECT_THROW(ServeFolder(server, Folder() / "none"), FileNotFoundError);
  EXPECT_THROW(ServeFolder(server, Folder() / "outside.txt"), FileNotFoundError);
}

}  // namespace
}  // namespace miravo

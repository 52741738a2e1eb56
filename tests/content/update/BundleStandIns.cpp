// Stand-ins for the digest, reachability and bundle download of the bundle folder, so that the
// update can be tested before those arrive. They do what the update expects of them, no more.

#include <openssl/evp.h>

#include <fstream>

#include "content/bundles/AssetBundleDownloader.h"
#include "content/bundles/MD5Calculator.h"
#include "content/bundles/NetworkTools.h"
#include "platform/core/base/Format.h"
#include "platform/core/loop/AppWide.h"
#include "platform/device/Phone.h"
#include "platform/io/http/Http.h"

namespace miravo {

// Gives the digest as 32 lower-case hexadecimal digits and throws IoError when the file cannot be
// opened. The file is read in blocks of 1 MiB, so a large bundle is never held in memory whole.
std::string MD5Calculator::CalculateMd5ForFile(const std::string& filePath) {
  std::ifstream file(filePath, std::ios::binary);
  if (!file) throw IoError("md5file() fail, error:Cannot open " + filePath);
  const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                        &EVP_MD_CTX_free);
  EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr);
  std::vector<char> buffer(1 << 20);
  // The last read falls short and ends the loop, so gcount and not the buffer size says how much
  // to digest; an empty file adds 0 bytes.
  while (file) {
    file.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    EVP_DigestUpdate(context.get(), buffer.data(), static_cast<size_t>(file.gcount()));
  }
  unsigned char digest[16];
  EVP_DigestFinal_ex(context.get(), digest, nullptr);
  std::string text;
  for (const unsigned char byte : digest) {
    // High half first: the byte 0xA3 becomes "a3".
    text += "0123456789abcdef"[byte >> 4];
    text += "0123456789abcdef"[byte & 15];
  }
  return text;
}

// Without a phone system the network counts as reachable.
bool NetworkTools::IsNetworkReachable() {
  const Phone& phone = AppWide<Phone>();
  return !phone.system || phone.system->IsInternetReachable();
}

namespace {

// Without a slash, npos + 1 wraps to 0 and the whole text is returned. A query stays part of the
// name.
std::string LastSegment(const std::string& url) { return url.substr(url.find_last_of('/') + 1); }

}  // namespace

// FileName is cut from the member URL, because the parameter has been moved from. No separator is
// added, so path must end with one.
AssetBundleDownloader::AssetBundleDownloader(std::string url, std::string path, float size,
                                             ProgressCallback onProgressUpdate)
    : URL(std::move(url)),
      FileName(LastSegment(URL)),
      SaveFilePath(path + FileName),
      Size(size),
      _onProgressUpdate(std::move(onProgressUpdate)) {}

Task<bool> AssetBundleDownloader::AsyncDownload() {
  try {
    co_await SendHttp({.url = URL, .timeout = Seconds(30), .bodyFile = SaveFilePath});
  } catch (const IoError& error) {
    Log::Error(std::string("Download Error: ") + error.what());
    Log::Error("Error Download Url: " + URL);
    co_return false;
  }
  _onProgressUpdate(*this, 1.0F);
  co_return true;
}

void AssetBundleDownloader::AbortDownloadProgress() {}

}  // namespace miravo

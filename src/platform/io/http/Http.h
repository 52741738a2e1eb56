#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/base/DateTime.h"
#include "platform/core/base/Errors.h"
#include "platform/core/tasks/Task.h"

namespace miravo {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// The first header of that name, in any case.
std::optional<std::string> FindHeader(const HttpHeaders& headers, std::string_view name);

/// How far the body of a transfer has come.
struct HttpProgress {
  int64_t received = 0;
  /// None until the server says how long the body is.
  std::optional<int64_t> total;

  /// From 0 to 1; 0 while the total is unknown.
  float Fraction() const;
};

struct HttpRequest {
  std::string method = "GET";
  /// Only http and https, also where a redirect leads.
  std::string url;
  HttpHeaders headers;
  std::string body;
  /// For the whole transfer, in real time however the frames go.
  Seconds timeout{30};
  /// Streams the body into this file instead of into memory: into a temporary file beside it,
  /// which replaces the file once the whole body has arrived, and is removed otherwise.
  std::optional<std::filesystem::path> bodyFile;
  /// On the main thread, as frames begin, while the body arrives; never after the task has ended.
  std::function<void(const HttpProgress&)> onProgress;
};

struct HttpResponse {
  int status = 0;
  /// In the order the server sent them, those of the last response only after redirects.
  HttpHeaders headers;
  /// Empty when it went to the request's file.
  std::string body;
  /// Where the redirects, if any, ended.
  std::string url;

  std::optional<std::string> Header(std::string_view name) const {
    return FindHeader(headers, name);
  }
};

enum class HttpErrorKind {
  /// The server could not be reached, or the connection broke.
  Connection,
  Timeout,
  /// The server answered with a status of 400 or more.
  Status,
  /// A scheme other than http or https, also after a redirect.
  ProtocolRefused,
  /// The server's certificate or host name did not check out.
  Security,
  /// The body could not be written to its file.
  File,
  /// Anything else that went wrong in the exchange: a malformed answer, too many redirects.
  Protocol,
};

class HttpError : public IoError {
 public:
  HttpError(HttpErrorKind kind, const std::string& message, int status = 0)
      : IoError(message), _kind(kind), _status(status) {}

  HttpErrorKind Kind() const { return _kind; }
  /// The HTTP status, where the server gave one.
  int Status() const { return _status; }

 private:
  HttpErrorKind _kind;
  int _status;
};

/// Sends the request on a thread of its own and never holds up a frame. The task ends on the main
/// thread, as a frame begins, with the response or an `HttpError`.
///
/// Stopping the task, or dropping the routine that awaits it, cancels the transfer: nothing more is
/// called, and a file download leaves nothing behind. Certificates and host names are checked.
Task<HttpResponse> SendHttp(HttpRequest request);

}  // namespace miravo

/*
 * Runs HTTP transfers on one background thread over a libcurl multi handle and hands progress and
 * results to the main thread. A request becomes a Transfer, which that thread drives, and a
 * Delivery, which the awaiting routine keeps. New and canceled transfers cross over in two lists
 * under a mutex, with a wakeup to end the wait for sockets. libcurl's callbacks fill the transfer
 * while it runs; when it ends, its outcome is posted to the frame loop, where it completes the
 * awaited task.
 */
#include "platform/io/http/Http.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "platform/core/base/Format.h"
#include "platform/core/base/Log.h"
#include "platform/core/base/Strings.h"
#include "platform/core/loop/FrameLoop.h"
#include "platform/core/tasks/CompletionSource.h"
#include "platform/io/files/AtomicFile.h"

namespace miravo {

float HttpProgress::Fraction() const {
  // A total of 0 would divide by zero. The clamp below covers a body longer than announced: 150 of
  // 100 gives 1.
  if (!total || *total <= 0) return 0;
  return std::clamp(static_cast<float>(received) / static_cast<float>(*total), 0.0F, 1.0F);
}

std::optional<std::string> FindHeader(const HttpHeaders& headers, std::string_view name) {
  for (const auto& [key, value] : headers) {
    if (EqualsIgnoreCase(key, name)) return value;
  }
  return std::nullopt;
}

namespace {

constexpr const char* kAllowedSchemes = "http,https";
constexpr long kMostRedirects = 10;

/// What the main thread keeps of a transfer. Only the main thread holds it, so that whatever its
/// callback captured is also let go of there; the transfer thread reaches it through weak
/// references that only the main thread locks.
struct Delivery {
  CompletionSource<HttpResponse> done;
  std::function<void(const HttpProgress&)> onProgress;
};

/// One transfer, as the transfer thread drives it.
struct Transfer : std::enable_shared_from_this<Transfer> {
  Transfer(HttpRequest&& sent, std::weak_ptr<Delivery> to)
      : request(std::move(sent)), delivery(std::move(to)) {}
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  // The handle must have left the multi handle by now, which is why the engine removes it there
  // before it drops its reference. The header list goes last because the handle points to it.
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headerList);
  }

  HttpRequest request;
  std::weak_ptr<Delivery> delivery;
  // Looked up where the transfer is built, in SendHttp, so the transfer thread needs no lookup of
  // its own.
  FrameLoop& loop = AppWide<FrameLoop>();
  std::atomic<bool> isCanceled = false;

  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  // libcurl writes here through a plain pointer, as it does with the transfer itself in the
  // callbacks, so a transfer must stay where it was made.
  std::array<char, CURL_ERROR_SIZE> errorText{};
  HttpResponse response;
  std::optional<TemporaryFile> file;
  // What OnBody caught, kept until End because an exception must not pass through libcurl's C
  // code.
  std::exception_ptr fileError;

  /// Whether the body now arriving is that of a successful answer, rather than of a redirect or
  /// an informational answer that another follows. The transfer thread's own.
  bool isBodyReported = false;
  std::atomic<int64_t> received = 0;
  // -1 while the length is unknown.
  std::atomic<int64_t> total = -1;
  std::atomic<bool> isProgressPosted = false;
};

size_t OnBody(char* bytes, size_t size, size_t count, void* context) {
  auto& transfer = *static_cast<Transfer*>(context);
  const std::string_view chunk(bytes, size * count);
  if (!transfer.file) {
    transfer.response.body.append(chunk);
    return chunk.size();
  }
  try {
    transfer.file->Write(chunk);
    return chunk.size();
  } catch (...) {
    transfer.fileError = std::current_exception();
    // Taking fewer bytes than offered makes libcurl give up with a write error; End then reports
    // the kept exception instead.
    return 0;
  }
}

size_t OnHeader(char* bytes, size_t size, size_t count, void* context) {
  auto& transfer = *static_cast<Transfer*>(context);
  auto& headers = transfer.response.headers;
  const std::string_view line(bytes, size * count);
  // Each response of a redirect or a "100 Continue" begins with its status line.
  if (line.starts_with("HTTP/")) {
    headers.clear();
    // "HTTP/1.1 200 OK", "HTTP/2 200": the code follows the first space.
    const size_t space = line.find(' ');
    // Only a code that begins with 2 turns reporting on; a 302 or a 404 turns it off until the
    // next status line.
    transfer.isBodyReported =
        space != std::string_view::npos && line.size() > space + 1 && line[space + 1] == '2';
  } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
    // Only the first colon splits, so a value such as "a:b" stays whole. A repeated name gets an
    // entry each time, and the blank line that closes the headers has no colon and adds none.
    headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                         std::string(Trim(line.substr(colon + 1))));
  }
  return line.size();
}

/// From the transfer thread: has the main thread do `work`, unless the transfer's task has gone or
/// ended meanwhile.
void ToMainThread(const Transfer& transfer, std::function<void(Delivery&)> work) {
  transfer.loop.Post([delivery = transfer.delivery, work = std::move(work)] {
    // The strong reference lasts for the whole call, so the delivery survives even if the callback
    // drops the task. The test for an ended task holds back a progress report that arrives after
    // the outcome.
    const auto target = delivery.lock();
    if (target && !target->done.GetTask().IsDone()) work(*target);
  });
}

int OnProgress(void* context, curl_off_t total, curl_off_t received, curl_off_t /*totalSent*/,
               curl_off_t /*sent*/) {
  auto& transfer = *static_cast<Transfer*>(context);
  // Anything but 0 makes libcurl abort the transfer, so a cancellation can take effect in the
  // middle of a perform.
  if (transfer.isCanceled) return 1;
  // A redirect's body is not the body asked for, and the count starts again after it.
  if (!transfer.isBodyReported) return 0;
  transfer.received = received;
  // libcurl gives 0 for a length it does not know.
  transfer.total = total > 0 ? total : -1;
  // One report at a time is on its way, and it reads the latest figures when it arrives.
  if (!transfer.isProgressPosted.exchange(true)) {
    // The shared reference keeps the figures alive should the transfer end before the report
    // arrives.
    ToMainThread(transfer, [figures = transfer.shared_from_this()](Delivery& delivery) {
      // Cleared before the figures are read: figures stored later then post a report of their own,
      // so the newest ones are not lost.
      figures->isProgressPosted = false;
      const int64_t total = figures->total;
      if (delivery.onProgress) {
        delivery.onProgress({figures->received, total >= 0 ? std::optional(total) : std::nullopt});
      }
    });
  }
  return 0;
}

/// The thread that drives every transfer of the application: `AppWide<HttpEngine>()`.
class HttpEngine {
 public:
  HttpEngine() {
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    _multi = curl_multi_init();
    if (!_multi) throw IoError("Cannot start the HTTP transfers.");
    // Started here rather than in an initialiser, since Run uses the mutex, the lists and the map,
    // which are declared after the thread.
    _thread = std::thread(&HttpEngine::Run, this);
  }
  HttpEngine(const HttpEngine&) = delete;
  HttpEngine& operator=(const HttpEngine&) = delete;
  ~HttpEngine() {
    {
      const std::scoped_lock lock(_mutex);
      _isStopping = true;
    }
    curl_multi_wakeup(_multi);
    // The map belongs to the transfer thread, so it may be touched here only once that thread has
    // ended. Then each handle leaves the multi handle before clearing the map can destroy its
    // transfer.
    _thread.join();
    for (const auto& [easy, transfer] : _running) curl_multi_remove_handle(_multi, easy);
    _running.clear();
    curl_multi_cleanup(_multi);
  }

  void Start(std::shared_ptr<Transfer> transfer) { Hand(_added, std::move(transfer)); }
  void Cancel(std::shared_ptr<Transfer> transfer) {
    // Set before the hand-over, so that a progress callback can stop the transfer before the list
    // is read.
    transfer->isCanceled = true;
    Hand(_canceled, std::move(transfer));
  }

 private:
  using Transfers = std::vector<std::shared_ptr<Transfer>>;

  void Hand(Transfers& list, std::shared_ptr<Transfer> transfer) {
    {
      const std::scoped_lock lock(_mutex);
      list.push_back(std::move(transfer));
    }
    // One of the few multi calls allowed from another thread. If no poll is waiting, the next one
    // returns at once, so a transfer handed over just before it does not sit out the second.
    curl_multi_wakeup(_multi);
  }

  void Run() {
    while (true) {
      Transfers added;
      Transfers canceled;
      {
        const std::scoped_lock lock(_mutex);
        if (_isStopping) return;
        // Swapped out so that files are opened and transfers set up without holding the lock,
        // which would make the main thread wait.
        added.swap(_added);
        canceled.swap(_canceled);
      }
      for (auto& transfer : added) Begin(std::move(transfer));
      // A transfer canceled before it began has no handle and is not found. One that has already
      // ended is not found either: this list still owns it, so its handle cannot have been freed
      // and given to another transfer.
      for (const auto& transfer : canceled) Forget(transfer->easy);

      int running = 0;
      curl_multi_perform(_multi, &running);
      int left = 0;
      while (const CURLMsg* message = curl_multi_info_read(_multi, &left)) {
        // Removing the handle invalidates the message, so End is given the handle and the result
        // by value.
        if (message->msg == CURLMSG_DONE) End(message->easy_handle, message->data.result);
      }
      // Waits for a socket, a wakeup or one of libcurl's own timers, for a second at most.
      curl_multi_poll(_multi, nullptr, 0, 1000, nullptr);
    }
  }

  void Begin(std::shared_ptr<Transfer> transfer) {
    if (transfer->isCanceled) return;
    try {
      // Opened before there is a handle, so a file that cannot be made fails the request with
      // nothing sent.
      if (transfer->request.bodyFile) transfer->file.emplace(*transfer->request.bodyFile);
    } catch (const IoError& error) {
      return Fail(*transfer, HttpError(HttpErrorKind::File, error.what()));
    }
    CURL* const easy = transfer->easy = curl_easy_init();
    if (!easy) return Fail(*transfer, HttpError(HttpErrorKind::Protocol, "Out of HTTP handles."));
    const HttpRequest& request = transfer->request;

    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedSchemes);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedSchemes);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMostRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals, which do not suit a process with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // At least 1 ms, because libcurl takes 0 as no limit: 30 s gives 30000, and 0.0004 s gives 1
    // instead of 0.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                     static_cast<long>(std::max(1.0, request.timeout.count() * 1000)));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText.data());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());

    if (request.method == "HEAD") {
      // Without this libcurl would wait for a body that the answer to a HEAD does not have.
      curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (request.method != "GET") {
      curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
      // The explicit size lets a body hold NULs. libcurl does not copy the body, which stays valid
      // because the transfer owns the request.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                       static_cast<curl_off_t>(request.body.size()));
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    }
    for (const auto& [name, value] : request.headers) {
      const std::string line = Format("{0}: {1}", name, value);
      transfer->headerList = curl_slist_append(transfer->headerList, line.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headerList);

    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    // libcurl leaves the progress callback off by default, and both progress and prompt
    // cancellation depend on it.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());

    curl_multi_add_handle(_multi, easy);
    // This reference keeps the transfer alive while libcurl holds plain pointers to it.
    _running.emplace(easy, std::move(transfer));
  }

  void Forget(CURL* easy) {
    const auto found = _running.find(easy);
    if (found == _running.end()) return;
    // Has to come before the erase, which may drop the last reference and so free the handle.
    curl_multi_remove_handle(_multi, easy);
    _running.erase(found);
  }

  void End(CURL* easy, CURLcode result) {
    const auto found = _running.find(easy);
    if (found == _running.end()) return;
    // A reference of its own, since Forget drops the map's and the handle is still asked for its
    // status and address below.
    const auto transfer = found->second;
    Forget(easy);
    // Ends without a word, and without committing the file.
    if (transfer->isCanceled) return;

    HttpResponse& response = transfer->response;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    if (const char* url = nullptr;
        curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url) {
      response.url = url;
    }
    const std::string& method = transfer->request.method;
    const std::string& asked = transfer->request.url;

    // Looked at before the result, which in this case is only libcurl's general write error, while
    // the exception says what went wrong with the file.
    if (transfer->fileError) {
      try {
        std::rethrow_exception(transfer->fileError);
      } catch (const std::exception& error) {
        return Fail(*transfer, HttpError(HttpErrorKind::File, error.what()));
      }
    }
    if (result != CURLE_OK) {
      const std::string detail =
          transfer->errorText[0] ? transfer->errorText.data() : curl_easy_strerror(result);
      return Fail(*transfer,
                  HttpError(KindOf(result), Format("{0} {1}: {2}.", method, asked, detail)));
    }
    // An answer without a final status line, such as bare bytes or a lone "100 Continue", is not
    // an answer to take the body of.
    if (response.status < 200) {
      return Fail(*transfer, HttpError(HttpErrorKind::Protocol,
                                       Format("{0} {1}: the server's answer has no final status "
                                              "(it gave {2}).",
                                              method, asked, response.status)));
    }
    // libcurl counts a 404 as a completed transfer, so the status needs a test of its own.
    if (response.status >= 400) {
      return Fail(*transfer, HttpError(HttpErrorKind::Status,
                                       Format("{0} {1}: the server answered {2}.", method, asked,
                                              response.status),
                                       response.status));
    }
    // Committed only after every check above, so that the error page of a 404 or half a body does
    // not replace the file.
    if (transfer->file) {
      try {
        transfer->file->Commit();
      } catch (const IoError& error) {
        return Fail(*transfer, HttpError(HttpErrorKind::File, error.what()));
      }
    }
    ToMainThread(*transfer, [response = std::move(response)](Delivery& delivery) mutable {
      delivery.done.SetResult(std::move(response));
    });
  }

  void Fail(const Transfer& transfer, HttpError error) {
    // The exception pointer keeps the type HttpError, so whoever awaits the task can still ask for
    // its kind and status.
    ToMainThread(transfer, [error = std::make_exception_ptr(std::move(error))](Delivery& delivery) {
      delivery.done.SetError(error);
    });
  }

  static HttpErrorKind KindOf(CURLcode result) {
    switch (result) {
      case CURLE_OPERATION_TIMEDOUT:
        return HttpErrorKind::Timeout;
      case CURLE_UNSUPPORTED_PROTOCOL:
        return HttpErrorKind::ProtocolRefused;
      case CURLE_COULDNT_RESOLVE_PROXY:
      case CURLE_COULDNT_RESOLVE_HOST:
      case CURLE_COULDNT_CONNECT:
      case CURLE_SEND_ERROR:
      case CURLE_RECV_ERROR:
      case CURLE_GOT_NOTHING:
      case CURLE_PARTIAL_FILE:
        return HttpErrorKind::Connection;
      case CURLE_PEER_FAILED_VERIFICATION:
      case CURLE_SSL_CONNECT_ERROR:
      case CURLE_SSL_CERTPROBLEM:
      case CURLE_SSL_CACERT_BADFILE:
      case CURLE_SSL_ISSUER_ERROR:
      case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return HttpErrorKind::Security;
      case CURLE_WRITE_ERROR:
        return HttpErrorKind::File;
      // Takes whatever is not listed, such as the error for an eleventh redirect.
      default:
        return HttpErrorKind::Protocol;
    }
  }

  FrameLoop& _loop = AppWide<FrameLoop>();
  CURLM* _multi = nullptr;
  std::thread _thread;

  // Guards the two lists and the stop flag, which both threads use.
  std::mutex _mutex;
  Transfers _added;
  Transfers _canceled;
  bool _isStopping = false;

  /// The transfer thread's own.
  std::map<CURL*, std::shared_ptr<Transfer>> _running;
};

}  // namespace

Task<HttpResponse> SendHttp(HttpRequest request) {
  const auto delivery = std::make_shared<Delivery>();
  // Moved out before the request goes to the transfer, so that what the callback captured is not
  // owned by the transfer thread.
  delivery->onProgress = std::move(request.onProgress);
  const auto transfer = std::make_shared<Transfer>(std::move(request), delivery);
  AppWide<HttpEngine>().Start(transfer);
  // Runs however the routine ends, also when it is dropped while it waits. It is declared after
  // the delivery and the transfer, which it refers to, and so is destroyed before them.
  const Finally cancel([&] {
    if (delivery->done.GetTask().IsDone()) return;
    // The engine is looked up anew and may be gone, which leaves nothing to cancel.
    if (auto* const engine = FindAppWide<HttpEngine>()) engine->Cancel(transfer);
  });
  co_return co_await delivery->done.GetTask();
}

}  // namespace miravo

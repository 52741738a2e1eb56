/*
 * Holds the API address record and a JSON web client whose typed verb methods all funnel into one
 * virtual `Send`. Each hands the pending text to `ReadApiAnswer`, which awaits it and parses it
 * into the caller's `Result`.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/json/Fields.h"
#include "platform/core/tasks/Task.h"

namespace miravo {

struct ApiAddressDataBase {
  int32_t Environment = 0;
  std::string Path;

  MIRAVO_FIELDS(Environment, Path)
};

struct ApiAddressData {
  ApiAddressDataBase ApiAddress;

  MIRAVO_FIELDS(ApiAddress)
};

/// The answer's JSON text read as a `Result`.
template <class Result>
Task<Result> ReadApiAnswer(Task<std::string> answer) {
  // The task was taken by value, so this coroutine owns it while waiting, even after `Get` has
  // returned; a failed send or parse surfaces where the result is awaited.
  co_return FromJson<Result>(co_await std::move(answer));
}

/// A client of a JSON web API. Nothing implements it yet; `Result` is a record with fields.
class IApiHttpClient {
 public:
  struct ApiMetaContent {
    bool success = false;
    std::string errorMessage;

    MIRAVO_FIELDS(success, errorMessage)
  };
  // The methods below do not look at these fields; a caller that cares about `success` has to read
  // it from its own `Result`.
  struct ApiBase {
    int32_t response_code = 0;
    ApiMetaContent meta;

    MIRAVO_FIELDS(response_code, meta)
  };

  virtual ~IApiHttpClient() = default;

  virtual void SetAccessToken(std::string accessToken) = 0;
  // A member template cannot be virtual, so an implementation overrides `Send` and inherits the
  // verbs.
  template <class Result>
  Task<Result> Get(std::string url) {
    return ReadApiAnswer<Result>(Send("GET", std::move(url), {}));
  }
  template <class Result>
  Task<Result> Post(std::string url, std::string postData) {
    return ReadApiAnswer<Result>(Send("POST", std::move(url), std::move(postData)));
  }
  template <class Result>
  Task<Result> Put(std::string url, std::string bodyData) {
    return ReadApiAnswer<Result>(Send("PUT", std::move(url), std::move(bodyData)));
  }
  template <class Result>
  Task<Result> Delete(std::string url) {
    return ReadApiAnswer<Result>(Send("DELETE", std::move(url), {}));
  }

 protected:
  /// The answer's JSON text.
  virtual Task<std::string> Send(std::string method, std::string url, std::string body) = 0;
};

}  // namespace miravo

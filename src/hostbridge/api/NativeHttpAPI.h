#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/base/Guid.h"
#include "platform/core/json/Json.h"

namespace miravo {

/// An HTTP request that the host performs for the module. The keys are the fields' names.
struct NativeHttpAPIRequest {
  std::string request_id = NewGuid();
  /// Such as "GET" or "POST".
  std::string method;
  /// The route below the host's API base, such as "/collectible/svc/collection/".
  std::string url;
  /// The body as JSON text; none for a request without one.
  std::optional<std::string> data;

  MIRAVO_FIELDS(request_id, method, url, data)
};

template <class T>
struct NativeHttpAPIResponseData {
  std::string conversationId;
  T data{};

  MIRAVO_FIELDS(conversationId, data)
};

/// The host's answer, whatever its success or status: judging those is the caller's job.
template <class T>
struct NativeHttpAPIResponse {
  std::string request_id;
  bool success = false;
  std::string url;
  std::string errorCode;
  std::string method;
  int32_t statusCode = 0;
  std::string errorDescription;
  NativeHttpAPIResponseData<T> data;

  MIRAVO_FIELDS(request_id, success, url, errorCode, method, statusCode, errorDescription, data)
};

template <class TData>
struct ApplicationLayerResponse {
  std::string errorCode;
  bool success = false;
  TData data{};

  MIRAVO_FIELDS(errorCode, success, data)
};

struct APIResponseEvaluator {
  bool success = false;

  MIRAVO_FIELDS(success)
};

struct RouteApiCall {
  std::string apiMethod;
  std::string apiUrl;
  std::string routeUrl;

  MIRAVO_FIELDS(apiMethod, apiUrl, routeUrl)
};

}  // namespace miravo

/*
 * Sends log entries to one replaceable sink, or to standard error while none is set. Writing an
 * entry and replacing the sink take the same mutex, so entries do not overlap and a sink is not
 * swapped by another thread while it runs. Exceptions are filtered for cancellation, turned into
 * text and then written as ordinary entries.
 */
#include "platform/core/base/Log.h"

#include <fmt/format.h>

#include <cstdio>
#include <mutex>

#include "platform/core/base/Errors.h"
#include "platform/core/base/TypeName.h"

namespace miravo {
namespace {

// Recursive, because a host's sink may call back into the module.
std::recursive_mutex sinkMutex;
LogSink currentSink;

// Rethrowing lets the catch clauses test the type, derived types included. The pointer must not be
// null.
bool IsCancellation(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const CanceledError&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  const std::scoped_lock lock(sinkMutex);
  currentSink ? currentSink(level, message) : WriteToStandardError(level, message);
}

void Log::Exception(const std::exception_ptr& error) {
  if (!IsCancellation(error)) Write(LogLevel::Exception, Describe(error));
}

void Log::SetSink(LogSink sink) {
  const std::scoped_lock lock(sinkMutex);
  currentSink = std::move(sink);
}

void Log::WriteToStandardError(LogLevel level, std::string_view message) {
  // The level is the index, so the labels must keep the order of LogLevel: Warning is 1 and gives
  // "warning".
  constexpr std::string_view kLabels[] = {"info", "warning", "error", "exception"};
  const std::string line = fmt::format("[{}] {}\n", kLabels[static_cast<int>(level)], message);
  std::fwrite(line.data(), 1, line.size(), stderr);
}

std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& known) {
    return fmt::format("{}: {}", TypeName(typeid(known)), known.what());
  } catch (...) {
    return "An error of an unknown type";
  }
}

}  // namespace miravo

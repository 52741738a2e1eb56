#pragma once

#include <stdexcept>
#include <string>

namespace miravo {

/// The base of every error that Miravo raises.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Declares an error type that adds nothing to its base but a name to catch it by.
#define MIRAVO_ERROR(Name, Base)                               \
  class Name : public Base { /* NOLINT(*-macro-parentheses) */ \
   public:                                                     \
    using Base::Base;                                          \
  }

MIRAVO_ERROR(ArgumentError, Error);
MIRAVO_ERROR(ArgumentNullError, ArgumentError);
MIRAVO_ERROR(ArgumentOutOfRangeError, ArgumentError);
MIRAVO_ERROR(EmptyReferenceError, Error);
MIRAVO_ERROR(FormatError, Error);
MIRAVO_ERROR(IndexOutOfRangeError, Error);
MIRAVO_ERROR(InvalidCastError, Error);
MIRAVO_ERROR(InvalidDataError, Error);
MIRAVO_ERROR(InvalidOperationError, Error);
MIRAVO_ERROR(IoError, Error);
MIRAVO_ERROR(FileNotFoundError, IoError);
MIRAVO_ERROR(KeyNotFoundError, Error);
MIRAVO_ERROR(NotImplementedError, Error);
MIRAVO_ERROR(NotSupportedError, Error);

/// Ends a wait that was cancelled, or whose routine was dropped. It is never logged.
class CanceledError : public Error {
 public:
  CanceledError() : Error("The operation was canceled.") {}
};

}  // namespace miravo

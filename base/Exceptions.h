#pragma once

#include <exception>
#include <string>

// The program's base exception. Every error the program raises derives from it;
// the message is a byte string like every other string of the program.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : Message(std::move(message)) {}
  const char* what() const noexcept override { return Message.c_str(); }

  std::string Message;
};

// A text that is not a valid integer.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// The platform ran out of a resource, such as timers.
class EOutOfResources : public Exception {
 public:
  using Exception::Exception;
};

// A file could not be opened.
class EFOpenError : public Exception {
 public:
  using Exception::Exception;
};

// A stored resource, such as a form layout, is missing.
class EResNotFound : public Exception {
 public:
  using Exception::Exception;
};

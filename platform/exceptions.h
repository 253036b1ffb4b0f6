#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Base of every failure the framework raises. The text is German and meant
// for the user: the report for unhandled exceptions shows it as it stands.
class RuntimeException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An object was needed and the reference was empty.
class NilObjectException : public RuntimeException {
public:
    explicit NilObjectException(const std::string& what = "Ein benötigtes Objekt fehlt.")
        : RuntimeException(what) {}
};

// A user-interface call from a thread other than the user-interface thread.
class ThreadAccessException : public RuntimeException {
public:
    ThreadAccessException()
        : RuntimeException("Aufruf der Benutzeroberfläche außerhalb ihres Threads.") {}
};

// A reference converted to a kind that its object is not.
class IllegalCastException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};

// An index outside a list.
class OutOfBoundsException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};

// A stream whose read, write, open or close failed; `code` is the stream's
// error code, never 0.
class IOException : public RuntimeException {
public:
    IOException(int code, const std::string& what) : RuntimeException(what), code_(code) {}
    int code() const noexcept { return code_; }

private:
    int code_;
};

} // namespace platform

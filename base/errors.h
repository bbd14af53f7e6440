// Exception classes of the system. Every failure that reaches a user carries a
// finished message text; EAbort is the silent one that error reports pass over.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace base {

class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The user chose to stop; whoever shows errors stays silent about it.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};

// An operating-system input/output failure; the text is the system's own.
class EInOutError : public Exception {
public:
    EInOutError(uint32_t code, const std::string& text) : Exception(text), Code(code) {}
    uint32_t Code;
};

class EZlibError : public Exception {
public:
    using Exception::Exception;
};

class EDecompressionError : public EZlibError {
public:
    using EZlibError::EZlibError;
};

class EStreamError : public Exception {
public:
    using Exception::Exception;
};

// A numbered list was asked for an item it does not have.
class EListError : public Exception {
public:
    explicit EListError(long long index) : Exception("List index out of bounds (" + std::to_string(index) + ")") {}
};

// Package data that cannot be what a package writer produces.
class EDamagedPackage : public Exception {
public:
    using Exception::Exception;
};

}  // namespace base

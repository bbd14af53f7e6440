// Registry blocks made by hand, entry by entry, in the byte code the
// installation interprets: a root group starts with a lead byte and the
// root's name, every key ends with 0xFF.
#pragma once
#include <cstdint>
#include <string>

#include "base/le_bytes.h"

namespace test_support {

class RegistryBlockBytes {
public:
    RegistryBlockBytes& Root(const std::string& name) { return Put("\x01" + name); }
    RegistryBlockBytes& Key(const std::string& name) { return Put("\x01" + name + '\0'); }
    RegistryBlockBytes& End() { return Put("\xFF"); }
    RegistryBlockBytes& Name(const std::string& name) { return Put("\x02" + name + '\0'); }
    RegistryBlockBytes& LogOnly() { return Put("\x03"); }
    RegistryBlockBytes& String(const std::string& text) { return Put("\x04" + text + '\0'); }
    RegistryBlockBytes& Dword(uint32_t n) { return Put("\x05" + Le(n)); }
    RegistryBlockBytes& Binary(const std::string& bytes) {
        return Put("\x06" + Le(static_cast<uint32_t>(bytes.size())) + bytes);
    }
    RegistryBlockBytes& WholeKey() { return Put("\x1F"); }
    RegistryBlockBytes& Raw(const std::string& bytes) { return Put(bytes); }
    const std::string& Bytes() const { return bytes_; }

private:
    static std::string Le(uint32_t n) { return base::Le32Bytes(n); }
    RegistryBlockBytes& Put(const std::string& bytes) {
        bytes_ += bytes;
        return *this;
    }
    std::string bytes_;
};

}  // namespace test_support

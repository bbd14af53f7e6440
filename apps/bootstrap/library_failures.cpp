// The standard library's own failures, as the bootstrap has them. The
// containers and strings call these helpers for a size beyond what they can
// hold, which the bootstrap's few strings and its runtime (at most 64 MiB,
// checked before it is allocated) never reach. Defined here, they keep the
// library's versions out, which throw standard exception classes that bring
// the library's other string implementation, its exception types and their
// tables into the program: about a third of the bootstrap's own code.
// Running out of memory is not among these: the bootstrap's operator new
// reports it (main.cpp).
#include <cstdlib>

namespace std {

[[noreturn]] void __throw_bad_alloc() { std::abort(); }
[[noreturn]] void __throw_bad_array_new_length() { std::abort(); }
[[noreturn]] void __throw_length_error(const char*) { std::abort(); }
[[noreturn]] void __throw_logic_error(const char*) { std::abort(); }
[[noreturn]] void __throw_out_of_range_fmt(const char*, ...) { std::abort(); }

}  // namespace std

// The bootstrap carries the runtime with the targets of its relative calls
// and jumps (x86 opcodes E8 and E9, then a 32-bit displacement) written as
// positions in the file: every call of one function then holds the same four
// bytes, which deflate repeats, and the packed runtime is about a tenth
// smaller. pack_runtime.py writes them so; this turns them back.
//
// The walk is the same both ways: from the start, a byte E8 or E9 with four
// bytes after it has those four bytes turned and the walk goes on behind
// them; any other byte is passed. Only the four bytes change, never the
// opcode, so both directions stop at the same places whatever the bytes are
// (code, data or headers), and the image comes back byte for byte.
#pragma once
#include <cstddef>

namespace base {

// Each target a position again a displacement: target - (place + 5),
// modulo 2^32, where place is the opcode's.
void RelativeBranchTargets(unsigned char* image, size_t size);

}  // namespace base

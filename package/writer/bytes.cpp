/*
 * Compresses a whole block in memory and puts its compressed length in front, so a reader knows
 * how many bytes to take.
 */
#include "package/writer/bytes.h"

#include <zlib.h>

#include <limits>

#include "base/errors.h"

namespace package::writer {

std::string CompressBlock(std::string_view data, const std::string& what) {
    if (data.empty()) return LeU32(0);
    // Leaves room for compressBound, whose result is somewhat larger than its input and could
    // otherwise overflow.
    if (data.size() > std::numeric_limits<uLong>::max() / 2)
        throw base::Exception("Cannot compress " + what + ": it is too large.");
    uLongf length = compressBound(static_cast<uLong>(data.size()));
    std::string out(4 + length, '\0');
    int result =
        compress2(reinterpret_cast<Bytef*>(out.data() + 4), &length, reinterpret_cast<const Bytef*>(data.data()),
                  static_cast<uLong>(data.size()), Z_BEST_COMPRESSION);
    if (result != Z_OK)
        throw base::Exception("Cannot compress " + what + ": zlib error " + std::to_string(result) + ".");
    if (length > static_cast<uLongf>(std::numeric_limits<int32_t>::max()))
        throw base::Exception("Cannot store " + what + ": its compressed size exceeds 2 GiB.");
    // compress2 has replaced the bound in length by the real size, so the unused tail is cut off.
    out.resize(4 + length);
    out.replace(0, 4, LeU32(static_cast<uint32_t>(length)));
    return out;
}

}  // namespace package::writer

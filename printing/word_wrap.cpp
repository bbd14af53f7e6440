#include "printing/word_wrap.h"

#include <algorithm>

namespace printing {

namespace {

// The lengths of the pieces a line may be cut into, ascending: the text
// before each blank, and the text up to and with each hyphen that is not the
// last character. A piece of no characters is no candidate: cutting it would
// print an empty line the text does not have.
std::vector<size_t> BreakCandidates(std::string_view rest) {
    std::vector<size_t> lengths;
    for (size_t i = 0; i < rest.size(); ++i) {
        size_t length = 0;
        if (rest[i] == ' ') length = i;
        else if (rest[i] == '-' && i + 1 < rest.size()) length = i + 1;
        if (length > 0 && (lengths.empty() || lengths.back() != length)) lengths.push_back(length);
    }
    return lengths;
}

// The longest candidate that fits, found from a guess in proportion to the
// widths, measuring only candidates; the first when none fits; the whole
// rest when there are none.
size_t PieceLength(std::string_view rest, int restWidth, int width, const TextWidth& measure) {
    std::vector<size_t> candidates = BreakCandidates(rest);
    if (candidates.empty()) return rest.size();
    size_t guess = std::max<size_t>(1, size_t(int64_t(rest.size()) * std::max(width, 0) / std::max(restWidth, 1)));
    auto fits = [&](size_t k) { return measure(rest.substr(0, candidates[k])) <= width; };
    size_t k = size_t(std::lower_bound(candidates.begin(), candidates.end(), guess) - candidates.begin());
    if (k == candidates.size()) k = candidates.size() - 1;
    if (fits(k)) {
        while (k + 1 < candidates.size() && fits(k + 1)) ++k;
        return candidates[k];
    }
    while (k > 0) {
        --k;
        if (fits(k)) return candidates[k];
    }
    return candidates[0];
}

}  // namespace

void WrapLine(std::string_view line, int width, const TextWidth& measure, std::vector<std::string>& output) {
    std::string_view rest = line;
    int restWidth = measure(rest);
    if (restWidth <= width) {
        output.emplace_back(rest);
        return;
    }
    for (;;) {
        size_t length = PieceLength(rest, restWidth, width, measure);
        output.emplace_back(rest.substr(0, length));
        rest.remove_prefix(length);
        if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        if (rest.empty()) return;
        restWidth = measure(rest);
        if (restWidth <= width) {
            output.emplace_back(rest);
            return;
        }
    }
}

}  // namespace printing

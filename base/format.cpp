#include "base/format.h"

#include <cstdio>
#include <vector>

#include "base/errors.h"

namespace base {

namespace {

[[noreturn]] void BadFormat(std::string_view format) {
    throw Exception("Format '" + std::string(format) + "' invalid or incompatible with argument");
}

std::string FormatFixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

}  // namespace

std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
    std::vector<FormatArg> list(args);
    size_t next = 0;
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c != '%') {
            out += c;
            continue;
        }
        if (i + 1 >= format.size()) BadFormat(format);
        char kind = format[++i];
        int decimals = -1;
        if (kind == '%') {
            out += '%';
            continue;
        }
        if (kind == '.') {
            size_t start = i + 1, end = start;
            while (end < format.size() && format[end] >= '0' && format[end] <= '9') ++end;
            if (end == start || end >= format.size()) BadFormat(format);
            decimals = std::stoi(std::string(format.substr(start, end - start)));
            i = end;
            kind = format[i];
            if (kind != 'f') BadFormat(format);
        }
        if (next >= list.size()) BadFormat(format);
        const FormatArg& arg = list[next++];
        switch (kind) {
            case 's':
                if (!std::holds_alternative<std::string>(arg)) BadFormat(format);
                out += std::get<std::string>(arg);
                break;
            case 'd':
                if (!std::holds_alternative<long long>(arg)) BadFormat(format);
                out += std::to_string(std::get<long long>(arg));
                break;
            case 'f':
                if (!std::holds_alternative<double>(arg)) BadFormat(format);
                out += FormatFixed(std::get<double>(arg), decimals < 0 ? 2 : decimals);
                break;
            default: BadFormat(format);
        }
    }
    return out;
}

}  // namespace base

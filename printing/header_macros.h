// The macros of a page header or footer: %% a percent sign, %D and %T the
// date and time now, %FD %FT the file's date and time, %FN the document
// name, %N the page count (letters of either case); %P, the page number, is
// put in for each page by a second pass.
#pragma once
#include <string>

namespace printing {

struct MacroValues {
    std::string Date, Time;          // now, in the short formats
    std::string FileDate, FileTime;  // the file's moment
    std::string DocumentName;
    std::string Pages;
};

// Every macro but %P replaced; any other character after "%" stays as it is.
std::string ExpandMacros(const std::string& text, const MacroValues& values);
// Each "%P" or "%p" replaced by the page number.
std::string InsertPageNumber(const std::string& text, int page);

}  // namespace printing

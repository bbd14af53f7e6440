// The package header: the text table, the header fields, the two display flags
// and the background record.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "package/text_items.h"
#include "package/volumes.h"

namespace package {

struct TFontRecord {
    std::string Name;
    uint32_t Color = 0;
    uint8_t Size = 0;
    uint8_t Style = 0;  // bit 0 bold, 1 italic, 2 underline, 3 strike-out
};

struct TBackground {
    static constexpr size_t RecordSize = 95;
    uint32_t TopColor = 0, BottomColor = 0, TopShadowColor = 0, BottomShadowColor = 0;
    bool ImageTransparent = false, TopShadow = false, BottomShadow = false;
    TFontRecord TopFont, BottomFont;
};

TBackground DecodeBackground(const std::string& record);
std::string EncodeBackground(const TBackground& background);

struct PackageHeader {
    std::vector<std::string> Texts;
    std::string HeaderFields;
    size_t HeaderCursor = 0;
    bool GradientWindow = false;
    bool BackgroundWindow = false;
    std::optional<TBackground> Background;

    // Text item `n` (package::item names them); EListError when the table has no such item.
    const std::string& Text(int n) const;
};

void ReadHeader(Package& package, PackageHeader& header);

// The next form-feed-terminated field; EDamagedPackage when the end mark is
// missing, so that reading stops at the end of the data.
std::string NextHeaderField(PackageHeader& header);
// The raw byte after the last field; 0 when the fields end there.
uint8_t ReadIdentityMask(PackageHeader& header);

// The header fields in the order the package stores them.
struct HeaderFieldValues {
    std::string Publisher, PublisherUrl, ProductName, ProductUrl, ProductVersion, ReleaseDate, ReleaseNote;
    std::string IconFile, ReadmeFile, LicenseFile, SupportDll;
    std::string AppFolder, AppCommonFolder, AppMenu;
    std::string BackgroundImage, TopCaption, BottomCaption;  // only with the background flag
    uint8_t IdentityMask = 0;
};

// Each field by its role name, in the order the package stores them; the last
// three exist only with the background flag.
struct HeaderFieldRole {
    const char* Name;
    std::string HeaderFieldValues::*Member;
    bool BackgroundOnly;
};
const std::vector<HeaderFieldRole>& HeaderFieldRoles();

// Reads every field and the identity mask from the start of HeaderFields.
HeaderFieldValues ReadAllHeaderFields(PackageHeader& header);
std::string EncodeHeaderFields(const HeaderFieldValues& fields, bool backgroundWindow);

}  // namespace package

#include "package/header.h"

#include "base/errors.h"
#include "base/lereader.h"
#include "base/lines.h"
#include "package/compressed.h"
#include "package/plain_name_checks.h"

namespace package {

namespace {

constexpr char FormFeed = '\f';

// Compares member pointers, not role names, so a renamed role is still recognised.
bool IsStartupFileRole(const HeaderFieldRole& role) {
    using F = HeaderFieldValues;
    for (auto member : {&F::IconFile, &F::ReadmeFile, &F::LicenseFile, &F::SupportDll, &F::BackgroundImage})
        if (role.Member == member) return true;
    return false;
}

// Start-up files are written into the temp folder as soon as the window is
// first shown: their names are checked when the header is read. Fields cut
// short are left to the reading of the fields.
void CheckStartupFileNames(const PackageHeader& header) {
    size_t start = 0;
    for (const HeaderFieldRole& role : HeaderFieldRoles()) {
        // Such a field is absent from the data, so the start position must stay where it is.
        if (role.BackgroundOnly && !header.BackgroundWindow) continue;
        size_t end = header.HeaderFields.find(FormFeed, start);
        if (end == std::string::npos) return;
        std::string_view field = std::string_view(header.HeaderFields).substr(start, end - start);
        // An empty field means that there is no such file and passes; any other name has to be
        // plain.
        if (IsStartupFileRole(role) && !field.empty())
            CheckPlainName(field, {"start-up file name", std::string(" (") + role.Name + ")"});
        start = end + 1;
    }
}

TFontRecord DecodeFont(base::LeReader& in) {
    TFontRecord font;
    // The name takes 32 bytes whatever its length: a length byte, then up to 31 characters.
    // "Arial" is the byte 5, five letters and 26 bytes of filling.
    std::string_view name = in.Bytes(32);
    size_t length = static_cast<unsigned char>(name[0]);
    // A damaged length byte such as 200 would otherwise reach past the 31 characters there are.
    if (length > 31) length = 31;
    font.Name = std::string(name.substr(1, length));
    font.Color = in.U32();
    font.Size = in.U8();
    font.Style = in.U8();
    return font;
}

void EncodeFont(std::string& out, const TFontRecord& font) {
    std::string name(32, '\0');
    size_t length = font.Name.size() > 31 ? 31 : font.Name.size();
    name[0] = static_cast<char>(length);
    // Replaces exactly as many bytes as it inserts, so the name stays 32 bytes long and the zero
    // filling remains behind it.
    name.replace(1, length, font.Name.substr(0, length));
    out += name;
    base::AppendLe32(out, font.Color);
    out += static_cast<char>(font.Size);
    out += static_cast<char>(font.Style);
}

}  // namespace

TBackground DecodeBackground(const std::string& record) {
    // The 95 bytes are four colors (16), three flags (3) and two fonts of 32 + 4 + 1 + 1 = 38
    // bytes (76). A longer record is accepted and its extra bytes are ignored.
    if (record.size() < TBackground::RecordSize)
        throw base::EDamagedPackage("The setup package is damaged: the background record holds " +
                                    std::to_string(record.size()) + " bytes instead of 95.");
    base::LeReader in(record, "the background record");
    TBackground b;
    b.TopColor = in.U32();
    b.BottomColor = in.U32();
    b.TopShadowColor = in.U32();
    b.BottomShadowColor = in.U32();
    b.ImageTransparent = in.U8() != 0;
    b.TopShadow = in.U8() != 0;
    b.BottomShadow = in.U8() != 0;
    b.TopFont = DecodeFont(in);
    b.BottomFont = DecodeFont(in);
    return b;
}

std::string EncodeBackground(const TBackground& b) {
    std::string out;
    base::AppendLe32(out, b.TopColor);
    base::AppendLe32(out, b.BottomColor);
    base::AppendLe32(out, b.TopShadowColor);
    base::AppendLe32(out, b.BottomShadowColor);
    out += static_cast<char>(b.ImageTransparent);
    out += static_cast<char>(b.TopShadow);
    out += static_cast<char>(b.BottomShadow);
    EncodeFont(out, b.TopFont);
    EncodeFont(out, b.BottomFont);
    return out;
}

const std::string& PackageHeader::Text(int n) const {
    // The negative case is tested first, because the cast to size_t would turn -1 into a huge
    // index.
    if (n < 0 || static_cast<size_t>(n) >= Texts.size()) throw base::EListError(n);
    return Texts[static_cast<size_t>(n)];
}

void ReadHeader(Package& package, PackageHeader& header) {
    {
        ReadingScope scope(package, "the text table");
        header.Texts = base::SplitLines(ReadCompressedBlock(package));
    }
    {
        ReadingScope scope(package, "the header fields");
        header.HeaderFields = ReadCompressedBlock(package);
        // The cursor belongs to the field string, so a new string starts again at its first field.
        header.HeaderCursor = 0;
    }
    ReadingScope scope(package, "the display flags");
    unsigned char flags[2];
    package.ReadPackage(flags, 2);
    header.GradientWindow = flags[0] != 0;
    header.BackgroundWindow = flags[1] != 0;
    // Clears a background left from an earlier read, so that Background is set exactly when
    // BackgroundWindow is.
    header.Background.reset();
    if (header.BackgroundWindow) {
        package.SetReading("the background record");
        header.Background = DecodeBackground(ReadCompressedBlock(package));
    }
    // Has to wait for the flags: BackgroundWindow tells whether the field string contains a
    // background image name to check.
    CheckStartupFileNames(header);
}

std::string NextHeaderField(PackageHeader& header) {
    size_t start = header.HeaderCursor;
    size_t end = header.HeaderFields.find(FormFeed, start);
    if (end == std::string::npos)
        throw base::EDamagedPackage("The setup package is damaged: the header fields end after " +
                                    std::to_string(header.HeaderFields.size()) +
                                    " bytes without the end mark of a field.");
    // Steps over the form feed. With the fields "A" and "B" the cursor goes from 0 to 2 and then
    // to 4, where the identity mask stands.
    header.HeaderCursor = end + 1;
    return header.HeaderFields.substr(start, end - start);
}

uint8_t ReadIdentityMask(PackageHeader& header) {
    // The cursor moves on even when the byte is missing. A later NextHeaderField then starts
    // beyond the data, finds no end mark and throws.
    size_t at = header.HeaderCursor++;
    return at < header.HeaderFields.size() ? static_cast<uint8_t>(header.HeaderFields[at]) : 0;
}

const std::vector<HeaderFieldRole>& HeaderFieldRoles() {
    using F = HeaderFieldValues;
    static const std::vector<HeaderFieldRole> roles = {
        {"Publisher", &F::Publisher, false},
        {"PublisherUrl", &F::PublisherUrl, false},
        {"ProductName", &F::ProductName, false},
        {"ProductUrl", &F::ProductUrl, false},
        {"ProductVersion", &F::ProductVersion, false},
        {"ReleaseDate", &F::ReleaseDate, false},
        {"ReleaseNote", &F::ReleaseNote, false},
        {"IconFile", &F::IconFile, false},
        {"ReadmeFile", &F::ReadmeFile, false},
        {"LicenseFile", &F::LicenseFile, false},
        {"SupportDll", &F::SupportDll, false},
        {"AppFolder", &F::AppFolder, false},
        {"AppCommonFolder", &F::AppCommonFolder, false},
        {"AppMenu", &F::AppMenu, false},
        {"BackgroundImage", &F::BackgroundImage, true},
        {"TopCaption", &F::TopCaption, true},
        {"BottomCaption", &F::BottomCaption, true},
    };
    return roles;
}

HeaderFieldValues ReadAllHeaderFields(PackageHeader& header) {
    // Starting over makes the result independent of fields already taken with NextHeaderField, and
    // allows repeated calls.
    header.HeaderCursor = 0;
    HeaderFieldValues f;
    for (const HeaderFieldRole& role : HeaderFieldRoles())
        if (!role.BackgroundOnly || header.BackgroundWindow) f.*role.Member = NextHeaderField(header);
    f.IdentityMask = ReadIdentityMask(header);
    return f;
}

std::string EncodeHeaderFields(const HeaderFieldValues& f, bool backgroundWindow) {
    std::string out;
    for (const HeaderFieldRole& role : HeaderFieldRoles())
        if (!role.BackgroundOnly || backgroundWindow) out += f.*role.Member + FormFeed;
    // The mask has no end mark: it is the single byte behind the last form feed, where
    // ReadIdentityMask looks for it.
    out += static_cast<char>(f.IdentityMask);
    return out;
}

}  // namespace package

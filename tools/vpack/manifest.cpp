#include "tools/vpack/manifest.h"

#include <fstream>
#include <sstream>

#include "base/day_numbers.h"
#include "base/format.h"
#include "tools/vpack/file_facts.h"
#include "tools/vpack/host_files.h"
#include "tools/vpack/manifest_builder.h"
#include "tools/vpack/volume_size.h"
#include "package/plain_name_checks.h"

namespace vpack {

namespace fs = std::filesystem;
using package::writer::PackageDraft;

namespace {

// "#RRGGBB" or the colour value itself (0x00BBGGRR).
uint32_t Colour(TomlTable& table, std::string_view key, uint32_t fallback) {
    const toml::node* node = table.Node(key);
    if (!node) return fallback;
    // An integer is already in 0x00BBGGRR order and is only checked for range.
    if (node->is_integer()) return static_cast<uint32_t>(table.IntegerOf(*node, table.KeyPath(key), 0, 0xFFFFFF));
    std::string text = table.TextOf(*node, table.KeyPath(key));
    // Only "#" and six hex digits get past this test, so stoul below can neither fail nor
    // overflow.
    if (text.size() != 7 || text[0] != '#' || text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        table.Fail(key, "expected a colour \"#RRGGBB\" or a number 0xBBGGRR, found \"" + text + "\"");
    uint32_t rgb = static_cast<uint32_t>(std::stoul(text.substr(1), nullptr, 16));
    // Swaps red and blue and leaves green in place: "#FF8000" gives 0xFF | 0x8000 | 0, which is
    // 0x0080FF.
    return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

package::TFontRecord Font(TomlTable& parent, std::string_view key, uint8_t size) {
    package::TFontRecord font{"Arial", 0xFFFFFF, size, 0};
    std::optional<TomlTable> t = parent.Table(key);
    // Without the table the font is white Arial in the caller's size; inside the table, missing
    // keys fall back to the same values.
    if (!t) return font;
    font.Name = t->Text("name").value_or(font.Name);
    font.Size = static_cast<uint8_t>(t->Integer("size", 1, 255).value_or(size));
    font.Color = Colour(*t, "color", font.Color);
    if (const toml::node* styles = t->Node("style")) {
        const toml::array* list = styles->as_array();
        if (!list) t->Fail("style", "expected an array such as [\"bold\", \"italic\"]");
        const char* const names[] = {"bold", "italic", "underline", "strikeout"};
        for (const toml::node& item : *list) {
            std::string style = t->TextOf(item, t->KeyPath("style"));
            size_t bit = 0;
            while (bit < 4 && style != names[bit]) ++bit;
            if (bit == 4)
                t->FailAt(item, t->KeyPath("style"), "\"" + style + "\" is none of bold, italic, underline, strikeout");
            // The position in names is the bit number, so that order must stay: bold is 1, italic
            // 2, underline 4, strikeout 8. Bold with underline gives 5, and a repeated style
            // changes nothing.
            font.Style |= static_cast<uint8_t>(1 << bit);
        }
    }
    t->Done();
    return font;
}

// Formats the text with stand-ins for the arguments the runtime passes it,
// so that a placeholder the runtime cannot fill shows up now.
void CheckTextFormat(TomlTable& texts, const std::string& key, int item, const std::string& text) {
    std::string_view kinds = package::writer::TextArguments(item);
    // A text that takes no arguments is not test-formatted, so a percent sign in it passes here.
    if (kinds.empty()) return;
    auto arg = [](char kind) { return kind == 's' ? base::FormatArg(std::string("x")) : base::FormatArg(1LL); };
    try {
        if (kinds.size() == 1) base::Format(text, {arg(kinds[0])});
        else base::Format(text, {arg(kinds[0]), arg(kinds[1])});
    } catch (const base::Exception&) {
        std::string expected;
        for (char k : kinds) {
            if (!expected.empty()) expected += ", ";
            expected += k == 's' ? "%s" : "%d";
        }
        texts.Fail(key, "text item " + std::to_string(item) + " is formatted with " + expected +
                            "; its placeholders do not fit: \"" + text + "\"");
    }
}

// A number of bytes, or a text with a K or M suffix as --volume-size takes it.
int32_t VolumeSizeOf(TomlTable& t) {
    const toml::node* node = t.Node("volume_size");
    if (!node) return 0;
    if (!node->is_string()) return static_cast<int32_t>(t.IntegerOf(*node, t.KeyPath("volume_size"), 0, INT32_MAX));
    std::string text = t.TextOf(*node, t.KeyPath("volume_size"));
    std::optional<int32_t> size = ParseVolumeSize(text);
    if (!size)
        t.Fail("volume_size",
               "expected a size in bytes, or with K or M (such as 1474560 or \"1440K\"), found \"" + text + "\"");
    return *size;
}

// A TOML date, or the day number itself.
int32_t ReleaseDay(TomlTable& t) {
    const toml::node* date = t.Node("release_date");
    if (!date) t.Fail("", "the key release_date is required: a date without quotes, such as release_date = 2024-05-01");
    if (const auto* d = date->as_date()) {
        std::optional<int32_t> day = base::DayNumberOf(d->get().year, d->get().month, d->get().day);
        if (!day) t.Fail("release_date", "the date lies outside the years 1 to 9999");
        return *day;
    }
    if (const auto* text = date->as_string()) {
        const std::string& s = text->get();
        bool looksLikeDate = s.size() == 10 && s[4] == '-' && s[7] == '-';
        t.Fail("release_date", looksLikeDate ? "a date is written without quotes: release_date = " + s
                                             : "expected a date without quotes, such as release_date = 2024-05-01, "
                                               "or a day number, found \"" +
                                                   s + "\"");
    }
    if (!date->is_integer())
        t.Fail("release_date", "expected a date without quotes, such as release_date = 2024-05-01, or a day number");
    return static_cast<int32_t>(t.IntegerOf(*date, t.KeyPath("release_date"), 0, 2958465));
}

}  // namespace

void ManifestBuilder::CheckPlainName(TomlTable& table, std::string_view key, const std::string& name,
                                     const char* what) {
    std::string problem = package::PlainNameProblem(name, {what, ""});
    if (!problem.empty()) table.Fail(key, problem + "; write the name alone, without a folder");
}

ManifestBuilder::ManifestBuilder(fs::path baseFolder, std::string name, ManifestOptions options)
    : name_(std::move(name)), options_(std::move(options)), files_(std::move(baseFolder)) {}

ManifestReading ManifestBuilder::Build(const toml::table& root) {
    TomlTable top(root, "", name_);
    ReadPackageTable(top);
    ReadProduct(top);
    ReadFolders(top);
    ReadWindow(top);
    ReadTexts(top);
    ReadStartup(top);
    ReadBackground(top);
    CheckInstallFolders(top);
    ReadComponents(top);
    files_.Finish();
    ResolveEntries();
    ReadRegistry(top);
    ReadFileTypes(top);
    ReadFinish(top);
    top.Done();
    draft_.Files = files_.DraftFiles();
    return {std::move(draft_), files_.Inputs(), std::move(warnings_)};
}

void ManifestBuilder::ReadPackageTable(TomlTable& root) {
    std::optional<TomlTable> t = root.Table("package");
    std::optional<std::string> uninstaller;
    if (t) {
        if (std::optional<std::string> bootstrap = t->HostText("bootstrap"))
            draft_.Bootstrap = ReadHostFile(files_.SourceFile(*bootstrap, t->Where("bootstrap")));
        draft_.VolumeSize = VolumeSizeOf(*t);
        uninstaller = t->HostText("uninstaller");
    }
    if (uninstaller) {
        std::string where = t->Where("uninstaller");
        files_.SetUninstaller(*uninstaller, FileCatalog::DefaultName(*uninstaller, where), where);
    } else if (options_.DefaultUninstaller) {
        std::string path = options_.DefaultUninstaller->string();
        files_.SetUninstaller(path, DefaultUninstallerName, "the default uninstaller " + path);
    } else {
        root.Fail("", std::string("the manifest names no uninstaller ([package] uninstaller) and ") +
                          DefaultUninstallerName + " was not found: build it (make win32) or give --runtime DIR");
    }
    if (t) t->Done();
}

void ManifestBuilder::ReadProduct(TomlTable& root) {
    std::optional<TomlTable> t = root.Table("product");
    if (!t) root.Fail("", "the table [product] is required");
    package::HeaderFieldValues& f = draft_.Fields;
    f.Publisher = t->Text("publisher").value_or("");
    f.PublisherUrl = t->Text("publisher_url").value_or("");
    f.ProductName = t->RequiredText("name");
    f.ProductUrl = t->Text("url").value_or("");
    f.ProductVersion = t->Text("version").value_or("");
    f.ReleaseNote = t->Text("release_note").value_or("");
    f.ReleaseDate = std::to_string(ReleaseDay(*t));
    t->Done();
}

void ManifestBuilder::ReadFolders(TomlTable& root) {
    std::optional<TomlTable> t = root.Table("folders");
    if (!t) return;
    draft_.Fields.AppFolder = t->Text("app").value_or("");
    draft_.Fields.AppCommonFolder = t->Text("app_common").value_or("");
    draft_.Fields.AppMenu = t->Text("app_menu").value_or("");
    t->Done();
}

// Once the support DLL is known: each install folder is a placeholder path
// the installer can expand, built on the folders before it.
void ManifestBuilder::CheckInstallFolders(TomlTable& root) {
    std::optional<TomlTable> t = root.Table("folders");
    PlaceholderCheck check = Placeholders();
    const std::pair<const char*, const std::string*> keys[] = {{"app", &draft_.Fields.AppFolder},
                                                               {"app_common", &draft_.Fields.AppCommonFolder},
                                                               {"app_menu", &draft_.Fields.AppMenu}};
    for (int i = 0; i < 3; ++i) {
        const auto& [key, value] = keys[i];
        if (value->empty()) continue;
        PlaceholderVerdict verdict = check.Folder(*value, i);
        Check(*t, key, verdict);
    }
    if (draft_.Fields.AppFolder.empty() && draft_.Fields.SupportDll.empty())
        warnings_.push_back((t ? t->Where("") : root.Where("")) +
                            ": [folders] sets no app: the install log and the uninstall entry then go to the "
                            "Windows folder; write [folders] app = \"%PROGRAMFILES%\\\\" +
                            draft_.Fields.ProductName + "\"");
}

PlaceholderCheck ManifestBuilder::Placeholders() const {
    return PlaceholderCheck(draft_.Fields, !draft_.Fields.SupportDll.empty());
}

void ManifestBuilder::Check(TomlTable& table, std::string_view key, const PlaceholderVerdict& verdict) {
    if (verdict.Problem.empty()) return;
    if (!verdict.Warning) table.Fail(key, verdict.Problem);
    warnings_.push_back(table.Warning(key, verdict.Problem));
}

void ManifestBuilder::ReadWindow(TomlTable& root) {
    std::optional<TomlTable> t = root.Table("window");
    if (!t) return;
    draft_.GradientWindow = t->Flag("gradient").value_or(false);
    if (const toml::node* fields = t->Node("identity_fields")) {
        const toml::array* list = fields->as_array();
        if (!list) t->Fail("identity_fields", "expected an array of field numbers 1 to 4");
        // Field n sets bit n - 1, so [1, 3] adds 1 | 4 = 5 to the mask; repeats change nothing.
        for (const toml::node& item : *list)
            draft_.Fields.IdentityMask |=
                static_cast<uint8_t>(1 << (t->IntegerOf(item, t->KeyPath("identity_fields"), 1, 4) - 1));
    }
    t->Done();
}

void ManifestBuilder::ReadTexts(TomlTable& root) {
    // Three layers, each written over the one before: the default texts, the complete items array,
    // then single items by number. Without a [texts] table the defaults are used as they are and
    // the checks below do not run.
    draft_.Texts = package::writer::DefaultTexts();
    std::optional<TomlTable> t = root.Table("texts");
    if (!t) return;
    if (const toml::node* items = t->Node("items")) {
        const toml::array* list = items->as_array();
        if (!list || list->size() != static_cast<size_t>(package::TextItemCount))
            t->Fail("items", "expected an array of all 75 text items");
        for (size_t i = 0; i < list->size(); ++i)
            draft_.Texts[i] = t->TextOf((*list)[i], t->KeyPath("items") + "[" + std::to_string(i) + "]");
    }
    for (const std::string& key : t->Keys()) {
        if (key == "items") continue;
        // At most two digits reach stoi, so it cannot throw. The keys "7" and "07" mean the same
        // item, and the later one in Keys wins.
        if (key.empty() || key.size() > 2 || key.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(key) >= package::TextItemCount)
            t->Fail(key, "expected \"items\" or a text item number from 0 to 74");
        draft_.Texts[static_cast<size_t>(std::stoi(key))] = *t->Text(key);
    }
    for (int i = 0; i < package::TextItemCount; ++i) {
        const std::string& text = draft_.Texts[static_cast<size_t>(i)];
        if (text.find_first_of("\r\n") != std::string::npos)
            t->Fail(std::to_string(i), "text item " + std::to_string(i) + " holds a line break");
        CheckTextFormat(*t, std::to_string(i), i, text);
    }
    t->Done();
}

void ManifestBuilder::StartupFile(TomlTable& table, std::string_view key, std::string& name, std::string& data,
                                  package::writer::StartupFacts& facts) {
    const toml::node* node = table.Node(key);
    if (!node) return;
    std::string where = table.Where(key), source;
    if (node->is_table()) {
        TomlTable t(*node->as_table(), table.KeyPath(key), name_);
        source = t.HostText("source").value_or("");
        if (source.empty()) t.Fail("", "the key source is required: the file's path, such as source = \"docs/x.txt\"");
        where = t.Where("source");
        std::optional<std::string> given = t.Text("name");
        name = given ? *given : FileCatalog::DefaultName(source, where);
        if (given) CheckPlainName(t, "name", name, "start-up file name");
        t.Done();
    } else {
        source = table.HostTextOf(*node, table.KeyPath(key));
        name = FileCatalog::DefaultName(source, where);
        CheckPlainName(table, key, name, "start-up file name");
    }
    fs::path path = files_.SourceFile(source, where);
    files_.AddStartupFile(source, name, where);
    data = ReadHostFile(path);
    FileFacts read = ReadFileFacts(path);
    facts = {read.Date, read.Version};
}

void ManifestBuilder::ReadStartup(TomlTable& root) {
    std::optional<TomlTable> t = root.Table("startup");
    if (!t) return;
    package::HeaderFieldValues& f = draft_.Fields;
    // The order of these calls decides the file numbers: with all four present they are 0 to 3,
    // and with the license alone it is 0.
    StartupFile(*t, "icon", f.IconFile, draft_.IconData, draft_.IconFacts);
    StartupFile(*t, "readme", f.ReadmeFile, draft_.ReadmeData, draft_.ReadmeFacts);
    StartupFile(*t, "license", f.LicenseFile, draft_.LicenseData, draft_.LicenseFacts);
    StartupFile(*t, "support_dll", f.SupportDll, draft_.SupportDllData, draft_.SupportDllFacts);
    t->Done();
}

void ManifestBuilder::ReadBackground(TomlTable& root) {
    std::optional<TomlTable> t = root.Table("background");
    if (!t) return;
    // The table alone turns the background window on, even when it is empty.
    draft_.BackgroundWindow = true;
    package::TBackground& b = draft_.Background;
    StartupFile(*t, "image", draft_.Fields.BackgroundImage, draft_.BackgroundImageData, draft_.BackgroundImageFacts);
    draft_.Fields.TopCaption = t->Text("top_caption").value_or("");
    draft_.Fields.BottomCaption = t->Text("bottom_caption").value_or("");
    // The fallbacks are in 0x00BBGGRR order, so 0x800000 is a dark blue, not a red.
    b.TopColor = Colour(*t, "top_color", 0x800000);
    b.BottomColor = Colour(*t, "bottom_color", 0x000000);
    b.TopShadowColor = Colour(*t, "top_shadow_color", 0x000000);
    b.BottomShadowColor = Colour(*t, "bottom_shadow_color", 0x000000);
    b.ImageTransparent = t->Flag("image_transparent").value_or(false);
    b.TopShadow = t->Flag("top_shadow").value_or(false);
    b.BottomShadow = t->Flag("bottom_shadow").value_or(false);
    b.TopFont = Font(*t, "top_font", 28);
    b.BottomFont = Font(*t, "bottom_font", 14);
    t->Done();
}

std::optional<ManifestBuilder::Reference> ManifestBuilder::ReferenceAt(TomlTable& table, std::string_view key) {
    std::optional<std::string> text = table.HostText(key);
    if (!text) return std::nullopt;
    return Reference{*text, table.Where(key)};
}

ManifestReading ReadManifestText(std::string_view text, const fs::path& baseFolder, const std::string& name,
                                 const ManifestOptions& options) {
    toml::table root;
    try {
        root = toml::parse(text, name);
    } catch (const toml::parse_error& e) {
        throw ManifestError(name + ":" + std::to_string(e.source().begin.line) + ":" +
                            std::to_string(e.source().begin.column) + ": " + std::string(e.description()));
    }
    return ManifestBuilder(baseFolder, name, options).Build(root);
}

ManifestReading ReadManifestFile(const fs::path& manifest, const ManifestOptions& options) {
    std::ifstream in(manifest, std::ios::binary);
    if (!in) throw ManifestError("Cannot open the manifest " + manifest.string() + ".");
    std::ostringstream text;
    text << in.rdbuf();
    fs::path folder = manifest.parent_path();
    ManifestReading reading =
        ReadManifestText(text.str(), folder.empty() ? fs::path(".") : folder, manifest.string(), options);
    reading.Inputs.insert(reading.Inputs.begin(), manifest);
    return reading;
}

PackageDraft LoadManifest(const fs::path& manifest, const ManifestOptions& options) {
    return ReadManifestFile(manifest, options).Draft;
}

PackageDraft ParseManifest(std::string_view text, const fs::path& baseFolder, const std::string& name,
                           const ManifestOptions& options) {
    return ReadManifestText(text, baseFolder, name, options).Draft;
}

}  // namespace vpack

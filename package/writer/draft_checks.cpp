/*
 * Goes through a whole draft and throws at the first thing the package format cannot hold, so
 * nothing is returned and the draft is left unchanged. CheckDraft runs one function per part of
 * the draft; these share small helpers for length, forbidden characters and plain names, and every
 * failure ends in Refuse. The encoders in sections.cpp narrow counts and sizes to bytes and 32-bit
 * fields without checking them again, so they depend on these limits. Two switches in the draft,
 * for plain names and for logged texts, add stricter rules.
 */
#include "package/writer/draft_checks.h"

#include <limits>
#include <vector>

#include "base/errors.h"
#include "package/plain_name_checks.h"
#include "package/writer/bootstrap_image.h"
#include "package/writer/sections.h"

namespace package::writer {

namespace {

constexpr size_t MaxCounted = 255;         // a length or count byte
constexpr size_t MaxFolderName = 253;      // 254 and 255 end a children list
constexpr size_t MaxFileNumbers = 0xFFFF;  // 0xFFFF itself means "no file"
constexpr size_t MaxFontName = 31;

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Counts bytes, not characters, and the limit itself still fits: with a limit of 255, a value of
// 255 bytes passes and one of 256 is refused.
void CheckCounted(const std::string& value, size_t limit, const std::string& what) {
    if (value.size() > limit)
        Refuse(what + " " + Quoted(value) + " is " + std::to_string(value.size()) + " bytes long; at most " +
               std::to_string(limit) + " fit.");
}

// `forbidden` is a set of single characters, not a substring; one of them anywhere in the value is
// enough to refuse it. An empty value passes.
void CheckNoneOf(const std::string& value, std::string_view forbidden, const std::string& what,
                 const std::string& why) {
    if (value.find_first_of(forbidden) != std::string::npos) Refuse(what + " " + Quoted(value) + " " + why + ".");
}

// Items of the text table and of the file names are cut at line ends.
void CheckLine(const std::string& value, const std::string& what) {
    // The length 3 is given because a view made from the bare literal would end at its zero byte
    // and leave that byte unchecked.
    CheckNoneOf(value, std::string_view("\r\n\0", 3), what, "contains a line break or a zero byte");
}

// What the install log records line by line.
void CheckLogged(const PackageDraft& d, const std::string& value, const std::string& what) {
    // Applies only when the draft asks for it, so without the switch a line break passes here.
    if (!d.RefuseLineBreaksInLoggedTexts) return;
    CheckNoneOf(value, "\r\n", what, "contains a line break, which would end a line of the install log");
}

// Header fields and file-type strings end with a form feed.
void CheckField(const std::string& value, const std::string& what) {
    CheckNoneOf(value, "\f", what, "contains a form feed, which ends fields");
}

// The reader's rule for names of single files and folders.
void CheckPlain(const std::string& name, const NamePlace& place) {
    // An empty answer means the name is acceptable. The problem comes without its full stop, which
    // is added here.
    std::string problem = PlainNameProblem(name, place);
    if (!problem.empty()) Refuse(problem + ".");
}

// An empty list passes, since EncodeHeader then writes the built-in texts. Item numbers in the
// message count from 0.
void CheckTexts(const PackageDraft& d) {
    for (size_t i = 0; i < d.Texts.size(); ++i) CheckLine(d.Texts[i], "text item " + std::to_string(i));
}

// `field` is the header field's role name, as the reader names it.
void CheckStartupFile(const std::string& name, const std::string& data, const char* role, const char* field,
                      bool plain) {
    CheckLine(name, std::string("the ") + role + " file name");
    if (plain && !name.empty()) CheckPlain(name, {"start-up file name", std::string(" (") + field + ")"});
    // NamedStartupFiles leaves out a file without a name, so its data would be dropped without
    // notice. A name with empty data is accepted.
    if (name.empty() && !data.empty())
        Refuse(std::string("the draft holds data for the ") + role + " file but the header names none.");
    if (data.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        Refuse("the start-up file " + name + " is larger than the 2 GiB a file table records.");
}

void CheckFields(const PackageDraft& d) {
    const HeaderFieldValues& f = d.Fields;
    // The order matters: the logged fields are picked from this array by index further down, so a
    // field inserted before the last picked one means changing those indexes.
    const std::pair<const std::string*, const char*> fields[] = {{&f.Publisher, "publisher"},
                                                                 {&f.PublisherUrl, "publisher web address"},
                                                                 {&f.ProductName, "product name"},
                                                                 {&f.ProductUrl, "product web address"},
                                                                 {&f.ProductVersion, "product version"},
                                                                 {&f.ReleaseDate, "release date"},
                                                                 {&f.ReleaseNote, "release note"},
                                                                 {&f.IconFile, "icon file"},
                                                                 {&f.ReadmeFile, "read-me file"},
                                                                 {&f.LicenseFile, "license file"},
                                                                 {&f.SupportDll, "support DLL"},
                                                                 {&f.AppFolder, "application folder"},
                                                                 {&f.AppCommonFolder, "common application folder"},
                                                                 {&f.AppMenu, "Start-menu folder"},
                                                                 {&f.BackgroundImage, "background image"},
                                                                 {&f.TopCaption, "top caption"},
                                                                 {&f.BottomCaption, "bottom caption"}};
    for (const auto& [value, name] : fields) CheckField(*value, std::string("the header field ") + name);
    // These are the publisher, product name, product version and the three folder fields, at
    // indexes 0, 2, 4, 11, 12 and 13.
    for (const auto& [value, name] : {fields[0], fields[2], fields[4], fields[11], fields[12], fields[13]})
        CheckLogged(d, *value, std::string("the header field ") + name);
    // Without the flag EncodeHeader writes no background record and NamedStartupFiles skips the
    // image, so a value set here would be lost.
    if (!d.BackgroundWindow && !(f.BackgroundImage.empty() && f.TopCaption.empty() && f.BottomCaption.empty()))
        Refuse("the background image and captions are stored only with the background window flag.");
    bool plain = d.RefuseNamesThatAreNotPlain;
    CheckStartupFile(f.IconFile, d.IconData, "icon", "IconFile", plain);
    CheckStartupFile(f.ReadmeFile, d.ReadmeData, "read-me", "ReadmeFile", plain);
    CheckStartupFile(f.LicenseFile, d.LicenseData, "license", "LicenseFile", plain);
    CheckStartupFile(f.SupportDll, d.SupportDllData, "support DLL", "SupportDll", plain);
    // Without the flag the name is passed as empty, so image data left in the draft is refused as
    // data without a name.
    CheckStartupFile(d.BackgroundWindow ? f.BackgroundImage : "", d.BackgroundImageData, "background image",
                     "BackgroundImage", plain);
    // The font names go into the background record, which is encoded only with this flag, so
    // otherwise their length does not matter.
    if (d.BackgroundWindow) {
        CheckCounted(d.Background.TopFont.Name, MaxFontName, "the top caption's font name");
        CheckCounted(d.Background.BottomFont.Name, MaxFontName, "the bottom caption's font name");
    }
}

// The names below the top-level folders, and those of the shortcuts.
void CheckPlainNames(const TComponentFolder& folder, const std::string& path) {
    // An empty path is the root of the tree, whose children are the top-level folders; their names
    // are not held to the plain-name rule. Children of a folder with a path are.
    for (const auto& [name, child] : folder.Children)
        if (!path.empty()) CheckPlain(child->RawName, {"folder name", " below " + path});
    if (folder.Entries.empty() || path.empty()) return;
    // The entry block is stored encoded, so it is decoded here to reach the names inside.
    for (const EntryName& entry : EntryFileNames(DecodeEntries(folder.Entries, path), path))
        CheckPlain(entry.Name, entry.Place);
}

// `path` is the folder's path within the tree of `component`.
void CheckFolder(const TComponentFolder& folder, const std::string& component, const std::string& path, int depth,
                 bool plain) {
    // The root counts as depth 0, so a\b is at depth 2. The test comes before the descent, which
    // also bounds this recursion and the one in EncodeChildren that later follows the same tree.
    if (depth > MaxFolderDepth)
        Refuse("the folder " + path + " of " + component + " nests deeper than " + std::to_string(MaxFolderDepth) +
               " levels.");
    if (plain) CheckPlainNames(folder, path);
    for (const auto& [name, child] : folder.Children) {
        std::string where = path.empty() ? "the top level" : "the folder " + path;
        CheckCounted(child->RawName, MaxFolderName, "a folder name in " + where + " of " + component);
        // The child's path is joined with a backslash only below the top level, so the root adds
        // no leading separator: bin, then bin\data.
        CheckFolder(*child, component, path.empty() ? child->RawName : path + "\\" + child->RawName, depth + 1, plain);
    }
}

void CheckComponents(const PackageDraft& d) {
    // EncodeComponents writes the count as one byte, where 256 components would wrap round to 0.
    if (d.Components.size() > MaxCounted)
        Refuse("the draft has " + std::to_string(d.Components.size()) + " components; a package holds at most 255.");
    for (size_t i = 0; i < d.Components.size(); ++i) {
        const TComponent& c = d.Components[i];
        std::string what = "component " + std::to_string(i + 1) + " (" + c.Name + ")";
        CheckCounted(c.Name, MaxCounted, "the name of component " + std::to_string(i + 1));
        CheckLogged(d, c.Name, "the name of component " + std::to_string(i + 1));
        if (c.Dependencies.size() > MaxCounted)
            Refuse("the " + what + " has " + std::to_string(c.Dependencies.size()) + " dependencies; at most 255 fit.");
        // A component may have no folder tree; EncodeFolderTrees then writes an empty one.
        if (c.Folders) CheckFolder(*c.Folders, what, "", 0, d.RefuseNamesThatAreNotPlain);
    }
}

// Start-up files share the number range with the draft's files and come first, so `startupCount`
// has to be the size of the same list that EncodeSections uses.
void CheckFiles(const PackageDraft& d, size_t startupCount) {
    size_t total = startupCount + d.Files.size();
    // A total of 65,535 is still accepted: the numbers then run from 0 to 65,534 and leave 0xFFFF
    // free.
    if (total > MaxFileNumbers)
        Refuse("the package would hold " + std::to_string(total) + " files (" + std::to_string(startupCount) +
               " of them start-up files); file numbers reach only 65,535 files.");
    for (size_t i = 0; i < d.Files.size(); ++i) {
        const DraftFile& f = d.Files[i];
        CheckLine(f.Name, "the file name");
        if (d.RefuseNamesThatAreNotPlain)
            CheckPlain(f.Name, {"file name", " (file number " + std::to_string(startupCount + i) + ")"});
        // Only data held in memory can be measured here. A file with a source path is read later
        // by the block encoder, which has its own 2 GiB limit.
        if (f.SourcePath.empty() && f.Data.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
            Refuse("the file " + f.Name + " is larger than the 2 GiB a file table records.");
    }
    // An empty order means the files are taken as listed.
    if (d.DataOrder.empty()) return;
    std::vector<bool> placed(d.Files.size(), false);
    for (size_t index : d.DataOrder) {
        // The range is tested first, because placed[index] must not be read beyond the end.
        if (index >= d.Files.size() || placed[index])
            Refuse("the data order names file " + std::to_string(index) + " twice or beyond the files.");
        placed[index] = true;
    }
    // The loop has shown the indexes to be in range and distinct, so an equal count proves that
    // every file is there. With three files, {2, 0} gets through the loop and is refused here.
    if (d.DataOrder.size() != d.Files.size()) Refuse("the data order leaves files out.");
}

void CheckFileTypes(const PackageDraft& d) {
    for (const TFileType& t : d.FileTypes) {
        std::string what = "file type " + t.Extension;
        CheckField(t.Description, "the description of " + what);
        CheckField(t.Extension, "the extension of " + what);
        CheckLogged(d, t.Description, "the description of " + what);
        CheckLogged(d, t.Extension, "the extension of " + what);
        if (t.Actions.size() > MaxCounted)
            Refuse("the " + what + " has " + std::to_string(t.Actions.size()) + " actions; at most 255 fit.");
        for (const auto& [key, a] : t.Actions) {
            CheckField(a.Verb, "the verb of an action of " + what);
            CheckField(a.Arguments, "the arguments of action " + a.Verb + " of " + what);
            CheckLogged(d, a.Verb, "the verb of an action of " + what);
            CheckLogged(d, a.Arguments, "the arguments of action " + a.Verb + " of " + what);
        }
    }
}

void CheckFinish(const PackageDraft& d) {
    const FinishOptions& f = d.Finish;
    // The encoder writes these two values only when the flag is set. The flag decides, not the
    // index, so file number 0 can be the program to run.
    if (!(f.FinishFlags & finish::RunProgram) && (f.RunFileIndex != 0 || !f.RunParameters.empty()))
        Refuse("the program to run when done is stored only with the run-program finish flag.");
    CheckLogged(d, f.UninstallRunParameters, "the uninstall program's parameters");
    // Here there is no flag: index 0 itself means no uninstall program, and EncodeFinishOptions
    // then omits the parameters.
    if (f.UninstallRunIndex == 0 && !f.UninstallRunParameters.empty())
        Refuse("the uninstall program's parameters are stored only with an uninstall program (not file number 0).");
}

}  // namespace

// Adds the common opening words; the caller supplies the rest of the sentence with its full stop.
[[noreturn]] void Refuse(const std::string& problem) {
    throw base::Exception("Cannot build the setup package: " + problem);
}

void CheckDraft(const PackageDraft& d) {
    // An empty bootstrap is allowed and skips the size test.
    if (!d.Bootstrap.empty() && d.Bootstrap.size() < MinimalBootstrapSize)
        Refuse("the bootstrap is " + std::to_string(d.Bootstrap.size()) +
               " bytes long, too short to carry the data offset at byte 144.");
    CheckBootstrapImage(d.Bootstrap);
    CheckTexts(d);
    CheckFields(d);
    CheckComponents(d);
    // The count comes from NamedStartupFiles, as in EncodeSections, so unnamed files and an image
    // without the background window are not counted.
    CheckFiles(d, NamedStartupFiles(d).size());
    CheckFileTypes(d);
    CheckFinish(d);
}

}  // namespace package::writer

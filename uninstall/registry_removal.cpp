/*
 * The log's registry lines are first checked as a whole and then carried out. CheckRegistryRecord
 * compares their digest with the one kept in the uninstall entry, so it has to run before that
 * entry is removed; its answer decides whether RemoveRegistryLines acts on the lines, acts on them
 * within limits, or leaves them all. The removal goes through the lines once, deleting values and
 * whole keys and collecting the keys concerned, and then tries to clear away those keys and their
 * parents where they are empty.
 */
#include "uninstall/registry_removal.h"

#include <algorithm>

#include "base/ansi.h"
#include "engine/registration/uninstall_registration.h"
#include "uninstall/registry_keys.h"

namespace uninstall {

namespace {

constexpr const char* WholeKey = "*";
constexpr const char* DefaultValueName = "(Default)";

struct RegistryLine {
    KeyPath Key;
    std::string ValueName;
};

std::optional<RegistryLine> ParseLine(const std::string& line) {
    // Only the first tab separates, so a value name may itself contain tabs.
    size_t tab = line.find('\t');
    if (tab == std::string::npos) return std::nullopt;
    auto key = ParseKeyPath(std::string_view(line).substr(0, tab));
    if (!key) return std::nullopt;
    return RegistryLine{*key, line.substr(tab + 1)};
}

// The three values the installation's registration wrote.
bool IsRegistrationLine(const RegistryLine& line, const std::string& productName) {
    if (line.Key.Root != platform::RootKey::LocalMachine) return false;
    std::string uninstallKey = std::string(engine::UninstallListKey) + "\\" + productName;
    // The uninstall entry is matched by its key alone: any value name below it, and the whole-key
    // mark too, counts as registration.
    return (base::AnsiSameText(line.Key.Path, engine::LogPointerKey) &&
            base::AnsiSameText(line.ValueName, productName)) ||
           base::AnsiSameText(line.Key.Path, uninstallKey);
}

std::string Shown(const std::string& line) {
    std::string shown = line;
    // The tab between key and value name becomes a blank for display.
    std::replace(shown.begin(), shown.end(), '\t', ' ');
    return shown;
}

std::string Shown(const KeyPath& key) { return std::string(platform::RootKeyName(key.Root)) + "\\" + key.Path; }

void RemoveValue(platform::Registry& registry, const RegistryLine& line, UninstallReport& report) {
    auto key = registry.Open(line.Key.Root, line.Key.Path, platform::KeyAccess::ReadWrite);
    if (!key) return;  // gone already
    // The log writes the default value as "(Default)", while the registry addresses it by an empty
    // name.
    std::string name = base::AnsiSameText(line.ValueName, DefaultValueName) ? "" : line.ValueName;
    auto deleted = (*key)->DeleteValue(name);
    // A value that is already missing is the desired outcome, so it is not reported.
    if (!deleted && deleted.error().Code != platform::code::FileNotFound)
        report.Keep((*key)->Path() + " " + line.ValueName, deleted.error().Text);
}

void RemoveWholeKey(platform::Registry& registry, const RegistryLine& line, UninstallReport& report) {
    std::string shown = std::string(platform::RootKeyName(line.Key.Root)) + "\\" + line.Key.Path;
    // This test holds whatever the record says: even a matching digest does not open the protected
    // keys to a whole-key removal.
    if (!MayRemoveWholeKey(line.Key)) {
        report.Keep(shown, "a key the uninstallation may not remove");
        return;
    }
    // A "\" is certain to be found, because MayRemoveWholeKey asks for a depth of at least two.
    // For "Software\Maker\App" the parent opened is "Software\Maker" and the name deleted is
    // "App".
    size_t slash = line.Key.Path.rfind('\\');
    auto parent = registry.Open(line.Key.Root, line.Key.Path.substr(0, slash), platform::KeyAccess::ReadWrite);
    if (!parent) return;
    if (!DeleteKeyTree(**parent, line.Key.Path.substr(slash + 1))) report.Keep(shown, "it could not be deleted");
}

constexpr uint32_t TextCapacity = 4096;

// The product whose log pointer names `logPath`, with its uninstall entry's
// digest; nothing when no entry names this log.
std::optional<std::string> RecordedDigest(platform::Registry& registry, const std::string& logPath) {
    auto pointers = registry.Open(platform::RootKey::LocalMachine, engine::LogPointerKey, platform::KeyAccess::Query);
    if (!pointers) return std::nullopt;
    auto names = (*pointers)->ValueNames();
    if (!names) return std::nullopt;
    for (const std::string& product : *names) {
        auto named = platform::QueryText(**pointers, product, TextCapacity);
        // A product name with a "\" is passed over because it is appended to the list key below
        // and would lead to a deeper key.
        if (!named || !base::AnsiSameText(*named, logPath) || product.find('\\') != std::string::npos) continue;
        auto entry = registry.Open(platform::RootKey::LocalMachine,
                                   std::string(engine::UninstallListKey) + "\\" + product, platform::KeyAccess::Query);
        if (!entry) continue;
        auto command = platform::QueryText(**entry, "UninstallString", TextCapacity);
        std::string quotedLog = base::AnsiUpperCase("\"" + logPath + "\"");
        // The pointer and the uninstall command must both name this log. On a mismatch the search
        // goes on, as another product's pointer may still fit.
        if (!command || base::AnsiUpperCase(*command).find(quotedLog) == std::string::npos) continue;
        // An entry without a readable digest does not end the search either; if no other fits, the
        // caller sees the record as missing.
        if (auto digest = platform::QueryText(**entry, engine::RegistryDigestValue, TextCapacity)) return *digest;
    }
    return std::nullopt;
}

}  // namespace

RegistryRecord CheckRegistryRecord(platform::Registry& registry, const std::string& logPath,
                                   const std::vector<std::string>& lines) {
    std::optional<std::string> digest = RecordedDigest(registry, logPath);
    if (!digest) return RegistryRecord::Missing;
    return base::AnsiSameText(*digest, engine::RegistrySectionDigest(lines)) ? RegistryRecord::Matches
                                                                             : RegistryRecord::Differs;
}

namespace {

// Values are held to the rule for whole keys: one in "Software\Maker" may go, one in
// "Software\Microsoft\Windows" may not.
bool MayRemoveUnrecorded(const RegistryLine& line) { return MayRemoveWholeKey(line.Key); }

}  // namespace

void RemoveRegistryLines(platform::Registry& registry, const std::vector<std::string>& lines,
                         const std::string& productName, UninstallReport& report, ProgressCounter& progress,
                         RegistryRecord record) {
    if (record == RegistryRecord::Differs) {
        // The lines are still counted, so that the progress moves on by the same amount as if they
        // had been worked through.
        for (size_t i = 0; i < lines.size(); ++i) progress.Advance();
        report.Keep("the registry entries of the install log",
                    "its registry section was changed after the installation wrote it");
        return;
    }
    std::vector<KeyPath> touched;
    for (const std::string& text : lines) {
        progress.Advance();
        auto line = ParseLine(text);
        if (!line) {
            report.Keep(Shown(text), "not a registry entry");
            continue;
        }
        // Passed over without a report, and its key is not collected for the empty-key pass
        // either.
        if (IsRegistrationLine(*line, productName)) continue;
        // Whole keys are let through here because RemoveWholeKey applies the same rule and reports
        // in its own words.
        if (record == RegistryRecord::Missing && line->ValueName != WholeKey && !MayRemoveUnrecorded(*line)) {
            report.Keep(Shown(line->Key) + " " + line->ValueName,
                        "a value the uninstallation may not remove without the installation's record");
            continue;
        }
        if (line->ValueName == WholeKey) RemoveWholeKey(registry, *line, report);
        else RemoveValue(registry, *line, report);
        // Collected even when the removal failed or was refused; RemoveEmptyKeys looks for itself
        // and leaves a key that still holds something.
        touched.push_back(line->Key);
    }
    // Deepest first, so that a parent is looked at after its children.
    std::stable_sort(touched.begin(), touched.end(), [](const KeyPath& a, const KeyPath& b) {
        // "Software\Maker\App" has two separators and so comes before "Software\Maker" with one.
        return std::count(a.Path.begin(), a.Path.end(), '\\') > std::count(b.Path.begin(), b.Path.end(), '\\');
    });
    // The same key may occur several times, once for each of its values; when it is already gone,
    // the later rounds just go on to its parent.
    for (const KeyPath& key : touched) RemoveEmptyKeys(registry, key);
}

}  // namespace uninstall

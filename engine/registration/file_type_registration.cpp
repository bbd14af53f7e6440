/*
 * Goes through the file types in list order and, for each, copies its old log record forward,
 * passes it over, or writes its class under HKEY_CLASSES_ROOT together with a new record. One
 * writer object makes that choice for the whole run; its steps share the registry, the installed
 * paths and the log sink through the context. The lines of a record carry no labels, so their
 * order matters, and a value that could not be read still takes up its line. Old values are read
 * before the new ones are set, since afterwards they would be gone.
 */
#include "engine/registration/file_type_registration.h"

#include <memory>

namespace engine {

namespace {

constexpr uint32_t ValueCapacity = 256;
constexpr const char* RecordEnd = "%";

using platform::RegistryKey;

// A key's default value as text; empty when it is missing or unreadable.
std::string DefaultValueOf(RegistryKey& key) {
    auto text = platform::QueryText(key, "", ValueCapacity);
    return text ? *text : std::string();
}

class FileTypeWriter {
public:
    explicit FileTypeWriter(const FileTypeContext& context) : context_(context) {}

    // False when the type was skipped without counting it.
    bool Register(const package::TFileType& type) {
        // This test must come first: an unticked type that was associated before would otherwise
        // end at the next check, and its old values would be missing from the new log.
        if (type.OnlyPrevious || (!type.Register && type.PreviouslyRegistered)) {
            CopyForward(type);
            return true;
        }
        if (!type.Register || !HasInstalledProgram(type)) return true;
        std::optional<std::string> className = ClassOf(type.Extension);
        // Nothing has been logged for the type yet, so leaving here, or just below when the class
        // key fails, puts no partial record into the log.
        if (!className) return false;
        auto classKey = context_.Registry.Create(platform::RootKey::ClassesRoot, *className);
        if (!classKey) return true;
        Associate(type, **classKey);
        return true;
    }

private:
    const std::string* InstalledPath(uint16_t fileNumber) const {
        // Covers both a type or action without a file and a number beyond the list; callers see
        // null for these just as for a file with an empty path.
        if (fileNumber == package::NoFile || fileNumber >= context_.InstalledPaths.size()) return nullptr;
        const std::string& path = context_.InstalledPaths[fileNumber];
        return path.empty() ? nullptr : &path;
    }

    bool HasInstalledProgram(const package::TFileType& type) const {
        for (const auto& [verb, action] : type.Actions)
            if (InstalledPath(action.ProgramFile)) return true;
        return false;
    }

    // Writes previously logged lines, kept joined by CR LF.
    void WriteLines(const std::string& lines) {
        // "a CR LF b" gives the two lines "a" and "b". Empty text still gives one empty line,
        // because the first search finds no separator and the whole rest is written before
        // returning.
        size_t start = 0;
        for (;;) {
            size_t end = lines.find("\r\n", start);
            context_.WriteLine(lines.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) return;
            start = end + 2;
        }
    }

    void CopyForward(const package::TFileType& type) {
        WriteLines(type.PreviousLines);
        for (const auto& [verb, action] : type.Actions)
            if (action.PreviouslyRegistered) WriteLines(action.PreviousLines);
        context_.WriteLine(RecordEnd);
    }

    // The class the extension points at, made when it points at none.
    std::optional<std::string> ClassOf(const std::string& extension) {
        if (extension.empty()) return std::nullopt;  // it would name HKEY_CLASSES_ROOT itself
        auto key = context_.Registry.Open(platform::RootKey::ClassesRoot, extension, platform::KeyAccess::ReadWrite);
        if (key) {
            std::string current = DefaultValueOf(**key);
            // An extension that already names a class keeps it, so the description, icon and
            // commands go into that existing class, which other extensions may share.
            if (!current.empty()) return current;
        }
        std::string className = DefaultClassName(extension);
        auto created = context_.Registry.Create(platform::RootKey::ClassesRoot, extension);
        if (!created || !(*created)->SetString("", className)) return std::nullopt;
        return className;
    }

    void Associate(const package::TFileType& type, RegistryKey& classKey) {
        context_.WriteLine(type.Extension);
        // On an update the registry may already hold this product's own description, so the value
        // from the previous log is the one kept as the state before.
        context_.WriteLine(type.PreviouslyRegistered ? type.PreviousDescription : DefaultValueOf(classKey));
        // Not examined, as no value of an association is: the log keeps what the
        // type had before either way.
        (void)classKey.SetString("", type.Description);
        context_.WriteLine(type.Description);
        WriteIcon(type, classKey);
        for (const auto& [verb, action] : type.Actions) WriteAction(action, classKey);
        context_.WriteLine(RecordEnd);
    }

    void WriteIcon(const package::TFileType& type, RegistryKey& classKey) {
        const std::string* iconPath = InstalledPath(type.IconFile);
        if (!iconPath) {
            // Without an installed icon file both icon lines are still written, equal to each
            // other, so that the action lines after them keep their place. DefaultIcon is left
            // alone.
            context_.WriteLine(type.PreviousIcon);
            context_.WriteLine(type.PreviousIcon);
            return;
        }
        std::string icon = *iconPath + "," + std::to_string(type.IconIndex);
        auto iconKey = classKey.CreateKey("DefaultIcon");
        std::string before = type.PreviouslyRegistered ? type.PreviousIcon
                             : iconKey                 ? DefaultValueOf(**iconKey)
                                                       : std::string();
        context_.WriteLine(before);
        context_.WriteLine(icon);
        // Not examined, as no value of an association is.
        if (iconKey) (void)(*iconKey)->SetString("", icon);
    }

    void WriteAction(const package::TFileTypeAction& action, RegistryKey& classKey) {
        const std::string* program = action.OnlyPrevious ? nullptr : InstalledPath(action.ProgramFile);
        std::unique_ptr<RegistryKey> commandKey;
        if (program) {
            auto created = classKey.CreateKey("shell\\" + action.Verb + "\\command");
            if (created) commandKey = std::move(*created);
        }
        // Reached without an installed program and also when the command key cannot be created. An
        // action logged before keeps its old lines; a new one leaves no lines at all.
        if (!commandKey) {
            if (action.PreviouslyRegistered) WriteLines(action.PreviousLines);
            return;
        }
        context_.WriteLine(action.Verb);
        context_.WriteLine(action.PreviouslyRegistered ? action.PreviousCommand : DefaultValueOf(*commandKey));
        std::string command = ActionCommand(*program, action.Arguments);
        // Not examined, as no value of an association is.
        (void)commandKey->SetString("", command);
        context_.WriteLine(command);
    }

    const FileTypeContext& context_;
};

}  // namespace

std::string DefaultClassName(const std::string& extension) {
    // The empty case is tested because substr(1) throws on an empty string.
    return (extension.empty() ? std::string() : extension.substr(1)) + "file";
}

std::string ActionCommand(const std::string& programPath, const std::string& arguments) {
    return "\"" + programPath + "\" " + arguments;
}

void RegisterFileTypes(const package::FileTypeList& types, const FileTypeContext& context) {
    FileTypeWriter writer(context);
    for (size_t i = 0; i < types.size(); ++i) {
        if (!writer.Register(types[i].second)) continue;
        // The position comes from the list index, not from a count of successes: if the second of
        // three types is skipped, the gauge goes from 1 to 3.
        if (context.Gauge) context.Gauge->SetPosition(static_cast<int64_t>(i + 1));
        if (context.Repaint) context.Repaint();
    }
}

}  // namespace engine

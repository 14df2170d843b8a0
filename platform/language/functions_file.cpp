// File names, and looking at files. Nothing here changes one.
#include <sys/stat.h>

#include "platform/files/file.h"
#include "platform/files/paths.h"
#include "platform/language/dates.h"
#include "platform/language/functions.h"
#include "platform/language/runtime.h"
#include "platform/text/code_page.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"

namespace norvex {
namespace {

// Names often come from padded fields.
std::string_view PathIn(const Value& value) {
  return Trim(value.AsText());
}

// Gives "C:" for an absolute path such as "C:\data" and an empty view for a path without a drive.
// The result points into the path that was passed.
std::string_view DriveOf(std::string_view path) {
  return path.substr(0, IsAbsolutePath(path) && path.find(':') == 1 ? 2 : 0);
}

// Without the last separator, unless that is the root.
std::string_view BareFolderOf(std::string_view path) {
  const std::string_view folder = FolderOf(path);
  // The 1 stands for the separator that makes a root. "C:\" has 3 characters, which is not more
  // than 2 + 1, and stays whole, while "C:\data\" loses its last separator; "/" stays as well.
  return folder.size() > DriveOf(path).size() + 1 ? folder.substr(0, folder.size() - 1) : folder;
}

// A folder that is written with the host's separators keeps to them.
std::string WithBackslash(std::string_view folder) {
  std::string result(folder);
  // An empty folder stays empty, since a separator alone would turn it into the root.
  if (folder.empty() || folder.ends_with('\\') || folder.ends_with('/')) return result;
  // Only a folder with slashes and no backslash counts as host style. A bare name, or one that
  // mixes both, gets a backslash.
  const bool hostStyle = result.find('/') != std::string::npos && result.find('\\') == std::string::npos;
  return result + (hostStyle ? '/' : '\\');
}

// Makes a built-in of any function that takes a path and returns a text, with the path trimmed
// first.
template <auto kPart>
Value OfPath(Runtime&, Arguments arguments) {
  return kPart(PathIn(arguments[0]));
}

template <auto kChange>
Value WithExtension(Runtime&, Arguments arguments) {
  const std::string_view path = PathIn(arguments[0]);
  // Leading dots of the extension are dropped, so ".txt" and "txt" do the same.
  const std::string changed = kChange(path, TrimLeft(PathIn(arguments[1]), "."));
  CheckTextSize(changed.size());
  // An empty path gets no extension and stays empty. Trimming dots at the end means that an empty
  // extension leaves none behind.
  return path.empty() ? "" : TrimRight(changed, ".");
}

Value ForcePath(Runtime&, Arguments arguments) {
  // The lengths are checked before the joined text is built.
  CheckTextSize(arguments[0].AsText().size() + arguments[1].AsText().size());
  return WithBackslash(PathIn(arguments[1])).append(FileNameOf(PathIn(arguments[0])));
}

Value FullName(Runtime& runtime, Arguments arguments) {
  const std::string_view path = PathIn(arguments[0]);
  // With a text as second argument, the path is resolved against the folder part of that text and
  // no file is looked for. Otherwise the file is searched for, and a path that is not found is
  // completed as it stands, so the file need not exist.
  if (arguments.size() > 1 && arguments[1].IsText())
    return ResolvePath(FullPath(FolderOf(PathIn(arguments[1]))), path);
  return FullPath(runtime.LocateFile(path, {}).value_or(std::string(path)));
}

Value FileExists(Runtime& runtime, Arguments arguments) {
  return runtime.LocateFile(PathIn(arguments[0]), {}).has_value();
}

// Reads only the first argument, although the table allows DIRECTORY a second; FILE does the same.
Value FolderExists(Runtime&, Arguments arguments) {
  return FindFolder(PathIn(arguments[0])).has_value();
}

// The common way to a file that must be there: a failed search becomes an error that carries the
// trimmed name, so the callers need no check of their own.
std::string ExistingFile(Runtime& runtime, const Value& name, std::string_view extension = {}) {
  const auto path = runtime.LocateFile(PathIn(name), extension);
  if (!path) throw Error("{}: no such file", PathIn(name));
  return *path;
}

Value Locate(Runtime& runtime, Arguments arguments) {
  const std::string_view extensions = TextOr(arguments, 1);
  // Of a list such as "dbf;txt" only the part before the first separator is tried. Without a
  // separator, the whole text is the extension.
  return FullPath(
      ExistingFile(runtime, arguments[0], Trim(extensions.substr(0, extensions.find_first_of(";,")))));
}

Value FileText(Runtime& runtime, Arguments arguments) {
  const InputFile file(ExistingFile(runtime, arguments[0]));
  // The size is checked before the file is read into memory, and once more after decoding, which
  // can make the text longer.
  CheckTextSize(file.Size());
  std::string text = CodePage::Get(runtime.codePage).Decode(file.Read(0, file.Size()));
  CheckTextSize(text.size());
  return text;
}

// When the file cannot be examined, for instance because it vanished after it was located, the
// moment is empty rather than an error.
DateTime TimeOfLastChange(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 ? FromUnixTime(status.st_mtime) : DateTime{};
}

Value FileDate(Runtime& runtime, Arguments arguments) {
  const DateTime changed = TimeOfLastChange(ExistingFile(runtime, arguments[0]));
  // A second argument of 1 asks for date and time; any other value, or none, gives the date alone.
  return IntegerOr(arguments, 1, 0) == 1 ? Value(changed) : Value(DateOf(changed));
}

Value FileTime(Runtime& runtime, Arguments arguments) {
  return ClockText(TimeOfLastChange(ExistingFile(runtime, arguments[0])));
}

// CURDIR and HOME accept an argument but do not read it.
constexpr Builtin kFunctions[] = {
    {"ADDBS", 1, 1, OfPath<WithBackslash>},
    {"CURDIR", 0, 1, [](Runtime&, Arguments) -> Value { return CurrentFolder(); }},
    {"DEFAULTEXT", 2, 2, WithExtension<DefaultExtension>},
    {"DIRECTORY", 1, 2, FolderExists},
    {"FDATE", 1, 2, FileDate},
    {"FILE", 1, 2, FileExists},
    {"FILETOSTR", 1, 1, FileText},
    {"FORCEEXT", 2, 2, WithExtension<ForceExtension>},
    {"FORCEPATH", 2, 2, ForcePath},
    {"FTIME", 1, 1, FileTime},
    {"FULLPATH", 1, 2, FullName},
    {"HOME", 0, 1, [](Runtime&, Arguments) -> Value { return ProgramFolder(); }},
    {"JUSTDRIVE", 1, 1, OfPath<DriveOf>},
    {"JUSTEXT", 1, 1, OfPath<ExtensionOf>},
    {"JUSTFNAME", 1, 1, OfPath<FileNameOf>},
    {"JUSTPATH", 1, 1, OfPath<BareFolderOf>},
    {"JUSTSTEM", 1, 1, OfPath<StemOf>},
    {"LOCFILE", 1, 3, Locate},
};

}  // namespace

std::span<const Builtin> FileFunctions() {
  return kFunctions;
}

}  // namespace norvex

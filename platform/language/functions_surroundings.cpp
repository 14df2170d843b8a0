// The settings, the machine and the screen that is not there.
#include <pwd.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/files/paths.h"
#include "platform/language/builtin.h"
#include "platform/language/dates.h"
#include "platform/language/functions.h"
#include "platform/language/interpreter.h"
#include "platform/language/runtime.h"
#include "platform/text/code_page.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace norvex {
namespace {

Value OnOff(bool on) {
  return on ? "ON" : "OFF";
}

// Without its last separator, unless it is the root.
std::string BareCurrentFolder() {
  std::string folder = CurrentFolder();
  if (folder.size() > 1) folder.pop_back();
  return folder;
}

Value CenturySetting(const Settings& settings, int detail) {
  if (detail == 0) return OnOff(settings.century);
  return detail == 2 ? RolloverYear(settings) % 100 : RolloverYear(settings) / 100;
}

Value Setting(Runtime& runtime, Arguments arguments) {
  const std::string name = ToUpper(Trim(arguments[0].AsText()));
  const auto is = [&](std::string_view full) { return name.size() >= 4 && full.starts_with(name); };
  const int detail = IntegerOr(arguments, 1, 0);
  const Settings& settings = runtime.GetSettings();
  DataSession& session = runtime.Session();
  const WorkArea* area = session.Selected();
  const std::pair<std::string_view, Value> answers[] = {
      {"CENTURY", CenturySetting(settings, detail)},
      {"COLLATE", "MACHINE"},
      {"CURRENCY", detail == 1             ? settings.currency
                   : settings.currencyLeft ? "LEFT"
                                           : "RIGHT"},
      {"CONSOLE", OnOff(settings.console)},
      {"DATABASE", runtime.CurrentDatabase() ? StemOf(runtime.CurrentDatabase()->Path()) : ""},
      {"DATASESSION", session.Id()},
      {"DATE", detail == 1 ? Value(static_cast<int>(settings.dateOrder)) : Value(settings.dateName)},
      {"DECIMALS", settings.decimals},
      {"DELETED", OnOff(session.settings.deleted)},
      {"DEVICE", settings.device},
      {"DIRECTORY", is("DIRECTORY") ? BareCurrentFolder() : ""},
      {"EXACT", OnOff(session.settings.exact)},
      {"FDOW", settings.firstDayOfWeek},
      {"FILTER", area ? area->Filter() : ""},
      {"FWEEK", settings.firstWeek},
      {"HOURS", settings.hours},
      {"MARK", settings.mark.empty() ? settings.dateSeparator : settings.mark},
      {"MEMOWIDTH", settings.memoWidth},
      {"NULL", "OFF"},
      {"NULLDISPLAY", settings.nullDisplay},
      {"ORDER", area ? area->Order() : ""},
      {"PATH", runtime.searchPath},
      {"POINT", settings.point},
      {"PRINTER", detail == 0 ? OnOff(settings.printer) : ""},
      {"REPORTBEHAVIOR", 80},
      {"SECONDS", OnOff(settings.seconds)},
      {"SEPARATOR", settings.separator},
      {"STRICTDATE", 0},
      {"TALK", OnOff(settings.talk)},
  };
  for (const auto& [full, value] : answers) {
    if (is(full)) return value;
  }
  constexpr std::string_view kUnsetTexts[] = {"CLASSLIB",  "DEFAULT",  "LIBRARY",
                                              "PROCEDURE", "RELATION", "SKIP"};
  return std::ranges::any_of(kUnsetTexts, is) ? "" : "OFF";
}

std::string Environment(const std::string& name, const char* otherwise = "") {
  const char* value = std::getenv(name.c_str());
  return value ? value : otherwise;
}

std::string MachineAndUser() {
  char machine[256] = {};
  gethostname(machine, sizeof machine - 1);
  const passwd* user = getpwuid(geteuid());
  return fmt::format("{} # {}", machine, user ? user->pw_name : "");
}

// CRC-16/CCITT, or CRC-32 when the flag after the seed is 1.
std::string Checksum(Runtime& runtime, Arguments arguments) {
  const bool wide = IntegerOr(arguments, 3, 0) == 1;
  uint32_t sum = wide ? ~0U : static_cast<uint16_t>(IntegerOr(arguments, 2, -1));
  for (const unsigned char byte : CodePage::Get(runtime.codePage).Encode(TextOr(arguments, 1))) {
    sum ^= wide ? byte : byte << 8;
    for (int bit = 0; bit < 8; ++bit) {
      sum = wide ? sum >> 1 ^ (sum & 1 ? 0xEDB88320 : 0) : (sum << 1 ^ (sum & 0x8000 ? 0x1021 : 0)) & 0xFFFF;
    }
  }
  return std::to_string(wide ? ~sum : sum);
}

const Value& Operand(Arguments arguments) {
  if (arguments.size() < 2) throw Error("a second argument is expected");
  return arguments[1];
}

std::string JulianDayText(const Settings& settings, const Value& day) {
  const Date date{Integer(day)};
  std::string text;
  AppendDate(text, date >= MakeDate(1, 1, 1) && date <= MakeDate(9999, 12, 31) ? date : Date{}, settings);
  return text;
}

std::string JulianDayOf(const Settings& settings, const Value& date) {
  return std::to_string(DayOf(date.IsText() ? ParseDateTime(date.AsText(), settings) : date).julianDay);
}

// The arguments after the number, of which there must be one at least.
Arguments Following(Arguments arguments) {
  if (arguments.size() < 2) throw Error("a second argument is expected");
  return arguments.subspan(1);
}

// The file of the running program; at a level, 1 being the outermost, the one that runs at that depth of
// calls. Empty for code that came as text, and beyond the deepest level.
std::string RunningProgram(Runtime& runtime, Arguments arguments) {
  std::vector<const Program*> programs;
  for (const Frame* frame = &runtime.GetInterpreter().CurrentFrame(); frame; frame = frame->caller) {
    if (frame->routine.program) programs.push_back(frame->routine.program.get());
  }
  const int64_t level = IntegerOr(arguments, 1, 0);
  if (level == 0) return programs.empty() ? "" : programs.front()->file;
  return level > 0 && level <= std::ssize(programs) ? programs.rbegin()[level - 1]->file : "";
}

bool MatchesSkeleton(Runtime& runtime, const std::string& skeleton, std::string_view name) {
  static const Builtin* like = FindBuiltin("LIKE");
  const auto matches = [&](std::string candidate) {
    std::vector<Value> arguments = {skeleton, std::move(candidate)};
    return like->function(runtime, arguments).AsLogical();
  };
  // As on Windows, a name without an extension ends in a dot, so that "*.*" takes it.
  const std::string upper = ToUpper(name);
  return matches(upper) || (upper.find('.') == std::string::npos && matches(upper + '.'));
}

// The files of one folder whose names match the skeleton's in any letter case, last first. Only the names of
// its files are read; wildcards stand only in the name.
std::vector<std::string> FilesMatching(Runtime& runtime, std::string_view skeleton) {
  const std::string_view folder = FolderOf(skeleton);
  const auto found = FindFolder(folder.empty() ? "." : folder);
  if (!found) return {};
  const std::string pattern = ToUpper(FileNameOf(skeleton));
  std::vector<std::pair<std::string, std::string>> names;  // in upper case, and as they are written
  std::error_code error;
  for (std::filesystem::directory_iterator entry(*found, error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code ignored;
    const std::string name = entry->path().filename();
    if (entry->is_regular_file(ignored) && MatchesSkeleton(runtime, pattern, name))
      names.emplace_back(ToUpper(name), name);
  }
  std::ranges::sort(names, std::greater());
  std::vector<std::string> files;
  files.reserve(names.size());
  for (auto& [upper, name] : names) files.push_back(std::move(name));
  return files;
}

// SYS(2000, skeleton) gives the first file that matches, and SYS(2000, skeleton, 1) then each next one, in
// the order of their names; empty when none is left.
std::string MatchingFile(Runtime& runtime, Arguments arguments) {
  std::vector<std::string>& toCome = runtime.GetInterpreter().filesToCome;
  if (IntegerOr(arguments, 2, 0) != 1) toCome = FilesMatching(runtime, Trim(Operand(arguments).AsText()));
  if (toCome.empty()) return "";
  std::string name = std::move(toCome.back());
  toCome.pop_back();
  return name;
}

std::string Processor() {
  utsname system{};
  return uname(&system) == 0 ? system.machine : "";
}

// The size in bytes of the file system that holds the current folder, or of one of its blocks.
std::string FileSystemSize(bool ofBlock) {
  struct statvfs system {};
  if (statvfs(CurrentFolder().c_str(), &system) != 0) throw Error("the size of the disk cannot be read");
  return std::to_string(ofBlock ? system.f_bsize : uint64_t{system.f_blocks} * system.f_frsize);
}

// A path as short as it can be written from the current folder, or from the folder given.
std::string ShortestPath(Arguments arguments) {
  const std::filesystem::path file(FullPath(HostPath(Operand(arguments).AsText())));
  const std::filesystem::path from(FullPath(HostPath(TextOr(arguments, 2, "."))));
  const std::string relative = file.lexically_relative(from).string();
  return relative.empty() ? file.string() : relative;
}

std::string LockStatus(Runtime& runtime) {
  if (!runtime.Session().Selected()) throw Error("no table is open in the selected work area");
  return "Record Unlocked";  // tables are only read, and never locked
}

// The buffer memory is the operating system's, and whatever size code sets changes nothing.
std::string BufferMemory(Runtime& runtime, Arguments arguments) {
  const int64_t which = Integer(Operand(arguments));
  if (which != 1 && which != 2) throw Error("SYS(3050) takes 1 or 2");
  int64_t& size = runtime.GetInterpreter().bufferMemory[which - 1];
  if (arguments.size() > 2) size = std::max<int64_t>(Integer(arguments[2]), 0) / (256 * 1024) * (256 * 1024);
  if (size == 0) size = static_cast<int64_t>(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE);
  return std::to_string(size);
}

// Where temporary files go, as for the report's own; without a separator at its end.
std::string TemporaryFolderName() {
  const std::string root = Environment("TMPDIR");
  std::string folder = FullPath(root.empty() ? "/tmp" : root);
  while (folder.size() > 1 && folder.ends_with('/')) folder.pop_back();
  return folder;
}

Value System(Runtime& runtime, Arguments arguments) {
  const Settings& settings = runtime.GetSettings();
  switch (const int number = Integer(arguments[0])) {
    case 0: return MachineAndUser();
    case 1: return JulianDayOf(settings, Now());
    case 2: return std::to_string(Now().seconds % DateTime::kSecondsPerDay);
    case 3: return UniqueName().substr(2);
    case 10: return JulianDayText(settings, Operand(arguments));
    case 11: return JulianDayOf(settings, Operand(arguments));
    case 13: return "READY";
    case 16: return RunningProgram(runtime, arguments);
    case 17: return Processor();
    case 100: return OnOff(settings.console);
    case 101: return settings.device;
    case 102: return OnOff(settings.printer);
    case 103: return OnOff(settings.talk);
    case 2000: return MatchingFile(runtime, arguments);
    case 2001: return Setting(runtime, Following(arguments));
    case 2003: return BareCurrentFolder();
    case 2004: return ProgramFolder();
    case 2007: return Checksum(runtime, arguments);
    case 2011: return LockStatus(runtime);
    case 2014: return ShortestPath(arguments);
    case 2015: return UniqueName();
    case 2020: return FileSystemSize(false);
    case 2022: return FileSystemSize(true);
    case 2023: return TemporaryFolderName();
    case 3050: return BufferMemory(runtime, arguments);
    case 5:     // the drive: paths here have none, so SYS(5) + SYS(2003) is the current folder
    case 6:     // the print device: printing goes to the desktop's printer, never to a port
    case 1104:  // purge the cache
    case 2002:  // the text cursor
    case 2018:  // the last error's parameter
    case 2019:  // the configuration file: there is none
    case 2040:  // report status
    case 3054:  // query plans
      return "";
    default:
      // The others concern the screen, dialogs, resource files or drives, and any answer would be made up.
      throw Error("SYS({}) is not supported", number);
  }
}

// Nobody is there to answer, so the default button is taken.
Value MessageBox(Runtime&, Arguments arguments) {
  enum Button { kOk = 1, kCancel, kAbort, kRetry, kIgnore, kYes, kNo };
  constexpr Button kButtons[][3] = {{kOk, kOk, kOk},      {kOk, kCancel, kOk}, {kAbort, kRetry, kIgnore},
                                    {kYes, kNo, kCancel}, {kYes, kNo, kYes},   {kRetry, kCancel, kRetry}};
  const Arguments options = arguments.subspan(1);
  const auto found = std::ranges::find_if(options, &Value::IsNumeric);
  const size_t type = found == options.end() ? 0 : Count(*found);
  return static_cast<int>(kButtons[(type & 7) % std::size(kButtons)][(type >> 8 & 3) % 3]);
}

// Report code asks for the language level and the edition to choose between ways of doing something.
Value Version(Runtime&, Arguments arguments) {
  switch (IntegerOr(arguments, 0, 1)) {
    case 2: return 0;  // no development tools
    case 3: return "00";
    case 4: return "09.00";
    case 5: return 900;
    default: return "Norvex";
  }
}

constexpr Builtin kFunctions[] = {
    {"CPCURRENT", 0, 1, [](Runtime& runtime, Arguments) -> Value { return runtime.codePage; }},
    {"GETENV", 1, 1,
     [](Runtime&, Arguments arguments) -> Value { return Environment(arguments[0].AsText()); }},
    {"ID", 0, 0, [](Runtime&, Arguments) -> Value { return MachineAndUser(); }},
    {"INKEY", 0, 2, Always<0>},
    {"LASTKEY", 0, 0, Always<0>},
    {"MESSAGEBOX", 1, 4, MessageBox, Builtin::kTakesNull},
    {"ON", 1, 2, NoText},
    {"OS", 0, 1, [](Runtime&, Arguments) -> Value { return "Linux"; }},
    {"PRINTSTATUS", 0, 0, Always<true>},
    {"SET", 1, 2, Setting},
    {"SYS", 1, 5, System},
    {"VERSION", 0, 1, Version},
    {"WEXIST", 1, 1, Always<false>},
    {"WVISIBLE", 1, 1, Always<false>},
};

}  // namespace

std::span<const Builtin> SurroundingsFunctions() {
  return kFunctions;
}

}  // namespace norvex

// The settings, the machine and the screen that is not there.
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "platform/files/paths.h"
#include "platform/language/dates.h"
#include "platform/language/functions.h"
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
      {"DATABASE", runtime.CurrentDatabase() ? StemOf(runtime.CurrentDatabase()->Path()) : ""},
      {"DATASESSION", session.Id()},
      {"DATE", detail == 1 ? Value(static_cast<int>(settings.dateOrder)) : Value(settings.dateName)},
      {"DECIMALS", settings.decimals},
      {"DELETED", OnOff(session.settings.deleted)},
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
      {"REPORTBEHAVIOR", 80},
      {"SECONDS", OnOff(settings.seconds)},
      {"SEPARATOR", settings.separator},
      {"STRICTDATE", 0},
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

Value System(Runtime& runtime, Arguments arguments) {
  switch (const int number = Integer(arguments[0])) {
    case 0: return MachineAndUser();
    case 1: return JulianDayOf(runtime.GetSettings(), Now());
    case 2: return std::to_string(Now().seconds % DateTime::kSecondsPerDay);
    case 3: return UniqueName().substr(2);
    case 10: return JulianDayText(runtime.GetSettings(), Operand(arguments));
    case 11: return JulianDayOf(runtime.GetSettings(), Operand(arguments));
    case 13: return "READY";
    case 2000: return FileNameOf(FindFile(Operand(arguments).AsText()).value_or(""));
    case 2003: return BareCurrentFolder();
    case 2004: return ProgramFolder();
    case 2007: return Checksum(runtime, arguments);
    case 2015: return UniqueName();
    case 2023: return Environment("TMPDIR", "/tmp");
    case 5:     // the drive
    case 6:     // the printer port
    case 16:    // the running program's file
    case 1037:  // page setup
    case 1104:  // purge the cache
    case 2002:  // the text cursor
    case 2018:  // the last error's parameter
    case 2040:  // report status
    case 3050:  // buffer size
    case 3054:  // query plans
      return "";
    default: throw Error("number {} is not supported", number);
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

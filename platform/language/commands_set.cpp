// The SET commands, but for those of a work area.
#include <algorithm>

#include "platform/files/paths.h"
#include "platform/language/commands.h"
#include "platform/language/interpreter.h"
#include "platform/text/strings.h"

namespace norvex {
namespace {

// Settings of the screen, of the debugger, and of writing and sharing tables: none changes a report.
constexpr std::string_view kWithoutEffect[] = {
    "ALTERNATE", "ASSERTS",        "AUTOSAVE",   "BELL",      "BLOCKSIZE",      "BORDER",
    "BRSTATUS",  "CARRY",          "CLASSLIB",   "CLEAR",     "CLOCK",          "COLOR",
    "CONFIRM",   "CPDIALOG",       "CURSOR",     "DEBUG",     "DEVELOPMENT",    "DISPLAY",
    "ECHO",      "ENGINEBEHAVIOR", "ESCAPE",     "EXCLUSIVE", "FULLPATH",       "HEADINGS",
    "HELP",      "LOCK",           "LOGERRORS",  "MESSAGE",   "MULTILOCKS",     "NOTIFY",
    "ODOMETER",  "OPTIMIZE",       "READBORDER", "REFRESH",   "REPORTBEHAVIOR", "REPROCESS",
    "RESOURCE",  "SAFETY",         "SCOREBOARD", "STATUS",    "STEP",           "STRICTDATE",
    "SYSMENU",   "TABLEVALIDATE",  "TYPEAHEAD",  "VIEW"};

// Settings that would change results, and are supported only as they are by default.
constexpr std::string_view kAlwaysOff[] = {"ANSI", "COMPATIBLE", "FIELDS", "FIXED",
                                           "NEAR", "SYSFORMATS", "UNIQUE"};

// Serves the bare SET entry of kCommands, so the setting's name is the next token. A name in
// neither list, or one from kAlwaysOff followed by anything but OFF, throws while the command is
// being read, before there is an Action to run.
Action OtherSetting(TokenStream& tokens) {
  const std::string name = tokens.ExpectName();
  const auto isNamed = [&](std::string_view setting) { return Abbreviates(name, setting); };
  if (std::ranges::any_of(kWithoutEffect, isNamed)) return Ignore(tokens);
  if (std::ranges::any_of(kAlwaysOff, isNamed) && tokens.Is("OFF")) return Ignore(tokens);
  // Must stay the last test, because ReadRest() takes the remaining tokens and leaves none for
  // another one.
  if (isNamed("COLLATE") && ContainsIgnoringCase(tokens.ReadRest(), "MACHINE")) return Ignore(tokens);
  throw Error("this setting is not supported");
}

// `setting` returns a reference to the flag and is called only when the command runs, so one body
// serves flags kept in different objects. ON or OFF is read here, while parsing; the Action
// carries just the resulting bool.
Action Switch(TokenStream& tokens, bool& (*setting)(Runtime&)) {
  if (!tokens.Is("ON") && !tokens.Is("OFF")) tokens.Fail("ON or OFF");
  return [setting, on = tokens.Next().text == "ON"](Runtime& runtime) { setting(runtime) = on; };
}

// The member is a template argument, not a captured value, so the lambda captures nothing and
// converts to the plain function pointer that Switch() takes.
template <bool Settings::*kMember>
Action SetSwitch(TokenStream& tokens) {
  return Switch(tokens, [](Runtime& runtime) -> bool& { return runtime.GetSettings().*kMember; });
}

// Writes to the settings of the session that is current when the command runs, not to
// GetSettings(). After SET DATASESSION the same command therefore acts on another set of flags.
template <bool TableSettings::*kMember>
Action SetTableSwitch(TokenStream& tokens) {
  return Switch(tokens, [](Runtime& runtime) -> bool& { return runtime.Session().settings.*kMember; });
}

// SET TALK ON and the like; any other form, such as SET TALK WINDOW or SET PRINTER TO, changes nothing.
template <bool Settings::*kMember>
Action SetKeptSwitch(TokenStream& tokens) {
  // Has to come before SetSwitch(), which fails on a word other than ON or OFF.
  if (!tokens.Is("ON") && !tokens.Is("OFF")) return Ignore(tokens);
  Action action = SetSwitch<kMember>(tokens);
  tokens.AcceptKeyword("PROMPT");
  return action;
}

// SET DEVICE TO SCREEN, PRINTER [PROMPT] or FILE name.
Action SetDevice(TokenStream& tokens) {
  constexpr std::string_view kDevices[] = {"SCREEN", "PRINTER", "FILE"};
  tokens.Expect("TO");
  const std::string word = tokens.ExpectName();
  const auto* device =
      std::ranges::find_if(kDevices, [&](std::string_view name) { return Abbreviates(word, name); });
  if (device == std::end(kDevices)) tokens.Fail("SCREEN, PRINTER or FILE");
  // The words after the device, PROMPT or a file name, are read and dropped; only the kind of
  // device is kept.
  tokens.ReadRest();
  // Copies the full name from the list, so an abbreviated word is stored in its long form. The
  // copy is needed because `device` points into a local array that is gone when the Action runs.
  return [device = std::string(*device)](Runtime& runtime) { runtime.GetSettings().device = device; };
}

// This flag belongs to the interpreter, so it needs its own accessor in place of SetSwitch(). SHOW
// and NOSHOW are accepted without effect.
Action SetTextMerge(TokenStream& tokens) {
  Action action =
      Switch(tokens, [](Runtime& runtime) -> bool& { return runtime.GetInterpreter().mergesText; });
  AcceptAny(tokens, {"SHOW", "NOSHOW"});
  return action;
}

// What follows TO; null when nothing does, which asks for the default.
NodePtr ReadSettingValue(TokenStream& tokens) {
  tokens.Expect("TO");
  return tokens.AtEnd() ? nullptr : ReadExpression(tokens);
}

// The value is evaluated each time the command runs and cut to 15 characters. A missing value
// restores the member of a freshly made Settings, so the defaults are written down in one place
// only.
template <std::string Settings::*kMember>
Action SetText(TokenStream& tokens) {
  return [value = ReadSettingValue(tokens)](Runtime& runtime) {
    constexpr size_t kLongest = 15;
    const std::string text(Characters(value ? value->Evaluate(runtime).AsText() : "", 0, kLongest));
    runtime.GetSettings().*kMember = value ? text : Settings().*kMember;
  };
}

// Both ends are allowed. The range is checked on the 64-bit number, before the cast, so a huge
// value throws and cannot wrap round into the range.
int WholeBetween(const Value& value, int least, int most) {
  const int64_t whole = WholePart(value);
  if (whole < least || whole > most) throw Error("a number from {} to {} is expected", least, most);
  return static_cast<int>(whole);
}

// The limits come from kCommands: SET FWEEK accepts 1 to 3, so 4 throws. The number is worked out
// before the assignment, which leaves the old setting in place after an error. The default is not
// checked against the limits.
template <int Settings::*kMember, int kLeast, int kMost>
Action SetNumber(TokenStream& tokens) {
  return [value = ReadSettingValue(tokens)](Runtime& runtime) {
    const int number = value ? WholeBetween(value->Evaluate(runtime), kLeast, kMost) : Settings().*kMember;
    runtime.GetSettings().*kMember = number;
  };
}

// TO may be left out. The name is resolved when the command runs and put in capitals, so its case
// makes no difference to SetDateFormat().
Action SetDate(TokenStream& tokens) {
  tokens.Accept("TO");
  return [name = ReadName(tokens)](Runtime& runtime) {
    const std::string format = ToUpper(NameFrom(runtime, name));
    runtime.GetSettings().SetDateFormat(format);
  };
}

// SET CENTURY TO [century [ROLLOVER year]]
Action SetRollover(TokenStream& tokens) {
  // Without ROLLOVER the year is the constant 0, so the Action can treat both forms alike.
  const NodePtr century = tokens.AtEnd() ? nullptr : ReadExpression(tokens);
  const NodePtr year = tokens.AcceptKeyword("ROLLOVER") ? ReadExpression(tokens) : MakeConstant(0);
  return [century, year](Runtime& runtime) {
    std::optional<int> first;
    // SET CENTURY TO 19 ROLLOVER 50 gives 19 * 100 + 50 = 1950, and TO 19 alone gives 1900. With
    // nothing after TO, `first` stays without a value and clears what an earlier command stored.
    if (century)
      first = WholeBetween(century->Evaluate(runtime), 1, 99) * 100 +
              WholeBetween(year->Evaluate(runtime), 0, 99);
    runtime.GetSettings().rolloverYear = first;
  };
}

// Reads no tokens, because LEFT or RIGHT is already part of the heading in kCommands.
template <bool kLeft>
Action SetCurrencySide(TokenStream&) {
  return [](Runtime& runtime) { runtime.GetSettings().currencyLeft = kLeft; };
}

// A list of folders may hold blanks and commas without being quoted.
NodePtr ReadFolders(TokenStream& tokens) {
  if (AtComputedName(tokens)) return ReadExpression(tokens);
  // Walks over the tokens just to find where the list ends, then takes the source text between, so
  // that blanks and commas stay as they were written. ADDITIVE ends the list and is left for the
  // caller.
  const size_t start = tokens.Offset();
  while (!tokens.AtEnd() && !tokens.Is("ADDITIVE")) tokens.Next();
  return MakeConstant(tokens.TextFrom(start));
}

Action SetPath(TokenStream& tokens) {
  const NodePtr folders = ReadFolders(tokens);
  return [folders, additive = tokens.AcceptKeyword("ADDITIVE")](Runtime& runtime) {
    const std::string added = NameFrom(runtime, folders);
    std::string& path = runtime.searchPath;
    // ADDITIVE joins with a semicolon: "a" and "b" give "a;b". While the path is still empty the
    // new folders are taken alone, which avoids a leading semicolon.
    path = additive && !path.empty() ? Calculate(Operator::kAdd, path + ";", added, 0).AsText() : added;
  };
}

// Also runs CD and CHDIR. A name that turns out empty leaves the current folder as it is.
Action SetDefault(TokenStream& tokens) {
  return [folder = ReadFolders(tokens)](Runtime& runtime) {
    if (const std::string name = NameFrom(runtime, folder); !name.empty()) SetCurrentFolder(name);
  };
}

Action SetProcedure(TokenStream& tokens) {
  // The first name needs no comma before it and each later one does, so the loop stops at ADDITIVE
  // or at the end.
  Nodes files;
  while (!tokens.AtEnd() && (files.empty() || tokens.Accept(","))) files.push_back(ReadName(tokens));
  return [files, additive = tokens.AcceptKeyword("ADDITIVE")](Runtime& runtime) {
    Interpreter& interpreter = runtime.GetInterpreter();
    // Emptied before the new files are loaded, so the command without names just clears the list.
    // If a file fails to load, the earlier entries are already gone.
    if (!additive) interpreter.procedureFiles.clear();
    for (const NodePtr& file : files) {
      const ProgramPtr program = interpreter.LoadProgram(NameFrom(runtime, file));
      // A program already in the list moves to the end and is not listed twice: A, B with A added
      // becomes B, A.
      std::erase(interpreter.procedureFiles, program);
      interpreter.procedureFiles.push_back(program);
    }
  };
}

// Session 1 is the default; zero and negative numbers throw.
Action SetDataSession(TokenStream& tokens) {
  return [id = ReadSettingValue(tokens)](Runtime& runtime) {
    runtime.SwitchSession(id ? WholeBetween(id->Evaluate(runtime), 1, INT32_MAX) : 1);
  };
}

// Longer headings stand before shorter ones that begin alike, as SET CENTURY TO before SET
// CENTURY, with the bare SET last. A search from the top thus meets the special command before the
// general one. Keep this order when adding an entry.
constexpr Command kCommands[] = {
    {"SET DATE", SetDate},
    {"SET CENTURY TO", SetRollover},
    {"SET CENTURY", SetSwitch<&Settings::century>},
    {"SET SECONDS", SetSwitch<&Settings::seconds>},
    {"SET MARK", SetText<&Settings::mark>},
    {"SET HOURS", SetNumber<&Settings::hours, 12, 24>},
    {"SET FDOW", SetNumber<&Settings::firstDayOfWeek, 1, 7>},
    {"SET FWEEK", SetNumber<&Settings::firstWeek, 1, 3>},
    {"SET DECIMALS", SetNumber<&Settings::decimals, 0, kMaxDecimals>},
    {"SET MEMOWIDTH", SetNumber<&Settings::memoWidth, 1, 8192>},
    {"SET POINT", SetText<&Settings::point>},
    {"SET SEPARATOR", SetText<&Settings::separator>},
    {"SET CURRENCY LEFT", SetCurrencySide<true>},
    {"SET CURRENCY RIGHT", SetCurrencySide<false>},
    {"SET CURRENCY", SetText<&Settings::currency>},
    {"SET NULL OFF", Ignore},
    {"SET NULLDISPLAY", SetText<&Settings::nullDisplay>},
    {"SET EXACT", SetTableSwitch<&TableSettings::exact>},
    {"SET DELETED", SetTableSwitch<&TableSettings::deleted>},
    {"SET TEXTMERGE", SetTextMerge},
    {"SET TALK", SetKeptSwitch<&Settings::talk>},
    {"SET CONSOLE", SetKeptSwitch<&Settings::console>},
    {"SET PRINTER", SetKeptSwitch<&Settings::printer>},
    {"SET DEVICE", SetDevice},
    {"SET PATH TO", SetPath},
    {"SET DEFAULT TO", SetDefault},
    {"CD", SetDefault},
    {"CHDIR", SetDefault},
    {"SET PROCEDURE TO", SetProcedure},
    {"SET DATASESSION", SetDataSession},
    {"SET LIBRARY", Refuse},
    {"SET", OtherSetting},
};

}  // namespace

std::span<const Command> SetCommands() {
  return kCommands;
}

}  // namespace norvex

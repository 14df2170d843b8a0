/*
 * Evaluates calls of the built-in functions and compares the text of each result with an expected
 * one. A shared fixture turns both values and errors into text, so a case is just a pair of
 * strings, and a large set of such cases is read from a tab-separated file. The remaining tests
 * set up what a plain pair cannot express: settings, code pages, files, open tables and extreme
 * arguments. Several cases pack many answers into one number by weighting them with powers of ten.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "platform/files/file.h"
#include "platform/files/paths.h"
#include "platform/language/builtin.h"
#include "platform/language/format.h"
#include "platform/language/runtime.h"
#include "platform/table/table_writer.h"
#include "platform/text/strings.h"
#include "tests/support/tools.h"

namespace norvex::test {
namespace {

// The test framework builds a new fixture for each test, so settings and open tables do not leak
// between tests. Within one test the runtime is shared, and later cases see what earlier ones
// changed.
class Functions : public testing::Test {
 protected:
  using Cases = std::initializer_list<std::pair<std::string_view, std::string_view>>;

  // The value is written with an empty picture under the current settings, so SET commands run
  // earlier in a test show up here. An Error becomes text with a prefix, which lets tables of
  // cases expect failures too; other exceptions escape and fail the test.
  std::string Shown(std::string_view expression) {
    try {
      return Transform(runtime_.Evaluate(expression), {}, runtime_.GetSettings());
    } catch (const Error& error) {
      return std::string("error: ") + error.what();
    }
  }

  void Expect(Cases cases) {
    for (const auto& [expression, expected] : cases) EXPECT_EQ(Shown(expression), expected) << expression;
  }

  // The prefix is checked as well as the part, so a normal result that happens to contain the
  // words does not pass.
  void ExpectErrors(Cases cases) {
    for (const auto& [expression, part] : cases) {
      EXPECT_THAT(Shown(expression),
                  testing::AllOf(testing::StartsWith("error: "), testing::HasSubstr(part)));
    }
  }

  Runtime runtime_;
};

TEST_F(Functions, EveryCaseOfTheTableGivesItsText) {
  const std::string table = ReadFile(NORVEX_SOURCE_DIR "tests/platform/language/expression_cases.tsv");
  const auto lines = SplitLines(table);
  // Guards against a table that was cut short or split wrongly, which would otherwise pass with
  // few or no cases.
  ASSERT_GT(lines.size(), 250U);
  // The first line holds the column headings and is skipped.
  for (const std::string_view line : std::span(lines).subspan(1)) {
    const auto cells = Split(line, '\t');
    // The expected cells are written in brackets so that leading and trailing blanks of a result
    // remain visible in the table. A row with too few cells makes at() throw instead of being
    // passed over.
    EXPECT_EQ("[" + Shown(cells.at(1)) + "]", cells.at(2)) << cells[1];
  }
}

// An exact name wins over longer ones, so DATE is not taken for DATETIME, while DATET is. Three
// letters are too few for a cut, as SUB shows, but STR is found because it is a whole name. Text
// longer than the name, such as SUBSTRING, finds nothing.
TEST(FindBuiltin, AnAbbreviationMeansTheShortestName) {
  for (const auto& [cut, name] : {std::pair{"SUBS", "SUBSTR"},
                                  {"RIGH", "RIGHT"},
                                  {"DATE", "DATE"},
                                  {"DATET", "DATETIME"},
                                  {"CHRT", "CHRTRAN"},
                                  {"STR", "STR"},
                                  {"STRT", "STRTRAN"}}) {
    ASSERT_NE(FindBuiltin(cut), nullptr) << cut;
    EXPECT_EQ(FindBuiltin(cut)->name, name);
  }
  for (const char* unknown : {"SUB", "SUBSTRING", "", "STRTOFILE"})
    EXPECT_EQ(FindBuiltin(unknown), nullptr) << unknown;
}

// A double stores 2.675 slightly below that value, so rounding its binary form would give 2.67;
// the result must follow the decimal digits instead. For the same reason 1.15*100 has to count as
// 115 before INT cuts it. The tolerance must stay narrow, though: 9007199254740991 and
// 9007199254740990 are still different. MOD takes the sign of the divisor, so MOD(-0.25,0.1) is
// 0.05.
TEST_F(Functions, RoundingGoesByTheDecimalValue) {
  Expect({{"STR(2.675,4,2)+STR(1.005,5,2)+STR(-1.005,6,2)", "2.68 1.01 -1.01"},
          {"TRANSFORM(1.0049999,'9.99')", "1.00"},
          {"ROUND(1.45*1.5,2)", "2.18"},
          {"STR(-0.004,5,2)", " 0.00"},
          {"MOD(0.3,0.1)+MOD(19.99,0.01)+MOD(-0.25,0.1)", "0.05"},
          {"ROUND(0.005,2)", "0.01"},
          {"ROUND(499,-3)+ROUND(500,-3)+ROUND(5,-400)", "1000"},
          {"INT(1.15*100)+CEILING(0.1*3*10)", "118"},
          {"0.1+0.2=0.3 AND 100.1-100=0.1 AND 9007199254740991<>9007199254740990", ".T."},
          {"TRANSFORM(12345678901234.56,'99,999,999,999,999.99')", "12,345,678,901,234.56"},
          {"STR(0.1,20,18)", "0.100000000000000000"},
          {"STR(12345678901)", " 1.234E+10"},
          {"VARTYPE(ROUND($2.675,2))+TRANSFORM(ROUND($2.675,2),'9.9999')", "Y2.6800"}});
  // The smallest 64-bit integer has no positive counterpart in its type, so the digits cannot be
  // made by simply negating the amount.
  EXPECT_EQ(Transform(Currency{INT64_MIN}, "9999999999999999.9999", {}), "-922337203685477.5808");
}

// The sign needs a place of its own: in '9.99' the value -0.5 gives up its leading zero and
// becomes -.50. With @$ the symbol moves up to the digits, while a $ written in the picture stays
// in front. A number too wide for its picture fills the digit places with asterisks. Without @R a
// literal character replaces one of the text, so 'abcd' loses its c to the dash.
TEST_F(Functions, PicturesPlaceSignsAndSymbols) {
  Expect({{"TRANSFORM(-123,'9,999')", " -123"},
          {"TRANSFORM(-123,'999 999')", "   -123"},
          {"TRANSFORM(-0.5,'9.99')+TRANSFORM(0.5,'.99')", "-.50.50"},
          {"TRANSFORM(-42,'@L 99999')", "-0042"},
          {"TRANSFORM(-12.5,'@( 9999.99')", " (12.50)"},
          {"TRANSFORM(-12.5,'@$ 9,999.99')", " -$12.50"},
          {"TRANSFORM(123.45,'@$ 999.99')", "$123.45"},
          {"TRANSFORM(-1234.5,'$99,999.99')", "$-1,234.50"},
          {"TRANSFORM(12.5,'**,***.99')", "****12.50"},
          {"TRANSFORM(1234567,'9,999.99')", "*,***.**"},
          {"TRANSFORM(0.004,'@Z 9.99')+TRANSFORM(0,'@Z')", "    "},
          {"TRANSFORM(7.00,'@Z')", "7.00"},
          {"TRANSFORM(7,'No. 999')", "No.   7"},
          {"TRANSFORM(-$1234.5)", "-$1,234.50"},
          {"TRANSFORM(1999.5,'@^ 9.99')", "2.00E+3"},
          {"TRANSFORM('abcd','XX-XX')", "ab-d "},
          {"TRANSFORM('ab','@J XXXX')+TRANSFORM('ab ','@J')", "  abab "},
          {"TRANSFORM({},'@Z')+TRANSFORM({^2021-03-07},'@YL')", "        Sunday, March 7, 2021"},
          {"TRANSFORM(.NULL.,'9,999.99')+TRANSFORM(.T.,'@Z 99')+TRANSFORM({^2021-03-07},'999')",
           ".NULL..T.03/07/21"}});
}

TEST_F(Functions, SettingsChangeHowValuesAreWrittenAndRead) {
  runtime_.Run(
      "SET DATE GERM\nSET CENTURY ON\nSET HOURS TO 24\nSET POINT TO ','\nSET SEPARATOR TO '.'\n"
      "SET CURRENCY TO ' €'\nSET CURRENCY RIGHT\nSET NULLDISPLAY TO 'n/a'\nSET EXACT ON\nSET DECIMALS TO 4");
  Expect({{"{^2021-03-07 14:05:09}", "07.03.2021 14:05:09"},
          {"DTOC({})+DMY({^2021-03-07})", "  .  .    07 March 2021"},
          {"DTOS(CTOD('7.3.2021'))+DTOS(CTOD('^2021-3-7'))", "2021030720210307"},
          {"TRANSFORM(1234.5,'@$ 99,999.99')", " 1.234,50 €"},
          {"STR(1.5,4,2)+PADL(2.50,5)", "1,50 2,50"},
          {"VAL('1,5')", "1,5000"},
          {".NULL.", "n/a"},
          {"INLIST('north','nor')", ".F."},
          {"INLIST('nor','nor  ')", ".T."},
          {"SET('DATE')+SET('Cent')+SET('EXACT')+SET('CURRENCY')+SET('POINT')+SET('TALK')",
           "GERMANONONRIGHT,OFF"}});
  // These commands add to the settings made above. With the rollover at 30, the year 29 becomes
  // 2029 and 30 becomes 1930.
  runtime_.Run(
      "SET DATE ANSI\nSET MARK TO '-'\nSET CENTURY TO 19 ROLLOVER 30\nSET MEMOWIDTH TO 10\nSET FDOW TO 2");
  // In the MLINE sum the second call starts at _MLINE, which the first call has just set, so the
  // operands must be evaluated from left to right. With Monday as the first day, the Sunday
  // 2021-03-07 is day 7.
  Expect({{"CTOD('29.1.2')", "2029-01-02"},
          {"CTOD('30.1.2')", "1930-01-02"},
          {"MLINE('one two three four',2)+'|'+MLINE('abcdefghijkl',2)", "three four|kl"},
          {"MLINE('one two three',1)+MLINE('one two three',1,_MLINE)", "one twothree"},
          {"DOW({^2021-03-07},0)", "7"}});
}

// Each Cyrillic letter takes two bytes in UTF-8, so counting bytes would give 12 for the length of
// 'Привет'. The first case adds a length of 6, position 4 times 10 and position 2 times 100, which
// is 246.
TEST_F(Functions, TextsAreMeasuredInCharacters) {
  Expect({{"LEN('Привет')+AT('в','Привет')*10+RAT('и','ии')*100", "246"},
          {"LEFTC('Привет',2)+RIGHT('Привет',2)+SUBSTR('Привет',3,2)", "Претив"},
          {"PADC('ż',4,'·')+STUFF('żółw',2,2,'-')", "·ż··ż-w"},
          {"PROPER('żÓŁW ÉCOLE')+TRANSFORM('żółw','@R !X-XX')", "Żółw ÉcoleŻó-łw"},
          {"CHRTRAN('żółw','łóż','lo')+GETWORDNUM('aжbзc',2,'ж')", "olwbзc"},
          {"STRTRAN('Кот КОТ кот','кот','пёс',1,-1,3)", "Пёс ПЁС пёс"},
          {"LIKE('?ó*w','żółw') AND NOT LIKE('*ó','żółw') AND ISUPPER('Ж') AND ISALPHA('ж')", ".T."},
          {"CHR(128)+STR(ASC('é'),3)", "€233"}});
  // The code page decides what CHR and ASC mean: 198 is Ж here, and я is 255.
  runtime_.codePage = 1251;
  Expect({{"CHR(198)+STR(ASC('я'),3)", "Ж255"}});
}

// BITAND gives 2, BITXOR 2 times 10, BITNOT -1 and RGB 256, together 277. BINTOC flips the sign
// bit, so -2 is written 7FFFFFFE and the bytes sort in numeric order. MESSAGEBOX answers with the
// default button without waiting: 6 for the first call, 7 for the second, where 256 makes the
// second button the default.
TEST_F(Functions, OptionalArgumentsAndRarerFunctions) {
  Expect(
      {{"STREXTRACT('<A>x</a>','<a>','</a>',1,5)+STREXTRACT('k=v','=',';',1,2)+STREXTRACT('k=v','=',';')",
        "<A>x</a>v"},
       {"STREXTRACT('k=v','','=')+STREXTRACT('k=v','=')", "kv"},
       {"ALLTRIM('xX-a-x',1,'x','-')+RTRIM('1.500','0')", "a1.5"},
       {"GETWORDCOUNT(' a  b ')+MEMLINES('a'+CHR(13)+CHR(13)+'b')*10+ATLINE('b','a'+CHR(13)+'b')*100", "232"},
       {"WEEK({^2021-01-03},2,2)*100+WEEK({^2024-12-30},2,2)", "5301"},
       {"WEEK({^2021-01-02},3)*100+QUARTER({^2021-03-07},4)", "5204"},
       {"TTOC(CTOT('2021-03-07T14:05:09'),1)+TTOC(CTOT('3/7/2021 12:05 am'),1)",
        "2021030714050920210307000500"},
       {"TTOC(CTOT('2:05 PM'),2)+CDOW({})+DTOS(GOMONTH({},1))", "02:05:00 PM        "},
       {"SYS(11,{^1970-01-01})+SYS(10,2440588)", "244058801/01/70"},
       {"SYS(2007,'123456789')+' '+SYS(2007,'123456789',0,1)", "10673 3421780262"},
       {"STRCONV('Norv',13)+STRCONV('Tm9ydg==',14)+STRCONV('é',15)+STRCONV(STRCONV('ж',9),11)",
        "Tm9ydg==NorvE9ж"},
       {"STRCONV(BINTOC(-2),15)+STR(CTOBIN(BINTOC(-300,'2RS'),'RS'),4)", "7FFFFFFE-300"},
       {"BITAND(15,6,3)+BITXOR(1,3)*10+BITNOT(0)+RGB(0,1,0)", "277"},
       {"STR(PAYMENT(1000,0.01,12),5,2)+SOUNDEX('Robert')", "88.85R163"},
       {"MESSAGEBOX('Go on?',4+32)*10+MESSAGEBOX('Go on?','Title',4+256)", "67"},
       {"ADDBS('/data')+JUSTPATH('C:\\a.dbf')+FORCEEXT('a.b','.c')+DEFAULTEXT('d.e','f')",
        "/data/C:\\a.cd.e"}});
}

TEST_F(Functions, FilesAreFoundAlongTheSearchPath) {
  const TemporaryFolder folder;
  // The byte E9 is not valid UTF-8 here, so FILETOSTR has to convert the content to return "café".
  WriteFile(folder / "Logo.txt", "caf\xE9");
  Expect({{"FILE('LOGO.TXT')", ".F."}});
  runtime_.searchPath = folder.Path();
  Expect({{"FILE('LOGO.TXT  ') AND NOT FILE('') AND FDATE('logo.txt')>{^2020-01-01}", ".T."},
          {"FILETOSTR('logo.txt')", "café"},
          {"FULLPATH('logo.txt')", folder / "Logo.txt"}});
}

// One by one, in the order of their names, and only files: a folder that matches is passed over.
TEST_F(Functions, ASkeletonGivesTheFilesThatMatchIt) {
  const TemporaryFolder folder;
  std::filesystem::create_directories(folder / "Sub");
  // A folder whose name matches *.TXT, to show that it is not listed.
  std::filesystem::create_directories(folder / "b.txt");
  for (const char* name : {"notes.txt", "Logo.TXT", "a.txt", "README", "Sub/x.txt"})
    WriteFile(folder / name, "");
  // The relative skeletons below need this folder as the current one. Being declared after the
  // temporary folder, the guard is destroyed first.
  const InFolder inside(folder.Path());
  // The first call starts a search and the calls with 1 continue it, so their order matters. Four
  // answers are joined by commas, and an ended search keeps giving the empty text: three matches
  // leave a comma at the end.
  const auto all = [](std::string_view skeleton) {
    return fmt::format(
        "SYS(2000, '{0}') + ',' + SYS(2000, '{0}', 1) + ',' + SYS(2000, '{0}', 1) + ',' + "
        "SYS(2000, '{0}', 1)",
        skeleton);
  };
  Expect({{all("*.TXT"), "a.txt,Logo.TXT,notes.txt,"},
          {all(folder / "LOGO.???"), "Logo.TXT,,,"},
          {all("*."), "README,,,"},
          {all("*.*"), "a.txt,Logo.TXT,notes.txt,README"},
          {all("sub\\*.txt"), "x.txt,,,"},
          {all("none\\*.*") + " + SYS(2000, 'x', 1)", ",,,"}});
}

TEST_F(Functions, TablesTellTheirState) {
  Expect({{"RECNO()+RECCOUNT()+FCOUNT()+SELECT('x')", "0"},
          {"EOF() OR USED() OR USED('x') OR DBUSED('x')", ".F."}});
  const TemporaryFolder folder;
  TableWriter writer(folder / "towns.dbf", ParseColumns("NAME:C8 SIZE:N4"));
  for (const char* name : {"Oslo", "Bern", "Rome"}) writer.Append({{"NAME", name}});
  // Closed first, so that the runtime opens a finished table.
  writer.Close();
  runtime_.searchPath = folder.Path();
  // The table sits in area 2 while area 1 is selected, so a function that ignored its area or
  // alias argument would give a wrong answer.
  runtime_.Run("SELECT 2\nUSE towns\nINDEX ON name TAG byname\nSELECT 1");
  // The record pointer carries over from row to row, so the order of these cases matters. The
  // index puts it on Bern, record 2; neither INDEXSEEK without a move nor one that fails may shift
  // it. The packed number is area 1, area 2, field width 8 and 3 records, which gives 1283.
  Expect({{"ALIAS(2)+FIELD(2,'towns')+FIELD(3,2)+ORDER('towns')+UPPER(KEY(1,2))", "TOWNSSIZEBYNAMENAME"},
          {"SELECT()*1000+SELECT('towns')*100+FSIZE('name',2)*10+RECCOUNT(2)", "1283"},
          {"DBF('towns')", folder / "towns.dbf"},
          {"INDEXSEEK('Rome',.F.,'towns') AND NOT INDEXSEEK('Riga',.T.,2) AND RECNO(2)=2", ".T."},
          {"INDEXSEEK('Oslo',.T.,2,'byname') AND KEYMATCH('Rome',1,2) AND RECNO(2)=1", ".T."},
          {"SEEK('Rome','towns',1) AND FOUND(2) AND RECNO(2)=3", ".T."},
          {"NOT SEEK('Riga',2) AND EOF('towns')", ".T."}});
  ExpectErrors({{"RECNO('nowhere')", "NOWHERE"}, {"SEEK(1)", "no table"}, {"SEEK('a',2,9)", "no order"}});
}

TEST_F(Functions, BadArgumentsAreErrors) {
  // Bounding the arguments alone is not enough: the STRTRAN call takes two texts of 99999 blanks,
  // but its result would have nearly ten billion.
  ExpectErrors({{"REPLICATE('ab',1E12)", "too long"},
                {"PADL('a',1E9)", "too long"},
                {"STR(1,1E9)", "too long"},
                {"STRTRAN(SPACE(99999),' ',SPACE(99999))", "too long"},
                {"OCCURS(SPACE(1E6),SPACE(9E6))", "too long"},
                {"UPPER(1)", "a text is expected"},
                {"MAX(1,'a')", "cannot be compared"},
                {"MOD(1,0)", "division by zero"},
                {"SQRT(-1)", "no number"},
                {"NTOM(1E15)", "too large"},
                {"CHR(256)", "256"},
                {"DATE(2021,13,1)", "no date"},
                {"DATETIME(2021,1,1,24)", "time of day"},
                {"FILETOSTR('absent.txt')", "absent.txt"},
                {"SYS(99999)", "not supported"}});
}

TEST_F(Functions, SysAnswersWhatCanBeToldWithoutAScreen) {
  // cTalk saves the TALK setting and the macro puts it back, so the four answers read OFF, ON,
  // OFF, OFF.
  runtime_.Run(
      "PUBLIC cTalk, cOn\ncTalk = SYS(103)\nSET TALK ON\ncOn = SYS(103)\nSET TALK &cTalk\n"
      "SET CONSOLE ON\nSET DEVICE TO PRIN PROMPT\nSET PRINTER ON PROMPT\nSET PRINTER TO NAME 'x'");
  // The memory limit is rounded down to a multiple of 65536, so 300000000 becomes 299892736, and
  // the call without a value reads the same number back.
  Expect({{"cTalk + cOn + SYS(103) + SET('TALK')", "OFFONOFFOFF"},
          {"SYS(100) + SYS(101) + SYS(102) + SYS(2001, 'DEVICE') + TRANSFORM(SYS(2001, 'CENTURY', 1))",
           "ONPRINTERONPRINTER19"},
          {"LEN(SYS(3)) * 100 + LEN(SYS(2015))", "810"},
          {"SYS(3) # SYS(3) AND SYS(2015) # SYS(2015) AND LEFT(SYS(2015), 1) = '_'", ".T."},
          {"SYS(5) + SYS(2003) + '/'", CurrentFolder()},
          {"SYS(2014, '/a/b/c.dbf', '/a/d') + ' ' + SYS(2014, 'c.dbf')", "../b/c.dbf c.dbf"},
          {"VAL(SYS(2020)) > VAL(SYS(2022)) AND VAL(SYS(2022)) >= 512 AND NOT EMPTY(SYS(17))", ".T."},
          {"SYS(3050, 1, 300000000) + ' ' + SYS(3050, 1) + ' ' + TRANSFORM(VAL(SYS(3050, 2)) > 0)",
           "299892736 299892736 .T."}});
  const TemporaryFolder folder;
  EXPECT_THAT(folder.Path(), testing::StartsWith(runtime_.Evaluate("ADDBS(SYS(2023))").AsText()));
  ExpectErrors({{"SYS(1037)", "SYS(1037)"},
                {"SYS(2006)", "SYS(2006)"},
                {"SYS(2011)", "no table"},
                {"SYS(3050, 3)", "1 or 2"}});
}

// Its full strength shows under the sanitizers.
TEST_F(Functions, AbsurdArgumentsEndInAValueOrAnError) {
  const Value samples[] = {Number{1e300, 400},
                           Number{-1e300, -1},
                           Number{5e-324, 2},
                           0,
                           2,
                           Currency{INT64_MIN},
                           "",
                           "@($^ é9,.$",
                           Date{},
                           Date{5373484}};
  for (const char* name :
       {"STR",      "ROUND",     "MOD",       "ABS",    "INT",        "SUBSTR",     "STUFF",
        "PADC",     "TRANSFORM", "RAT",       "MLINE",  "GETWORDNUM", "GOMONTH",    "WEEK",
        "DATETIME", "SYS",       "BITLSHIFT", "BINTOC", "STRCONV",    "STREXTRACT", "FIELD"}) {
    const Builtin& builtin = *FindBuiltin(name);
    // The three decimal digits of code choose the three arguments, so each combination occurs
    // once: 123 takes samples 3, 2 and 1.
    for (size_t code = 0; code < 1000; ++code) {
      Value arguments[] = {samples[code % 10], samples[code / 10 % 10], samples[code / 100], "x"};
      // Three arguments are passed where the function allows it, fewer for ones like ABS. The
      // fixed "x" serves functions such as STUFF that need a fourth.
      const auto count = static_cast<size_t>(std::clamp(3, builtin.minArguments, builtin.maxArguments));
      try {
        // An Error is an accepted outcome, but a value must stay short: absurd widths or decimals
        // may not produce huge texts.
        EXPECT_LT(Transform(builtin.function(runtime_, {arguments, count}), {}, {}).size(), 1000U) << name;
      } catch (const Error&) {
        continue;
      }
    }
  }
}

// The literal must not depend on the settings, so a comma as decimal point and German dates are
// set before it is read back.
TEST_F(Functions, ALiteralYieldsItsValueUnderAnySettings) {
  runtime_.Run("SET DATE GERMAN\nSET POINT TO ','");
  // The second text holds both kinds of quotes, brackets, a line break and something that looks
  // like a macro, so no single pair of delimiters can enclose it as it is. A third with two
  // decimals must come back in full, not as 0.33.
  const Value values[] = {"it's",           "ж \"a\" [b] 'c' &d\r\n",
                          Number{-12.5, 2}, Number{1.0 / 3, 2},
                          Number{1e-30, 2}, Number{1e40},
                          Currency{-12345}, Date{2459281},
                          Date{},           DateTime{212481929109},
                          DateTime{},       true,
                          Null{},           Binary{"\xFF\x01"}};
  for (const Value& value : values) EXPECT_TRUE(runtime_.Evaluate(Literal(value)) == value) << Literal(value);
  EXPECT_EQ(Literal(Number{12.5, 2}), "12.50");
}

}  // namespace
}  // namespace norvex::test

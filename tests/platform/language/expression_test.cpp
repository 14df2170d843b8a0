/*
 * Feeds expression text to the parser and evaluator and compares the values, types and error
 * messages that come back. Most cases pair a small program with its output: a bar ends a program
 * line, and Say writes each argument followed by a semicolon. Other tests keep one parsed
 * Expression and evaluate it again while tables, variables or the runtime change. The last tests
 * bound the nesting depth and plug new syntax into the parser through a subclass.
 */
#include "platform/language/expression.h"

#include "platform/language/object.h"
#include "platform/language/parser.h"
#include "tests/platform/language/runtime_fixture.h"

namespace norvex::test {
namespace {

using Expressions = RuntimeFixture;

std::string Repeat(std::string_view text, int times) {
  std::string result;
  while (times-- > 0) result += text;
  return result;
}

// Sums keep the larger count of decimals (1 and 3 give 3.750), products add the counts (1 and 2
// give 3.375). The last currency case needs exact arithmetic, because a double near
// 900000000000000 cannot hold a step of 0.0001.
TEST_F(Expressions, NumbersCarryDecimalsAndCurrencyStaysExact) {
  ExpectOutputs({
      {"Say(1.5 + 2.250, 1.5 * 2.25, 6 / 3, 1.000 / 8, 2 ^ 3, -1.50, 7.5 % 2, 1e3, 25e-3)",
       "3.750;3.375;2.00;0.125;8.00;-1.50;1.5;1000;0.025;"},
      {"Say($0.1 + $0.2 == $0.3, $10 / 4, 2 * $-1.25, $900000000000000 + $0.0001 > $900000000000000)",
       ".T.;$2.50;-$2.50;.T.;"},
      {"SET DECIMALS TO 4|Say(1 / 3)", "0.3333;"},
  });
}

// A period may belong to a number, a logical literal or an operator, so 1.=1 and .t..or.f must be
// split without blanks to help. A day added to the empty date leaves it empty.
TEST_F(Expressions, LiteralsAndNamesAreToldApart) {
  ExpectOutputs({
      {"DIMENSION a[2]|a[2] = [it's \"x\"]|Say(a[2], a(2) + [!])", "it's \"x\";it's \"x\"!;"},
      {"t = .t.|f = .F.|Say(m.t.AND.m.f, t.AND..NOT.f, .t..or.f, 1.=1, t = NOT f)", ".F.;.T.;.T.;.T.;.T.;"},
      {"Итог = 2|Say(ИТОГ, m->итог)", "2;2;"},
      {"Say({03/07/21} + 1, VARTYPE({/:}), VARTYPE({^2021-03-07,}), {} + 1 = {})", "03/08/21;T;T;.T.;"},
      {"SET EXACT ON|Say('north' = 'nor', 'nor' = 'nor  ')", ".F.;.T.;"},
  });
}

TEST_F(Expressions, NamesFollowTheOpenTablesAndTheVariables) {
  // Both are parsed before any such variable or table exists, so names have to be looked up anew
  // at each evaluation.
  const Expression name("name");
  const Expression qualified("clients->name");
  const auto text = [&](const Expression& expression) { return Text(expression.Evaluate(runtime_)); };
  EXPECT_THAT([&] { text(name); }, FailsWith("no field or variable NAME"));
  EXPECT_THAT([&] { text(qualified); }, FailsWith("no alias or object CLIENTS"));
  runtime_.DeclarePublic("Name") = "public";
  {
    Runtime::PrivateScope scope(runtime_);
    scope.Define("name", "private");
    EXPECT_EQ(text(name), "private");
  }
  EXPECT_EQ(text(name), "public");

  runtime_.Use("clients");
  EXPECT_EQ(text(name), "Cy");
  EXPECT_EQ(runtime_.Evaluate("m.name"), Value("public"));
  // Select(0) moves to an unused work area: the bare name no longer meets the field, while the
  // alias still reaches the open table.
  runtime_.Session().Select(0);
  EXPECT_EQ(text(name), "public");
  EXPECT_EQ(text(qualified), "Cy");

  const int session = runtime_.CreateSession();
  runtime_.SwitchSession(session);
  runtime_.Use("clients").GoBottom();
  EXPECT_EQ(text(qualified), "Bob");
  runtime_.EndSession(session);
  EXPECT_EQ(text(qualified), "Cy");

  Runtime other;
  other.DeclarePublic("name") = "other";
  EXPECT_EQ(name.Evaluate(other), Value("other"));
  runtime_.ReleaseVariable("name");
  EXPECT_THAT([&] { text(name); }, FailsWith("no field or variable NAME"));
}

// The period after a macro name ends it and vanishes: "1+" gives 1+2 * 2, which is 5, and "1"
// gives 12 * 2, which is 24.
TEST_F(Expressions, MacrosExpandAtEachEvaluation) {
  const Expression expression("&part.2 * 2");
  runtime_.DeclarePublic("part") = "1+";
  EXPECT_EQ(expression.Evaluate(runtime_), Value(5));
  runtime_.DeclarePublic("part") = "1";
  EXPECT_EQ(expression.Evaluate(runtime_), Value(24));
  EXPECT_EQ(Output("c = 'Say'|&c.('R&D &part')"), "R&D 1;");
}

TEST_F(Expressions, TypesLookupsAndTheHost) {
  runtime_.PageNumber() = 7;
  runtime_.DeclarePublic("host") =
      MakeHostObject({{"Twice", [](auto values) { return values[0].AsText() + values[0].AsText(); }}});
  ExpectOutputs({
      {"RELEASE _pageno|Say(_pageno, host.twice('ab'))", "7;abab;"},
      {"USE clients|Say(TYPE('notes'), VARTYPE(notes), TYPE('clients.id'), VARTYPE(nope), VARTYPE(no.pe), "
       "TYPE('host.x'))",
       "M;C;N;U;U;U;"},
      {"USE orders|GO 4|Say(TYPE('amount'), VARTYPE(amount), VARTYPE(amount, .T.))", "N;X;N;"},
      {"USE clients|SELECT 0|Say(LOOKUP(clients.name, 3, clients.id), RECNO('clients'), LOOKUP(clients.id, "
       "'Z', clients.name))",
       "Bob;3;0;"},
  });
}

TEST_F(Expressions, Arrays) {
  // The rows are (b, 1), (c, 2) and (a, 3). A single subscript counts along them, so a[4] is 2,
  // and sorting moves whole rows.
  const std::string table =
      "DIMENSION a[3, 2]|FOR i = 1 TO 3|a[i, 1] = SUBSTR('bca', i, 1)|a[i, 2] = i|NEXT|";
  ExpectOutputs({
      {table +
           "Say(ALEN(a), ALEN(a, 1), ALEN(a, 2), a[4], AELEMENT(a, 3, 1), ASUBSCRIPT(a, 4, 2), TYPE('a', 1))",
       "6;3;2;2;5;2;A;"},
      {table + "Say(ASCAN(a, 2), ASCAN(a, 'A'), ASCAN(a, 'A', -1, -1, 1, 9), ASCAN(a, 'b', 2))", "4;0;3;0;"},
      {table + "ASORT(a)|Say(a[1, 2], a[2, 2])|ASORT(a, 2, -1, 1)|Say(a[1], a[3], a[5])", "3;1;a;c;b;"},
      {table + "ADEL(a, 1)|Say(a[1], a[5])|AINS(a, 2)|ACOPY(a, b)|Say(b[2, 1], b[3, 1])", "c;.F.;.F.;a;"},
      {table + "DIMENSION a[4, 2]|Say(a[3, 2], a[4, 1])|a = 0|Say(a[8])", "3;.F.;0;"},
      {"Say(ALINES(a, 'x' + CHR(13) + CHR(10) + 'y' + CHR(10)), a[2], ALINES(a, ' p ,,q', 5, ','), a[1] + "
       "a[2])",
       "2;y;2;pq;"},
  });
}

TEST_F(Expressions, FaultsAreNamed) {
  EXPECT_THAT([&] { runtime_.Evaluate("1 + 'a'"); }, FailsWith("\"1 + 'a'\": type mismatch"));
  ExpectFailures({
      {"= 1 +", "a value is expected"},
      {"= 'open", "closing quote"},
      {"= (1 2)", "syntax error at \"2)\""},
      {"= 1e999", "syntax error"},
      {"= {^2021-02-30}", "no valid date"},
      {"= {^2021-02-03} + 1e30", "out of range"},
      {"= $900000000000000 * 100", "out of range"},
      {"= 1 / 0", "division by zero"},
      {"= 10 ^ 400", "overflow"},
      {"= SUBSTR('a')", "SUBSTR(): too few arguments"},
      {"= Missing(1)", "no function or program MISSING"},
      {"DIMENSION a[2, 2]|= a[1, 3]", "outside the array"},
      {"DIMENSION a[1e9, 1e9]", "an array must have"},
      {"s = 'ab'|DO WHILE .T.|s = s + s|ENDDO", "too long"},
  });
}

TEST_F(Expressions, LengthIsFreeButNestingIsBounded) {
  EXPECT_EQ(runtime_.Evaluate("0" + Repeat("+1", 20000)), Value(20000));
  EXPECT_EQ(runtime_.Evaluate(Repeat(".F. OR ", 20000) + ".T."), Value(true));
  for (const char* opener : {"(", "-", "NOT ", "ABS(", "a.", "1=", "a[", "f(@"}) {
    EXPECT_THAT([&] { Expression(Repeat(opener, 20000) + "x"); }, FailsWith("nested too deeply")) << opener;
  }
  // Each call of f sits inside 60 IF blocks and 120 ABS calls, so one level of recursion costs far
  // more than a bare call would.
  const std::string deepCall =
      Repeat("IF .T.|", 60) + "= " + Repeat("ABS(1+", 120) + "f()" + Repeat(")", 120) + Repeat("|ENDIF", 60);
  // TYPE answers U for text it cannot evaluate, yet this error must pass through it: otherwise the
  // doubled TYPE(x) would branch at each level.
  ExpectFailures({
      {"x = 'EVALUATE(x)'|= EVALUATE(x)", "nested too deeply"},
      {"x = 'TYPE(x) + TYPE(x)'|= TYPE(x)", "nested too deeply"},
      {"f()|FUNCTION f|" + deepCall, "nested too deeply"},
      {Repeat("IF .T.|", 20000), "nested too deeply"},
      {"= CREATEOBJECT('a')|DEFINE CLASS a AS a|ENDDEFINE", "nested too deeply"},
  });
}

// Reads "?" as 42, "x IS NULL", and every name as its own spelling.
class Dialect : public ExpressionParser {
 public:
  explicit Dialect(TokenStream& tokens) : ExpressionParser(tokens, TextMatch::kShorter) {}

 private:
  NodePtr ParseOwnPrimary() override { return Tokens().Accept("?") ? MakeConstant(42) : nullptr; }
  NodePtr ParseOwnComparison(const NodePtr& left) override {
    // Returning nullptr leaves the comparison to the base parser, so no token may be consumed
    // before that.
    if (!Tokens().AcceptKeyword("IS NULL")) return nullptr;
    // The node is evaluated after parsing, so the lambda keeps its own copy of the pointer instead
    // of the reference.
    return MakeNode([left](Runtime& runtime) { return left->Evaluate(runtime).IsNull(); });
  }
  NodePtr OnName(std::string qualifier, std::string name) override { return MakeConstant(qualifier + name); }
};

// NOT must bind more loosely than the added IS NULL, or it would be applied to the number 1.
// Parsing stops at ORDER and leaves the rest in the stream for the caller.
TEST_F(Expressions, ADialectExtendsTheParser) {
  TokenStream tokens("ABS(?) = 42 AND NOT 1 IS NULL AND a.b = 'ABC' ORDER BY 1");
  EXPECT_EQ(Dialect(tokens).ParseExpression()->Evaluate(runtime_), Value(true));
  EXPECT_EQ(tokens.ReadRest(), "ORDER BY 1");
}

}  // namespace
}  // namespace norvex::test

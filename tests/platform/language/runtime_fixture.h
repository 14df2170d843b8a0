#pragma once

#include "platform/files/file.h"
#include "platform/language/format.h"
#include "platform/language/runtime.h"
#include "tests/support/table_builder.h"
#include "tests/support/tools.h"

namespace norvex::test {

// Notes what it is asked, and answers a view with a cursor of one row or none.
class RecordedQueries : public QueryEngine {
 public:
  explicit RecordedQueries(std::string& log) : log_(log) {}

  void Execute(Runtime&, std::string_view statement) override { log_.append(statement).append(";"); }

  std::shared_ptr<Table> OpenView(Runtime&, const Database::View& view, bool withData) override {
    const auto cursor = CreateCursor(ParseColumns("SQL:C20"));
    if (withData) cursor->Append(std::vector<Value>{view.sql});
    return cursor;
  }

 private:
  std::string& log_;
};

// A run time with two tables on its search path, in which code tells what it sees by calling Say().
class RuntimeFixture : public testing::Test {
 protected:
  struct Case {
    std::string code;
    std::string expected;
  };

  RuntimeFixture() {
    WriteTable(folder_ / "Clients.DBF", "ID:I NAME:C5 NOTES:M", {{1, "Cy"}, {2, "Ann"}, {3, "Bob"}});
    WriteTable(folder_ / "orders.dbf", "CLIENT:I AMOUNT:N6.2?", {{3, 10}, {1, 20}, {3, 60}, {1, Null{}}});
    runtime_.searchPath = "nowhere; " + folder_.Path();
    runtime_.DefineFunction("Say", [this](std::span<const Value> values) {
      for (const Value& value : values) said_ += Text(value) + ";";
      return true;
    });
  }

  std::string Text(const Value& value) {
    if (value.Is(Value::Type::kNumber)) return DefaultText(value, runtime_.GetSettings());
    const std::string text = Transform(value, "", runtime_.GetSettings());
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  std::string Said() { return std::exchange(said_, ""); }

  // A vertical bar stands for a line break.
  std::string Output(std::string code) {
    std::ranges::replace(code, '|', '\n');
    runtime_.Run(code);
    return Said();
  }

  void ExpectOutputs(const std::vector<Case>& cases) {
    for (const auto& [code, expected] : cases) {
      SCOPED_TRACE(code);
      EXPECT_NO_THROW(EXPECT_EQ(Output(code), expected));
      runtime_.Session().CloseAll();
    }
  }

  void ExpectFailures(const std::vector<Case>& cases) {
    for (const Case& failing : cases) {
      EXPECT_THAT([&] { Output(failing.code); }, FailsWith(failing.expected)) << failing.code.substr(0, 200);
      runtime_.Session().CloseAll();
    }
  }

  TemporaryFolder folder_;
  std::string said_;
  Runtime runtime_{std::make_unique<RecordedQueries>(said_)};
};

}  // namespace norvex::test

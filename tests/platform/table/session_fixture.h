#pragma once

#include "platform/files/file.h"
#include "platform/table/data_session.h"
#include "tests/support/table_builder.h"
#include "tests/support/tools.h"

namespace norvex::test {

using Records = std::vector<RecordNumber>;

// A data session whose only expressions are the names of fields.
class SessionFixture : public testing::Test {
 protected:
  Formula FieldNamed(std::string_view name) {
    return {std::string(name), [this, field = std::string(name)] {
              ++evaluations_;
              WorkArea& area = *session_.Selected();
              return area.Field(area.GetTable().FindColumn(field).value());
            }};
  }

  WorkArea& OpenCursor(const std::string& alias, const std::string& columns, const Rows& rows) {
    WorkArea& area = session_.Open(CreateCursor(ParseColumns(columns)), alias);
    for (const auto& row : rows) area.Append(row);
    area.GoTop();
    return area;
  }

  // What `look` sees on a walk from the top. Walking back from end of file must see the same.
  template <typename Look>
  static auto Walk(WorkArea& area, Look look) {
    std::vector<decltype(look())> forward;
    std::vector<decltype(look())> backward;
    for (area.GoTop(); !area.Eof(); area.Skip(1)) forward.push_back(look());
    for (area.Skip(-1); !area.Bof(); area.Skip(-1)) backward.insert(backward.begin(), look());
    EXPECT_EQ(backward, forward);
    return forward;
  }

  static Records Walk(WorkArea& area) {
    return Walk(area, [&] { return area.RecNo(); });
  }

  // 0 when the key is not found.
  static RecordNumber Sought(WorkArea& area, const Value& key, std::string_view tag = {}) {
    const bool found = area.Seek(key, tag);
    EXPECT_EQ(area.Found(), found);
    EXPECT_NE(area.Eof(), found);
    return found ? area.RecNo() : 0;
  }

  TemporaryFolder folder_;
  std::string path_ = folder_ / "data.dbf";
  int evaluations_ = 0;
  DataSession session_{1, [this](std::string_view source) { return FieldNamed(source); }};
};

}  // namespace norvex::test

#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/excel/cell.h"
#include "platform/office/xml_stream.h"

namespace norvex::excel {

inline constexpr std::string_view kSpreadsheetNamespace =
    "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// The styles member of a workbook: each different look of a cell, once.
class Styles {
 public:
  // The number by which a sheet refers to the cell's look.
  int NumberOf(const Cell& cell);

  void Write(office::XmlStream& xml) const;

 private:
  struct Style {
    int font;
    int fill;
    int numberFormat;
    office::Alignment alignment;
    bool severalLines;
    bool quotePrefix;

    // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 takes the defaulted <=> for a literal 0
    auto operator<=>(const Style&) const = default;
  };

  // Numbers values in the order in which they first come.
  template <typename T>
  struct Table {
    int NumberOf(const T& value) {
      const auto [entry, isNew] = numbers.try_emplace(value, first + static_cast<int>(values.size()));
      if (isNew) values.push_back(value);
      return entry->second;
    }

    int first;  // the numbers below are Excel's own
    std::vector<T> values;
    std::map<T, int> numbers;
  };

  void WriteNumberFormats(office::XmlStream& xml) const;
  void WriteFonts(office::XmlStream& xml) const;
  void WriteFills(office::XmlStream& xml) const;
  void WriteCellFormats(office::XmlStream& xml) const;

  Table<std::string> numberFormats_{164};
  Table<office::Font> fonts_{1};
  Table<office::Color> fills_{2};
  Table<Style> styles_{1};
};

}  // namespace norvex::excel

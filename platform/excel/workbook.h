#pragma once

#include <deque>
#include <string_view>

#include "platform/excel/sheet.h"
#include "platform/office/shape.h"

namespace norvex::excel {

// The major version of Excel that this layer stands for.
inline constexpr int kVersion = 16;

// A workbook in memory. It begins with one sheet, and a sheet stays at its address for as long as it lives.
class Workbook {
 public:
  Workbook() { AddSheet(); }
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  // The new sheet is named "Sheet" and its number, comes in front of the others and is the active one.
  Sheet& AddSheet();
  Sheet& ActiveSheet() { return sheets_.front(); }
  // In the order of the tabs, from 0.
  Sheet& SheetAt(size_t position) { return sheets_.at(position); }
  size_t SheetCount() const { return sheets_.size(); }

  // What a new shape starts from.
  office::Shape& ShapeDefaults() { return resources_.defaults; }

  // Writes an .xlsx file in place of any of that name. Throws, leaving no file, when that fails.
  void SaveAs(std::string_view path) const;

 private:
  office::ShapeResources resources_;
  std::deque<Sheet> sheets_;
};

}  // namespace norvex::excel

#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "platform/excel/sheet.h"
#include "platform/office/shape.h"

namespace norvex::excel {

// The major version of Excel that this layer stands for.
inline constexpr int kVersion = 16;

// A workbook. It begins with one sheet, and a sheet stays at its address for as long as it is held.
class Workbook {
 public:
  Workbook();
  ~Workbook();
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  // The new sheet is named "Sheet" and its number, comes in front of the others and is the active one. While
  // the workbook is saved as it goes, the sheet that was active goes into the file.
  Sheet& AddSheet();
  Sheet& ActiveSheet() { return sheets_.front(); }
  // Those in the file and those held.
  size_t SheetCount() const { return savedSheets_ + sheets_.size(); }

  // What a new shape starts from.
  office::Shape& ShapeDefaults() { return resources_.defaults; }

  // Saves the workbook as it goes, so that a long one needs no more memory than a sheet: from now on the
  // active sheet goes into the file as soon as the next one is added, and SaveAs() with the same path ends
  // the file. Throws when the file cannot be made.
  void StartSaveAs(std::string_view path);
  // Writes an .xlsx file in place of any of that name. Throws, leaving a file of that name as it was, when
  // that fails, and also when sheets have gone into another file.
  void SaveAs(std::string_view path);

 private:
  class Writer;

  office::ShapeResources resources_;
  std::deque<Sheet> sheets_;        // in the order of the tabs
  size_t savedSheets_ = 0;          // in the file, no longer held
  std::unique_ptr<Writer> writer_;  // while the workbook is saved as it goes
  std::string savingTo_;
};

}  // namespace norvex::excel

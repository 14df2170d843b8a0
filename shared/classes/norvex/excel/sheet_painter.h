#pragma once

#include <optional>

#include "platform/excel/sheet.h"
#include "platform/language/settings.h"
#include "shared/classes/norvex/engine/diagnostics.h"
#include "shared/classes/norvex/engine/placed_object.h"

namespace norvex {

// Puts placed objects on one sheet. Their lengths are points from its corner.
class SheetPainter {
 public:
  struct Options {
    bool fillsBoxes;  // shapes lie in front of cells, so a fill would hide them
    bool lExcelVerMoreOrEqual_9;
  };

  // `settings` are those that the report's numbers were printed with.
  SheetPainter(excel::Sheet& sheet, Options options, const Settings& settings, Diagnostics& diagnostics)
      : sheet_(sheet), options_(options), settings_(settings), diagnostics_(diagnostics) {}

  excel::Sheet& Sheet() const { return sheet_; }

  // As a floating shape.
  void Draw(const PlacedObject& object) const;

  // A printed number becomes a numeric cell, anything else a text. What cannot have the range, because there
  // is none, it is taken or the text is too long for a cell, becomes a text box.
  void PutInCell(const PlacedObject& text, const std::optional<excel::Range>& range) const;

  // That of the letters, in a cell or a text box, by what lies on the sheet already.
  Color TextColor(const PlacedObject& text) const;

 private:
  void DrawText(const PlacedObject& text) const;
  excel::Cell CellOf(const PlacedObject& text) const;

  excel::Sheet& sheet_;
  Options options_;
  const Settings& settings_;
  Diagnostics& diagnostics_;
};

}  // namespace norvex

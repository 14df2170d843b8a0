#pragma once

#include <string_view>

#include "platform/excel/sheet.h"
#include "platform/excel/styles_xml.h"
#include "platform/office/package.h"

namespace norvex::excel {

// What a sheet's member needs to know of the workbook around it.
struct SheetContext {
  Styles& styles;
  std::string_view drawingId;  // the relationship to its shapes; empty when it has none
  bool active = false;
};

void WriteSheet(office::XmlStream& xml, office::Relationships& relationships, const Sheet& sheet,
                const SheetContext& context);

}  // namespace norvex::excel

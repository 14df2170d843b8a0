#pragma once

#include "platform/excel/sheet.h"
#include "platform/office/package.h"

namespace norvex::excel {

// The member that holds a sheet's shapes.
void WriteDrawing(office::XmlStream& xml, office::Relationships& relationships, const Sheet& sheet);

}  // namespace norvex::excel

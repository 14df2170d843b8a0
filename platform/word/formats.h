// The files that a document can be saved as. Each writer throws when its file cannot be written.
#pragma once

#include <string>

#include "platform/word/document.h"

namespace norvex::word {

void WriteDocx(const Document& document, const std::string& path);
void WriteRtf(const Document& document, const std::string& path);
void WriteHtml(const Document& document, const std::string& path);

}  // namespace norvex::word

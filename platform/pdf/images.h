#pragma once

#include "platform/pdf/document.h"

namespace norvex::pdf {

// The image object for the content of a picture file. Throws for a damaged picture.
Object MakeImage(Document& document, std::string_view bytes);

}  // namespace norvex::pdf

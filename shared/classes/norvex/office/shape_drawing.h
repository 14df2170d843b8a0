// How the Word and Excel writers draw a placed object as a floating shape. The object's lengths are points
// from the origin of the shapes. Each shape gets the object's link.
#pragma once

#include "platform/office/shape.h"
#include "shared/classes/norvex/engine/diagnostics.h"
#include "shared/classes/norvex/engine/preview_pages.h"

namespace norvex {

// What a document's shapes start from since version 9: no outline and no inner margins.
office::Shape DefaultShapeStyle();

// A row of the preview as an object to draw: in points from `left` and `top` but never left of `left`, with
// its pen thinner by the fraction `lineFactor`. Only filled boxes still stretch.
PlacedObject FromPreview(const PreviewRow& row, double left, double top, double lineFactor);

// A stretching line or box goes behind all other shapes. A line shows whatever its background mode.
// `patternTransparency` is that of a transparent box with a fill pattern.
office::Shape& DrawLine(office::Shapes& shapes, const PlacedObject& line);
office::Shape& DrawBox(office::Shapes& shapes, const PlacedObject& box, double patternTransparency);

// Sized by the report's choice and cut at the frame. Null, after a warning, for a picture that has vanished
// or cannot be decoded.
office::Shape* DrawPicture(office::Shapes& shapes, const PlacedObject& picture, Diagnostics& diagnostics);

// The outline and the inner margins stay those of the default style.
office::Shape& DrawTextBox(office::Shapes& shapes, const PlacedObject& text);

office::Font FontOf(const PlacedObject& text);
// The size in points at which the documents show a text of the report's font size.
double TextSizeOf(int fontSize);

}  // namespace norvex

// The markup of a shape that is the same in a document and in a workbook. The prefix "a" must stand for
// kDrawingNamespace and "r" for kRelationshipsNamespace. `element` is the host's name for the outer element.
#pragma once

#include <string_view>

#include "platform/office/package.h"
#include "platform/office/shape.h"
#include "platform/office/xml_stream.h"

namespace norvex::office {

inline constexpr std::string_view kDrawingNamespace = "http://schemas.openxmlformats.org/drawingml/2006/main";

// `value` rounded and kept between the limits; the lower limit for what is not a number.
int RoundWithin(double value, int lowest, int highest);

// Points in the unit of all drawing markup, kept within what the markup can hold.
int ToEmu(double points);

// The id, which is unique in the member, a name made from it, and the link ("xdr:cNvPr", "wp:docPr").
void WriteIdentity(XmlStream& xml, std::string_view element, const Shape& shape, int id,
                   Relationships& relationships);

// The frame, geometry, fill and line ("xdr:spPr", "wps:spPr"). `geometry` names a preset other than the usual
// one for the shape's type.
void WriteShapeProperties(XmlStream& xml, std::string_view element, const Shape& shape,
                          std::string_view geometry = {});

// A picture stretched over its frame, less what its crop leaves out ("xdr:blipFill", "pic:blipFill"); `id` is
// from Relationships::AddPicture().
void WritePictureFill(XmlStream& xml, std::string_view element, const Crop& crop, std::string_view id);

// The wrapping and inner margins of a text box ("a:bodyPr", "wps:bodyPr").
void WriteBodyProperties(XmlStream& xml, std::string_view element, const TextFrame& textFrame);

void WriteSolidFill(XmlStream& xml, Color color, double transparency = 0);

}  // namespace norvex::office

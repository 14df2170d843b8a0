/*
 * Puts a result code into words with a single switch, keeping no state and calling nothing else.
 */
#include "shared/classes/norvex/engine/result_code.h"

namespace norvex {

// The view refers to a string literal, which lives as long as the program, so a caller may keep it
// and has nothing to free. The phrases start in lower case and have no full stop, to fit into a
// longer message.
std::string_view Describe(ResultCode code) {
  switch (code) {
    case cnOK: return "done";
    case cnNO_PARAMETERS: return "no report is named, or this writer cannot run one";
    case cnREP_FILE_NOT_FOUND: return "the report file does not exist";
    case cnNO_OPEN_TABLE: return "no table is open";
    case cnCANNOT_INSTANCE_WORD_APP: return "the Word document cannot be started or printed";
    case cnNO_HEADER_RECORD: return "this is not a report definition";
    case cnERR_CREATING_FILE: return "the output file cannot be written";
    case cnUSER_INTERRUPTED: return "stopped by the user";
    case cnDE_INIT_RETURN_FALSE: return "the data environment did not start";
    case cnCANNOT_INSTANCE_EXCEL_APP: return "the Excel workbook cannot be started or printed";
    case cnCANNOT_INSTANCE_PREVIEW_FORM: return "the preview window cannot be opened";
    case cnCANNOT_INSTANCE_OUTLOOK_APP: return "the mail can be neither sent nor shown";
    case cnCANNOT_INSTANCE_HTML_FILE: return "the HTML file cannot be written";
    case cnPAGEHEADER_BAND_IS_TOO_LARGE: return "the page header band is taller than the page";
    case cnTITLE_BAND_IS_TOO_LARGE: return "the title band is taller than the page";
    case cnCANNOT_INSTANCE_BMP_FILE: return "the bitmap file cannot be created";
    // Falls through to the next label, so the phrase alone does not tell these two codes apart.
    case cnCANNOT_CREATE_COMPATIBLE_BITMAP:
    case cnCOMPATIBLE_BITMAP_SELECTION_FAILED: return "there is no room for the bitmap";
    case cnFORM_TO_COMPATIBLE_BIT_FAILED: return "the page cannot be captured";
    case cnOUT_OF_PAGES_RANGE: return "there is no such page";
    case cnTHERE_IS_NO_PAGES_TO_PRINT: return "no page is chosen";
    case cnCANNOT_CREATE_BMP_FILE: return "the bitmap file cannot be written";
    case cnCANNOT_INSTANCE_PDF_FILE: return "the PDF file cannot be written";
    case cnCANNOT_INSTANCE_XML_FILES: return "the XML file cannot be written";
    case cnNO_DE_OBJECT: return "the report has no data environment";
    // Takes any code without a case of its own. With a default present, compilers commonly do not
    // warn about an enumerator left out, so a new code gets this general phrase until a case is
    // added.
    default: return "the conversion failed";
  }
}

}  // namespace norvex

#pragma once

#include <cstdint>
#include <string>

#include "shared/classes/norvex/engine/setting.h"

namespace norvex {

enum ExportFileType : int {
  cnWORD = 1,
  cnHTML = 2,
  cnRTF = 3,
  cnEXCEL = 4,
  cnXML = 5,
  cnPREVIEW = 6,
  cnBMP = 7,
  cnPDF = 8,
};

enum ScopeClauseType : int {
  cnSCOPE_CLAUSE_ALL = 1,
  cnSCOPE_CLAUSE_NEXT = 2,
  cnSCOPE_CLAUSE_RECORD = 3,
  cnSCOPE_CLAUSE_REST = 4,
};

enum OutPutType : int { cnOUTPUT_SCREEN = 1, cnOUTPUT_PRINT = 2, cnOUTPUT_EMAIL = 3, cnOUTPUT_FILE = 4 };

// Which records are printed, and with which bands: all that the number of pages depends on.
struct RunSettings {
  Setting<int, Between<cnSCOPE_CLAUSE_ALL, cnSCOPE_CLAUSE_REST>> nScopeClauseType{cnSCOPE_CLAUSE_ALL};
  Setting<int64_t, AtLeast<0>> nScopeRecords{0, kIgnoreOthers};
  Setting<int64_t, AtLeast<0>> nScopeRecordNumber{0, kIgnoreOthers};
  std::string cFORExpression;
  std::string cWHILEExpression;
  std::string cHeadingText;  // centred in the page header
  bool lPlain = false;       // no page header and no heading
  bool lSummary = false;     // no detail bands
};

// What becomes of the finished file.
struct DeliverySettings {
  Setting<int, Between<cnOUTPUT_SCREEN, cnOUTPUT_FILE>> nOutPutType{cnOUTPUT_FILE};
  bool lAsAttachment = false;
  bool lDisplayBeforeEMail = false;
  std::string cSendTo;
  std::string cSendCc;
  std::string cSubject;
};

// What a caller may set on any writer before a run.
struct ExportSettings : RunSettings, DeliverySettings {
  Setting<int, OneOf<1250, 1251, 1252, 1255>> nCodePage{1252};
  std::string cExportFileName;  // empty: the report's stem
  std::string cSaveFolder;      // empty: the report's folder
  bool lDisplayStatus = false;
  bool lKeepImgFileWithOutPut = false;
  bool lPlainExcel = true;
  bool lPlainExcelFull = false;
  bool lIncludeFont = false;
};

}  // namespace norvex

#pragma once

#include <string>

#include "shared/classes/norvex/engine/report_codes.h"
#include "shared/classes/norvex/engine/setting.h"

namespace norvex {

enum WindowState : int { kWindowNormal = 0, kWindowMinimized = 1, kWindowMaximized = 2 };
enum DockType : int { kNotDocked = -1, kDockTop = 0, kDockLeft = 1, kDockRight = 2, kDockBottom = 3 };

// How the preview window and its toolbar first appear.
struct PreviewSettings {
  std::string cPrintPreviewFormTitle = "Report Print Preview";
  Setting<int, Between<kWindowNormal, kWindowMaximized>> nWindowState{kWindowMaximized};
  Setting<int, AtLeast<1>> nDefaultPageNumber{1};
  Setting<Color, AtLeast<1>> nBackGroundColor{0x606060};

  std::string cPrintPreviewToolBarTitle = "Report Print Preview";
  Setting<int, Between<kNotDocked, kDockBottom>> nToolBarDockType{kNotDocked};
  // Of a toolbar that is not docked, in pixels from the top left corner of the page view.
  Setting<int, AtLeast<0>> nToolBarPositionLeft{0};
  Setting<int, AtLeast<0>> nToolBarPositionTop{25, 0};

  bool lToolBarDisplay = true;
  bool lToolBarPrint = true;
  bool lToolBarFind = true;
  bool lToolBarZoom = true;
  bool lToolBarNorvWord = true;
  bool lToolBarNorvRTF = true;
  bool lToolBarNorvExcel = true;
  bool lToolBarNorvHTML = true;
  bool lToolBarNorvBMP = true;
  bool lToolBarNorvPDF = true;
};

}  // namespace norvex

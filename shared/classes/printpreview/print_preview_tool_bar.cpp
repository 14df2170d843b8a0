/*
 * Builds the preview window's tool bar and keeps its controls and its position in step with that
 * window. The Add methods register each control in controls_ with an optional rule, a query on the
 * form, and Refresh() later asks these rules which controls to enable. Clicks go straight to the
 * form, except for print and the exports, which go out through onExportRequested. The constructor
 * docks the bar; if the settings want it floating, Place() turns it into a window that follows the
 * page. DescribePlace() writes the current place back to the settings.
 */
#include "shared/classes/printpreview/print_preview_tool_bar.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QScreen>
#include <array>

#include "platform/desktop/qt/gui_session.h"
#include "shared/classes/printpreview/print_preview_form.h"
#include "shared/classes/printpreview/print_preview_page.h"
#include "shared/resources/resources.h"

namespace norvex {
namespace {

using Form = PrintPreviewForm;

// By DockType.
constexpr std::array kDockAreas{Qt::TopToolBarArea, Qt::LeftToolBarArea, Qt::RightToolBarArea,
                                Qt::BottomToolBarArea};

struct ExportButton {
  ExportFileType fileType;
  const char* name;
  const char* toolTip;
  const char* picture;
  const char* dialogIcon;
  // Points at the flag that decides whether the button is shown, so one loop can read a different
  // setting for each row.
  bool PreviewSettings::*isShown;
};

// The buttons appear in this order. The table has static storage, which lets the click handlers
// keep references to its rows.
constexpr std::array<ExportButton, 7> kExportButtons{{
    {cnPREVIEW, "cmdPrint", "Print Report", "bmp/Norvprn.bmp", "ico/NorvPrn.ico",
     &PreviewSettings::lToolBarPrint},
    {cnWORD, "cmdNorvWord", "Export Report to Word", "bmp/Norvdoc.bmp", "ico/NorvDOC.ico",
     &PreviewSettings::lToolBarNorvWord},
    {cnRTF, "cmdNorvRTF", "Export Report to RTF", "bmp/Norvrtf.bmp", "ico/NorvRTF.ico",
     &PreviewSettings::lToolBarNorvRTF},
    {cnEXCEL, "cmdNorvExcel", "Export Report to Excel", "bmp/Norvxls.bmp", "ico/NorvXLS.ico",
     &PreviewSettings::lToolBarNorvExcel},
    {cnHTML, "cmdNorvHTML", "Export Report to HTML", "bmp/Norvhtm.bmp", "ico/NorvHTML.ico",
     &PreviewSettings::lToolBarNorvHTML},
    {cnPDF, "cmdNorvPDF", "Export Report to PDF", "bmp/Norvpdf.bmp", "ico/NorvPDF.ico",
     &PreviewSettings::lToolBarNorvPDF},
    {cnBMP, "cmdNorvBMP", "Export Report Page to BMP", "bmp/Norvbmp.bmp", "ico/NorvBMP.ico",
     &PreviewSettings::lToolBarNorvBMP},
}};

}  // namespace

PrintPreviewToolBar::PrintPreviewToolBar(PrintPreviewForm& form)
    : QToolBar(ToQString(form.Renderer().cPrintPreviewToolBarTitle), &form), oPrintPreviewForm(form) {
  setIconSize({24, 24});
  setAttribute(Qt::WA_AlwaysShowToolTips);
  AddPagingAndFind();
  AddZoomList();
  AddExportButtons();
  AddButton("cmdExit", "", "bmp/exitprintpreview.bmp", nullptr, [&form] { form.Release(); });
  // Has to follow the Add methods, which fill controls_.
  Refresh();

  const PreviewSettings& settings = form.Renderer();
  // A dock type below kDockTop is raised to it before it serves as an index. With kNotDocked the
  // bar is added here but stays hidden until Place() is called.
  form.addToolBar(kDockAreas[std::max<int>(settings.nToolBarDockType, kDockTop)], this);
  setVisible(settings.lToolBarDisplay && settings.nToolBarDockType != kNotDocked);
}

void PrintPreviewToolBar::AddPagingAndFind() {
  Form& form = oPrintPreviewForm;
  AddButton("cmdFirstPage", "First Page", "bmp/toppage.bmp", &Form::CanGoBack,
            [&form] { form.GoToFirstPage(); });
  AddButton("cmdPrevPage", "Previous Page", "bmp/prevpage.bmp", &Form::CanGoBack,
            [&form] { form.GoToPreviousPage(); });
  AddSeparator();
  AddButton("cmdFind", "Find", "bmp/binocular.bmp", &Form::ReportIsDone, [&form] {
    form.ShowFindDialog();
  })->setVisible(form.Renderer().lToolBarFind);
  AddSeparator();
  AddButton("cmdNextPage", "Next Page", "bmp/nextpage.bmp", &Form::CanGoOn, [&form] { form.GoToNextPage(); });
  AddButton("cmdLastPage", "Last Page", "bmp/bottompage.bmp", &Form::CanGoToEnd,
            [&form] { form.GoToLastPage(); });
  AddSeparator();
}

void PrintPreviewToolBar::AddZoomList() {
  auto* cboZoom = new QComboBox(this);
  cboZoom->setObjectName("cboZoom");
  cboZoom->setToolTip("Zoom");
  cboZoom->setFocusPolicy(Qt::NoFocus);
  cboZoom->addItems({"100%", "75%", "50%", "25%", "10%", "Zoom"});
  // Connected after the items are added: the first item moves the current index from -1 to 0,
  // which would already call ChangeScale(). The item order must match the zoom constants, since
  // "50%" at index 2 gives kZoom100 + 2.
  connect(cboZoom, &QComboBox::currentIndexChanged, this,
          [this](int index) { oPrintPreviewForm.Page().ChangeScale(kZoom100 + index); });
  controls_.push_back({addWidget(cboZoom), &Form::ReportIsDone});
  // A widget in a tool bar is shown and hidden through its action, and AddSeparator() tests that
  // same action.
  controls_.back().action->setVisible(oPrintPreviewForm.Renderer().lToolBarZoom);
  AddSeparator();
}

void PrintPreviewToolBar::AddExportButtons() {
  for (const ExportButton& button : kExportButtons) {
    const auto click = [this, &button] {
      if (button.fileType == cnBMP && oPrintPreviewForm.isMinimized()) oPrintPreviewForm.showMaximized();
      if (onExportRequested) onExportRequested(button.fileType, ResourceIcon(button.dialogIcon));
    };
    AddButton(button.name, button.toolTip, button.picture, &Form::ReportIsDone, click)
        ->setVisible(oPrintPreviewForm.Renderer().*button.isShown);
    if (button.fileType == cnPREVIEW) AddSeparator();
  }
  AddSeparator();
}

QAction* PrintPreviewToolBar::AddButton(const char* name, const char* toolTip, const char* picture,
                                        Rule isEnabled, std::function<void()> click) {
  // The tool tip is passed as the action's text, from which Qt derives the tip.
  QAction* action = addAction(ResourceIcon(picture), toolTip, this, std::move(click));
  widgetForAction(action)->setObjectName(name);
  controls_.push_back({action, isEnabled});
  return action;
}

// Not after a group whose controls are all hidden.
void PrintPreviewToolBar::AddSeparator() {
  QList<QAction*> shown = actions();
  shown.removeIf([](const QAction* action) { return !action->isVisible(); });
  // back() needs at least one visible action, and the two paging buttons added before the first
  // call provide it. With Find hidden, the last visible action is still the separator before it,
  // so no second one is added.
  if (!shown.back()->isSeparator()) addSeparator();
}

void PrintPreviewToolBar::Refresh() {
  const bool busy = oPrintPreviewForm.IsBusy();
  for (const auto& [action, isEnabled] : controls_) {
    // Being busy overrides the rules: even cmdExit, which has none, is disabled then.
    action->setEnabled(!busy && (!isEnabled || (oPrintPreviewForm.*isEnabled)()));
  }
}

void PrintPreviewToolBar::Place() {
  const PreviewSettings& settings = oPrintPreviewForm.Renderer();
  if (!settings.lToolBarDisplay || settings.nToolBarDockType != kNotDocked) return;
  // Changing the window flags hides the widget, hence the show() below. The size is adjusted
  // before MoveOverPage(), which uses it to limit the position.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowDoesNotAcceptFocus);
  adjustSize();
  MoveOverPage();
  show();
  // Both are watched, because the page can also move inside a window that stays where it is.
  oPrintPreviewForm.installEventFilter(this);
  oPrintPreviewForm.Page().installEventFilter(this);
}

// The window manager places the window some time after it was shown, and the contents bar comes later still.
bool PrintPreviewToolBar::eventFilter(QObject* watched, QEvent* event) {
  // While the bar is docked this does nothing, so the filters can stay installed. The event is
  // only observed and still reaches its receiver.
  if (event->type() == QEvent::Move && isFloating()) MoveOverPage();
  return QToolBar::eventFilter(watched, event);
}

void PrintPreviewToolBar::MoveOverPage() {
  const PreviewSettings& settings = oPrintPreviewForm.Renderer();
  // It must stay within reach, whatever the settings say.
  const QSize offset = QSize(settings.nToolBarPositionLeft, settings.nToolBarPositionTop)
                           .boundedTo((screen()->availableSize() - size()).expandedTo({0, 0}));
  // The offset counts from the page's top left corner. On a screen with 1920 by 1040 available, a
  // bar of 600 by 40 gets an offset of at most 1320 and 1000.
  move(oPrintPreviewForm.Page().mapToGlobal(QPoint(offset.width(), offset.height())));
}

void PrintPreviewToolBar::DockIfFloating() {
  if (!isFloating()) return;
  oPrintPreviewForm.addToolBar(Qt::TopToolBarArea, this);
  show();
}

void PrintPreviewToolBar::DescribePlace(PreviewSettings& settings) const {
  // For a hidden bar the settings keep what they hold.
  if (isHidden()) return;
  const auto* area = std::ranges::find(kDockAreas, oPrintPreviewForm.toolBarArea(this));
  // A floating position is taken relative to the page, the same base from which MoveOverPage()
  // reads it.
  const QPoint position = isFloating() ? oPrintPreviewForm.Page().mapFromGlobal(pos()) : pos();
  settings.nToolBarDockType = isFloating() ? kNotDocked : static_cast<int>(area - kDockAreas.begin());
  settings.nToolBarPositionLeft = position.x();
  settings.nToolBarPositionTop = position.y();
}

// Nothing would bring it back.
void PrintPreviewToolBar::closeEvent(QCloseEvent* event) {
  event->ignore();
}

}  // namespace norvex

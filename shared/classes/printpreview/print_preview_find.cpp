/*
 * Builds the find dialog and steps through the hits in the preview table, one per press of the
 * button. Two page ranges steer it: scope_ is what the options chose and rest_ is what is left to
 * search, while nSelectedItemNumber passes over rows up to the last hit. FindNext() scans the
 * rest, may then scan the scope again, and either selects a hit through the form or turns to a
 * page without one. Restart() drops the highlight and sets the position back.
 */
#include "shared/classes/printpreview/print_preview_find.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "shared/classes/norvex/preview/text_search.h"
#include "shared/classes/printpreview/print_preview_form.h"
#include "shared/classes/printpreview/print_preview_page.h"
#include "shared/resources/resources.h"

namespace norvex {
namespace {

// Giving each control its parent at once makes the order of creation the tab order.
template <typename Control, typename... Arguments>
Control* Add(QLayout* layout, QWidget* parent, const char* name, const Arguments&... arguments) {
  // The parent goes last, after the caption, as the constructors of these controls expect.
  auto* control = new Control(arguments..., parent);
  control->setObjectName(name);
  layout->addWidget(control);
  return control;
}

}  // namespace

PrintPreviewFind::PrintPreviewFind(PrintPreviewForm& form) : CompanionDialog(form) {
  setWindowTitle("Find");
  setWindowIcon(ResourceIcon("ico/find.ico"));
  auto* grid = new QGridLayout(this);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  // The handler made in the search row uses cmdFind, which the next call creates, so the text must
  // not change in between.
  grid->addLayout(MakeSearchRow(), 0, 0, 1, 2);
  grid->addLayout(MakeButtons(), 0, 2, 2, 1);
  grid->addWidget(MakeOptions(), 1, 0);
  grid->addWidget(MakeScope(), 1, 1);
}

QLayout* PrintPreviewFind::MakeSearchRow() {
  auto* row = new QHBoxLayout;
  auto* lblLookFor = Add<QLabel>(row, this, "lblLookFor", "Look &for:");
  cmbText = Add<QComboBox>(row, this, "cmbText");
  cmbText->setEditable(true);
  // RememberText() adds the entries when a search runs; Enter in the box must not add them as
  // well.
  cmbText->setInsertPolicy(QComboBox::NoInsert);
  // Qt's own completer would extend the typed text to an earlier entry, and the search would look
  // for that.
  cmbText->setCompleter(nullptr);
  cmbText->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  lblLookFor->setBuddy(cmbText);
  row->setStretchFactor(cmbText, 1);
  connect(cmbText, &QComboBox::editTextChanged, this, [this](const QString& text) {
    cmdFind->setEnabled(!text.trimmed().isEmpty());
    Restart();
  });
  return row;
}

QLayout* PrintPreviewFind::MakeButtons() {
  auto* column = new QVBoxLayout;
  cmdFind = Add<QPushButton>(column, this, "cmdFind", "Find &next");
  cmdFind->setDefault(true);
  cmdFind->setEnabled(false);
  auto* cmdCancel = Add<QPushButton>(column, this, "cmdCancel", "Cancel");
  column->addStretch();
  connect(cmdFind, &QPushButton::clicked, this, &PrintPreviewFind::FindNext);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  return column;
}

QGroupBox* PrintPreviewFind::MakeOptions() {
  auto* box = new QGroupBox("Options", this);
  auto* column = new QVBoxLayout(box);
  chkCase = Add<QCheckBox>(column, box, "chkCase", " Match &case");
  chkMatchWholeWord = Add<QCheckBox>(column, box, "chkMatchWholeWord", " Match &whole word");
  chkWrapAround = Add<QCheckBox>(column, box, "chkWrapAround", " Wrap aroun&d");
  Add<QCheckBox>(column, box, "chkSearchBackward", " Search &backward")->setEnabled(false);
  connect(chkCase, &QCheckBox::toggled, this, &PrintPreviewFind::Restart);
  return box;
}

QGroupBox* PrintPreviewFind::MakeScope() {
  opgScope = new QGroupBox("Scope", this);
  opgScope->setObjectName("opgScope");
  auto* column = new QVBoxLayout(opgScope);
  optCurrentPage = Add<QRadioButton>(column, opgScope, "optCurrentPage", "Current &page");
  optFromFirstPage = Add<QRadioButton>(column, opgScope, "optFromFirstPage", "From fi&rst page");
  auto* optToTheEnd = Add<QRadioButton>(column, opgScope, "optToTheEnd", "To the &end of report");
  column->addStretch();
  optCurrentPage->setChecked(true);
  // Connected after the default is checked, so building the box calls no Restart(). A later switch
  // emits toggled for the option that goes off and for the one that comes on; the second Restart()
  // sees the final state.
  for (const QRadioButton* option : {optCurrentPage, optFromFirstPage, optToTheEnd}) {
    connect(option, &QRadioButton::toggled, this, &PrintPreviewFind::Restart);
  }
  return opgScope;
}

void PrintPreviewFind::EnableScope(bool enabled) {
  opgScope->setEnabled(enabled);
}

void PrintPreviewFind::setVisible(bool visible) {
  // Compared before the base class changes the state. A call that changes nothing keeps the
  // highlight and the place of the search; hiding the dialog ends both.
  if (visible != isVisible()) Restart();
  CompanionDialog::setVisible(visible);
  if (!visible) return;
  cmbText->setFocus();
  cmbText->lineEdit()->selectAll();
}

void PrintPreviewFind::changeEvent(QEvent* event) {
  CompanionDialog::changeEvent(event);
  // The report may have grown while another window was active. nSelectedItemNumber stays, so the
  // search still goes on after the last hit.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) SetStartEndPages();
}

void PrintPreviewFind::Restart() {
  oPrintPreviewForm.Page().Highlight(0);
  nSelectedItemNumber = 0;
  SetStartEndPages();
}

void PrintPreviewFind::SetStartEndPages() {
  const int active = oPrintPreviewForm.ActiveReportPage();
  // With page 4 of 10 active, the current page gives 4 to 4, from the first page gives 1 to 10,
  // and to the end gives 4 to 10.
  scope_ = rest_ = {.nStartPage = optFromFirstPage->isChecked() ? 1 : active,
                    .nEndPage = optCurrentPage->isChecked() ? active : oPrintPreviewForm.TotalReportPages()};
}

void PrintPreviewFind::RememberText() {
  const QString typed = cmbText->currentText();
  // The match is exact and minds case, so "Total" and "total" become two entries.
  if (cmbText->findText(typed.trimmed()) >= 0) return;
  // The box puts its first entry in place of the typed text.
  const QSignalBlocker quiet(cmbText);
  // The signals are blocked because editTextChanged would call Restart(), and FindNext() would no
  // longer see that it continues a search.
  cmbText->addItem(typed.trimmed());
  cmbText->setEditText(typed);
}

void PrintPreviewFind::FindNext() {
  RememberText();
  const bool continues = oPrintPreviewForm.Page().Highlighted() != 0;
  const int active = oPrintPreviewForm.ActiveReportPage();
  // The page count is read afresh, as the layout may have added pages. After hit 57 on page 3 of
  // 8, pages 3 to 8 are scanned for rows numbered above 57.
  rest_ = optCurrentPage->isChecked() ? PageRange{active, active}
                                      : PageRange{rest_.nStartPage, oPrintPreviewForm.TotalReportPages()};
  int64_t hit = Scan();
  // Wrapping needs an earlier hit: a fresh search has covered the scope already.
  if (!hit && continues && chkWrapAround->isChecked()) {
    rest_ = scope_;
    nSelectedItemNumber = 0;
    hit = Scan();
  }
  if (hit) return Select(*oPrintPreviewForm.Renderer().Table().Find(hit));
  TurnTo(continues ? rest_.nStartPage : scope_.nStartPage);
}

int64_t PrintPreviewFind::Scan() const {
  const TextSearch search{.text = cmbText->currentText().trimmed().toStdString(),
                          .matchCase = chkCase->isChecked(),
                          .wholeWord = chkMatchWholeWord->isChecked()};
  return oPrintPreviewForm.Renderer().Table().Search(
      rest_.nStartPage, rest_.nEndPage, [&](const RowText& row) {
        // This relies on object numbers that start above 0 and rise in the order of the search, or
        // hits would be passed over.
        return row.nObjectNumber > nSelectedItemNumber && row.look.IsText() && search.Matches(row.mSource);
      });
}

void PrintPreviewFind::Select(const PreviewRow& hit) {
  // Even the page that is shown: the layout may have added the hit to it since.
  oPrintPreviewForm.ShowPage(hit.nPage);
  oPrintPreviewForm.Page().Highlight(hit.nObjectNumber);
  oPrintPreviewForm.Page().ScrollIntoView(hit);
  rest_.nStartPage = hit.nPage;
  nSelectedItemNumber = hit.nObjectNumber;
}

void PrintPreviewFind::TurnTo(int page) {
  // Showing the same page again would end its highlight.
  if (page != oPrintPreviewForm.ActiveReportPage()) oPrintPreviewForm.ShowPage(page);
}

}  // namespace norvex

/*
 * Shows the report's contents beside the page and takes the user to an entry that is clicked.
 * Populate() makes a header button and a folder for each contents field, up to a limit, and docks
 * the bar only if there is at least one. A header click goes to OpenFolder(), which leaves a
 * single folder visible. An entry click goes to GoTo(), which looks up the object's row in the
 * renderer's table.
 */
#include "shared/classes/printpreview/shortcuts_bar_tool_bar.h"

#include <QBoxLayout>
#include <QPushButton>

#include "platform/desktop/qt/gui_session.h"
#include "platform/text/strings.h"
#include "shared/classes/printpreview/print_preview_form.h"
#include "shared/classes/printpreview/print_preview_page.h"
#include "shared/classes/printpreview/shortcuts_bar_folder.h"

namespace norvex {
namespace {

constexpr size_t kMostFolders = 8;

}  // namespace

ShortcutsBarToolBar::ShortcutsBarToolBar(PrintPreviewForm& form)
    : QDockWidget("Report content", &form), oPrintPreviewForm(form) {
  setFeatures(NoDockWidgetFeatures);
  auto* container = new QFrame(this);
  container->setFrameShape(QFrame::StyledPanel);
  auto* column = new QVBoxLayout(container);
  column->setContentsMargins({});
  column->setSpacing(0);
  setWidget(container);
  hide();
}

void ShortcutsBarToolBar::Populate() {
  for (const ContentsField& field : oPrintPreviewForm.Renderer().Model().aContentsField) {
    // Fields beyond the first kMostFolders get no folder.
    if (aFolders.size() < kMostFolders) AddFolder(field);
  }
  if (aFolders.empty()) return;
  OpenFolder(aFolders.front());
  oPrintPreviewForm.addDockWidget(Qt::LeftDockWidgetArea, this);
  show();
}

void ShortcutsBarToolBar::AddFolder(const ContentsField& field) {
  const PreviewFile& renderer = oPrintPreviewForm.Renderer();
  // The number is taken before the folder joins aFolders, so a blank caption in third place
  // becomes "Folder #3".
  const std::string caption = IsBlank(field.caption) ? "Folder #" + std::to_string(aFolders.size() + 1)
                                                     : std::string(Trim(field.caption));
  auto* folder = new ShortcutsBarFolder(ContentsEntries(renderer.Table(), field.key),
                                        ToQColor(renderer.nBackGroundColor));
  folder->onEntryClicked = [this](int64_t nObjectNumber) { GoTo(nObjectNumber); };
  aFolders.push_back(folder);

  // A single "&" would mark a shortcut key on the button. It is doubled after shortening, so the
  // extra characters don't count toward the length.
  auto* header = new QPushButton(ShortCaption(caption).replace("&", "&&"));
  header->setObjectName("FolderHeader");
  header->setToolTip(PlainToolTip(caption));
  header->setFocusPolicy(Qt::NoFocus);
  connect(header, &QPushButton::clicked, this, [this, folder] { OpenFolder(folder); });
  // Adding them to the layout also gives both widgets their parent, which then owns them.
  widget()->layout()->addWidget(header);
  widget()->layout()->addWidget(folder);
}

void ShortcutsBarToolBar::OpenFolder(const ShortcutsBarFolder* open) {
  // A click on the header of the open folder leaves it open.
  for (ShortcutsBarFolder* folder : aFolders) folder->setVisible(folder == open);
}

void ShortcutsBarToolBar::GoTo(int64_t nObjectNumber) {
  const auto row = oPrintPreviewForm.Renderer().Table().Find(nObjectNumber);
  if (!row) return;
  // The page is changed before scrolling, and only when the entry lies on another one.
  if (row->nPage != oPrintPreviewForm.ActiveReportPage()) oPrintPreviewForm.GoToPage(row->nPage);
  oPrintPreviewForm.Page().ScrollIntoView(*row);
}

}  // namespace norvex

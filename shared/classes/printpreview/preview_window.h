#pragma once

namespace norvex {

class WriterRegistry;

// Gives every "PreviewFile" that is created from now on its window. The window needs a QApplication, such as
// that of a QtDesktop that has a display; without one, Save() answers cnCANNOT_INSTANCE_PREVIEW_FORM.
void RegisterPreviewWindow(WriterRegistry& writers);

}  // namespace norvex

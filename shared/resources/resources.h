// The files of bmp/, ico/ and cursors/, compiled in. Paths begin with the folder and match in any letter
// case.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QString>

namespace norvex {

// A button picture or a window icon: ResourceIcon("bmp/norvpdf.bmp").
QIcon ResourceIcon(const QString& path);

QCursor ResourceCursor(const QString& path);

}  // namespace norvex

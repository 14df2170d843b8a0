#include "shared/resources/resources.h"

#include <QFile>
#include <QPixmap>

// The linker leaves out what nothing refers to, and the macro only works outside a namespace.
static void LinkResources() {
  Q_INIT_RESOURCE(norvex);
}

namespace norvex {
namespace {

QString ResourcePath(const QString& path) {
  LinkResources();
  return ":/norvex/" + path.toLower();
}

}  // namespace

QIcon ResourceIcon(const QString& path) {
  return QIcon(ResourcePath(path));
}

QCursor ResourceCursor(const QString& path) {
  constexpr int kHotSpotX = 10;
  constexpr int kHotSpotY = 12;
  QFile file(ResourcePath(path));
  QPixmap picture;
  const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  if (!picture.loadFromData(bytes, "cur")) return Qt::PointingHandCursor;
  return QCursor(picture, bytes[kHotSpotX], bytes[kHotSpotY]);
}

}  // namespace norvex

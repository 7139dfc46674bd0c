#include "qt/dropped_file.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace quorvel::qt {

std::optional<QString> DroppedFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return std::nullopt;
  const QList<QUrl> urls = data->urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return std::nullopt;
  // Only what the open dialog would offer: an existing file, not a folder or
  // a device.
  const QFileInfo file(urls.front().toLocalFile());
  if (!file.isFile()) return std::nullopt;
  return file.absoluteFilePath();
}

}  // namespace quorvel::qt

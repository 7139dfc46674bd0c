#pragma once

#include <QString>
#include <optional>

class QMimeData;

namespace quorvel::qt {

// The one local file that a drag carries, by its full path. Several files, a
// folder, a file that is not there, a remote address or plain text carry none.
std::optional<QString> DroppedFile(const QMimeData* data);

}  // namespace quorvel::qt

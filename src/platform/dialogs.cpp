/*
 * The services show the dialog, and Execute returns their answer.
 */
#include "platform/dialogs.h"

#include "platform/services.h"

namespace quorvel {

bool FileDialog::Execute() { return services_.ExecuteDialog(*this); }

}  // namespace quorvel

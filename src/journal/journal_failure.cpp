/*
 * Turns error numbers and caught exceptions into a JournalFailure: a plain reason for the window
 * and the system's own text as detail. Common file and memory errors get fixed wording; others use
 * strerror with a lowered first letter.
 */
#include "journal/journal_failure.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>

namespace quorvel {

std::string PlainReason(int error) {
  switch (error) {
    case ENOSPC: return "the disk is full";
    case EDQUOT: return "your disk quota is used up";
    case EFBIG: return "the journal reached the largest file allowed";
    case EACCES:
    case EPERM: return "no permission";
    case EROFS: return "the disk is read-only";
    case EIO: return "the disk reported an error";
    case ENOMEM: return "out of memory";
    case ENOENT: return "its folder is gone";
    case ENOTDIR: return "its folder is not a folder";
    case EMFILE:
    case ENFILE: return "too many files are open";
    default: break;
  }
  std::string text = std::strerror(error);
  // The first letter is lowered only when the second is not a capital, so "Permission denied"
  // becomes "permission denied" and a text that opens with an acronym keeps it.
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z' && (text.size() < 2 || text[1] > 'Z')) {
    text[0] = static_cast<char>(text[0] - 'A' + 'a');
  }
  return text;
}

JournalFailure FailureOf(const std::exception_ptr& error) {
  try {
    // Throwing again lets the catch clauses sort by type. std::system_error comes before
    // std::exception, which it derives from.
    std::rethrow_exception(error);
  } catch (const std::system_error& e) {
    return {PlainReason(e.code().value()), e.what()};
  } catch (const std::bad_alloc& e) {
    return {PlainReason(ENOMEM), e.what()};
  } catch (const std::exception& e) {
    return {"an error inside the editor", e.what()};
  } catch (...) {
    return {"an error inside the editor", "unknown error"};
  }
}

}  // namespace quorvel

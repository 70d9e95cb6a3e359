/*
 * Turns an exception caught during a listener pass into one error log entry, rethrowing it to read
 * its text; non-standard exceptions get fixed wording.
 */
#include "core/mvvm/listener_list.h"

#include <string>

#include "engine/log/log.h"

namespace core::mvvm::detail {

void LogListenerError(std::string_view head, std::exception_ptr error) {
  std::string text;
  try {
    std::rethrow_exception(std::move(error));
  } catch (const std::exception& e) {
    text = e.what();
  } catch (...) {
    text = "unknown exception";
  }
  std::string message(head);
  message += '\n';
  message += text;
  engine::Log::Error(message);
}

}  // namespace core::mvvm::detail

#include "guarded_handler.h"

#include "fugax_application.h"

void RunHandler(const std::function<void()>& handler) noexcept {
  try {
    handler();
  } catch (...) {
    ShowCurrentError();
  }
}

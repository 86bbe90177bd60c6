#include "base/alert.h"

#include <cstdio>
#include <utility>

namespace vardex {

namespace {

void WriteToStderr(std::string_view text, std::string_view caption) {
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
               static_cast<int>(text.size()), text.data());
}

AlertHook& CurrentHook() {
  static AlertHook hook = WriteToStderr;
  return hook;
}

}  // namespace

AlertHook SetAlertHook(AlertHook hook) {
  if (!hook) hook = WriteToStderr;
  return std::exchange(CurrentHook(), std::move(hook));
}

void Alert(std::string_view text, std::string_view caption) { CurrentHook()(text, caption); }

}  // namespace vardex

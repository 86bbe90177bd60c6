/*
 * Supplies the empty default year summary and the "; " join that the generators share.
 */
#include "events/evbase.h"

namespace vardex {

std::string TCEvBase::YearEvents(bool) { return {}; }

std::string TCEvBase::JoinEventTexts(std::string_view first, std::string_view second) {
  std::string out(first);
  if (!first.empty() && !second.empty()) out += "; ";
  out += second;
  return out;
}

}  // namespace vardex

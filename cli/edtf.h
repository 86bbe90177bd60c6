// `vardex edtf VALUE`: what an EDTF value means, and the earliest and
// latest day it allows.
#pragma once

#include <string>

#include "formats/edtf.h"

namespace vardex::cli {

// The value described line by line: level, kind, its dates with their
// qualifiers and unspecified digits, and the earliest and latest day.
std::string EdtfText(const formats::TEdtfValue& value);

// The same as one JSON object on one line.
std::string EdtfJson(const formats::TEdtfValue& value);

}  // namespace vardex::cli

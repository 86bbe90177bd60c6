// The short forms `columns --to` names.
#pragma once

#include <string>
#include <vector>

#include "formats/shortforms.h"

namespace vardex::cli {

using formats::FindShortForm;
using formats::ShortForms;
using formats::TShortContext;
using formats::TShortForm;

// The forms a comma-separated LIST names ("all": every one); a TUsageError
// for a name that is none of them.
std::vector<const TShortForm*> ShortFormsOf(const std::string& list);

}  // namespace vardex::cli

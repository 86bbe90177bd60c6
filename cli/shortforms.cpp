#include "cli/shortforms.h"

#include "base/input.h"
#include "base/text.h"
#include "cli/args.h"

namespace vardex::cli {

std::vector<const TShortForm*> ShortFormsOf(const std::string& list) {
  std::vector<const TShortForm*> chosen;
  if (FoldName(list) == "all") {
    for (const TShortForm& f : ShortForms()) chosen.push_back(&f);
    return chosen;
  }
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    const std::string name = FoldName(list.substr(start, comma - start));
    const TShortForm* found = FindShortForm(name);
    if (!found)
      throw TUsageError("unknown calendar '" + Shown(list.substr(start, comma - start)) + "' in --to");
    chosen.push_back(found);
    start = comma + 1;
  }
  return chosen;
}

}  // namespace vardex::cli

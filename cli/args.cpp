#include "cli/args.h"

#include "base/format.h"
#include "base/text.h"

namespace vardex::cli {

const std::string* TArgs::Value(const std::string& flag) const {
  const auto it = flags.find(flag);
  return it == flags.end() || it->second.empty() ? nullptr : &it->second.front();
}

namespace {

// A negative number, or a date with a negative year ("-0044-03-15").
bool LooksNumeric(std::string_view w) { return w.size() >= 2 && w[0] == '-' && w[1] >= '0' && w[1] <= '9'; }

}  // namespace

TArgs SplitArgs(const std::vector<std::string>& words, const std::vector<TFlagSpec>& known,
                const std::string& command, const std::vector<TFlagSpec>& others) {
  TArgs out;
  bool flagsEnded = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (flagsEnded || w == "-" || w.empty() || w[0] != '-' || LooksNumeric(w)) {
      out.positional.push_back(w);
      continue;
    }
    if (w == "--") {
      flagsEnded = true;
      continue;
    }
    std::string name = w;
    std::optional<std::string> value;
    if (const std::size_t eq = w.find('='); eq != std::string::npos && w.rfind("--", 0) == 0) {
      name = w.substr(0, eq);
      value = w.substr(eq + 1);
    }
    const TFlagSpec* option = nullptr;
    for (const TFlagSpec& k : known)
      if (name == k.name) option = &k;
    if (!option) {
      for (const TFlagSpec& k : others)
        if (name == k.name) throw TUsageError("option '" + name + "' does not apply to '" + command + "'");
      throw TUsageError("unknown option '" + Shown(name) + "'");
    }
    std::vector<std::string> values;
    if (value) values.push_back(*value);
    if (option->values == 0 && value) throw TUsageError("option '" + name + "' takes no value");
    while (static_cast<int>(values.size()) < option->values) {
      if (i + 1 >= words.size())
        throw TUsageError(option->values == 1
                              ? "option '" + name + "' needs a value"
                              : Format("option '%s' needs %d values", name.c_str(), option->values));
      values.push_back(words[++i]);
    }
    if (out.flags.count(name)) throw TUsageError("option '" + name + "' given twice");
    out.flags[name] = std::move(values);
  }
  return out;
}

std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.emplace_back(line.substr(start, i - start));
  }
  return words;
}

}  // namespace vardex::cli

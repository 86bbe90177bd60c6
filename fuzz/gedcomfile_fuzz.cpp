// A GEDCOM file's bytes: decoded in every character set and read for its
// dates, or refused. What decodes is UTF-8; the DATE lines come in order,
// each on its record's path, and a value's days are in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/input.h"
#include "cal/calbase.h"
#include "formats/charsets.h"
#include "formats/gedcomfile.h"

namespace {

bool IsUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t len = c < 0x80                 ? 1
                      : c >= 0xC2 && c <= 0xDF ? 2
                      : c >= 0xE0 && c <= 0xEF ? 3
                      : c >= 0xF0 && c <= 0xF4 ? 4
                                               : 0;
    if (len == 0 || i + len > s.size()) return false;
    for (std::size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += len;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vardex::formats;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const TCharset set : {TCharset::kUtf8, TCharset::kUtf16Le, TCharset::kUtf16Be, TCharset::kAscii,
                             TCharset::kAnsel, TCharset::kIbmPc, TCharset::kAnsi}) {
    std::string out;
    const auto fault = DecodeToUtf8(bytes, set, out);
    if (fault && (fault->offset >= size || fault->line < 1 || fault->what.empty())) std::abort();
    if (!fault && !IsUtf8(out)) std::abort();
  }

  try {
    TGedcomReader reader(bytes);
    int64_t last = 0;
    // Today is 13 December 2026.
    for (TGedcomDateLine d; reader.Next(d, vardex::JDOffset + 2461388);) {
      if (d.line <= last) std::abort();
      last = d.line;
      if (d.path.size() < 4 || d.path.compare(d.path.size() - 4, 4, "DATE") != 0) std::abort();
      if (!IsUtf8(d.value) || !IsUtf8(d.path) || !IsUtf8(d.record)) std::abort();
      if (d.date.problem.empty() && d.date.earliest && d.date.latest && *d.date.earliest > *d.date.latest)
        std::abort();
    }
    if (reader.MalformedLines() > 0 &&
        (reader.FirstMalformedLine() < 1 || reader.FirstMalformedLine() > static_cast<int64_t>(size) + 1))
      std::abort();
  } catch (const vardex::TInputError&) {
  }
  return 0;
}

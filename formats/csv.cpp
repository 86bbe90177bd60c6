#include "formats/csv.h"

#include <exception>
#include <istream>

#include "base/format.h"
#include "base/input.h"

namespace vardex::formats {

TCsvReader::TCsvReader(std::istream& in) : in(in) {
  if (Peek() == 0xEF && size - at >= 3 && static_cast<unsigned char>(buffer[at + 1]) == 0xBB &&
      static_cast<unsigned char>(buffer[at + 2]) == 0xBF) {
    at += 3;
    byteOrderMark = true;
  }
}

int TCsvReader::Peek() {
  if (at == size) {
    at = 0;
    try {
      size = static_cast<std::size_t>(in.rdbuf() ? in.rdbuf()->sgetn(buffer.data(), buffer.size()) : 0);
    } catch (const std::exception&) {
      // The library reports some read errors by throwing.
      throw TInputError(Format("cannot read the input after line %lld", static_cast<long long>(line)));
    }
    if (size == 0) return -1;
  }
  return static_cast<unsigned char>(buffer[at]);
}

int TCsvReader::Get() {
  const int c = Peek();
  if (c < 0) return c;
  ++at;
  if (c == '\n') ++line;
  return c;
}

void TCsvReader::CheckLength(const std::string& field) const {
  if (field.size() > kMaxField)
    throw TInputError(Format("row beginning on line %lld: a field longer than %zu MiB",
                             static_cast<long long>(recordLine), kMaxField >> 20));
}

bool TCsvReader::Next(std::vector<std::string>& fields, std::size_t& count) {
  count = 0;
  if (Peek() < 0) return false;
  recordLine = line;
  auto newField = [&]() -> std::string& {
    if (count == fields.size()) fields.emplace_back();
    std::string& f = fields[count++];
    f.clear();
    return f;
  };
  std::string* field = &newField();
  bool atFieldStart = true;
  for (;;) {
    const int c = Get();
    if (c < 0 || c == '\n') break;
    if (c == '\r') {
      const bool lf = Peek() == '\n';
      if (lf) Get();
      if (firstRecord) crlf = lf;
      break;
    }
    if (c == ',') {
      field = &newField();
      atFieldStart = true;
      continue;
    }
    if (c == '"' && atFieldStart) {
      for (;;) {
        const int q = Get();
        if (q < 0)
          throw TInputError(Format("row beginning on line %lld: a quoted field is not closed",
                                   static_cast<long long>(recordLine)));
        if (q == '"') {
          if (Peek() != '"') break;
          Get();
        }
        *field += static_cast<char>(q);
        if ((field->size() & 0xFFFF) == 0) CheckLength(*field);
      }
      CheckLength(*field);
      atFieldStart = false;
      continue;
    }
    // Read on a block at a time while the byte needs no thought.
    *field += static_cast<char>(c);
    atFieldStart = false;
    while (at < size) {
      const char b = buffer[at];
      if (b == ',' || b == '\n' || b == '\r' || b == '"') break;
      std::size_t end = at + 1;
      while (end < size && buffer[end] != ',' && buffer[end] != '\n' && buffer[end] != '\r' &&
             buffer[end] != '"')
        ++end;
      field->append(buffer.data() + at, end - at);
      at = end;
    }
    CheckLength(*field);
  }
  firstRecord = false;
  return true;
}

bool CsvNeedsQuotes(std::string_view field) {
  for (const char c : field)
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  return false;
}

void AppendCsvField(std::string_view field, std::string& out) {
  if (!CsvNeedsQuotes(field)) {
    out += field;
    return;
  }
  out += '"';
  for (const char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace vardex::formats

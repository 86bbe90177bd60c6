#include "cli/lines.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>

#include "cli/args.h"

namespace vardex::cli {

namespace {

constexpr std::size_t kChunk = 1 << 16;

std::string Reason(int error) { return std::strerror(error != 0 ? error : EIO); }

}  // namespace

TLineReader::TLineReader(std::istream& in, std::string name) : in(in), name(std::move(name)), buffer(kChunk) {
  // The descriptor answers with what has arrived, where the C library's
  // stream would wait for a whole chunk, and it keeps the reason of an error.
  if (in.rdbuf() == std::cin.rdbuf()) fd = STDIN_FILENO;
}

bool TLineReader::Fill() {
  at = size = 0;
  if (ended) return false;
  if (fd >= 0) {
    ssize_t n = 0;
    do n = ::read(fd, buffer.data(), buffer.size());
    while (n < 0 && errno == EINTR);
    if (n < 0) throw TUsageError("cannot read " + name + ": " + Reason(errno));
    size = static_cast<std::size_t>(n);
  } else if (std::streambuf* source = in.rdbuf()) {
    try {
      errno = 0;
      size =
          static_cast<std::size_t>(source->sgetn(buffer.data(), static_cast<std::streamsize>(buffer.size())));
    } catch (const std::exception&) {
      // The library reports some read errors by throwing.
      throw TUsageError("cannot read " + name + ": " + Reason(errno));
    }
  }
  if (size == 0) ended = true;
  return size > 0;
}

bool TLineReader::Next(std::string& line) {
  line.clear();
  bool any = false;
  for (;;) {
    if (at == size && !Fill()) return any;
    const char* begin = buffer.data() + at;
    if (const void* end = std::memchr(begin, '\n', size - at)) {
      const std::size_t n = static_cast<std::size_t>(static_cast<const char*>(end) - begin);
      line.append(begin, n);
      at += n + 1;
      return true;
    }
    line.append(begin, size - at);
    at = size;
    any = true;
  }
}

std::string StandardInputFailure(const std::istream& in) {
  if (in.rdbuf() != std::cin.rdbuf() || !std::ferror(stdin)) return {};
  return Reason(errno);
}

}  // namespace vardex::cli

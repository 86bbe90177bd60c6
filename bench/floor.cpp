// The floor of a process on this machine: a plain C++ program that prints
// one line, timed beside `vardex today`.
#include <iostream>

int main() {
  std::cout << "Julian day number of TODAY:  2 461 388\n";
  return 0;
}

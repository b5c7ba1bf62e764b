// velmo-cli: the program's core without a window, for batch work.
#include <cstdio>

int main(int argc, char** argv) {
  (void)argv;
  if (argc < 2) {
    std::fputs("usage: velmo-cli render [DESIGN.v61] -o OUT.bmp|OUT.png\n", stderr);
    return 1;
  }
  std::fputs("velmo-cli: not available yet\n", stderr);
  return 2;
}

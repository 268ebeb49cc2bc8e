#include <cstdio>

int main() {
  std::printf("Velmorand %s\n", VELMORAND_VERSION);
  return 0;
}

// The game on this host.
#include <cstdio>

int main() {
    std::puts("wamelo: host build ready");
    return 0;
}

// Simulated switching unit on a pseudo-terminal (test equipment).
#include <cstdio>
int main() { std::puts("unit-sim: not built yet"); return 1; }

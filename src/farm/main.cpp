// The game's entry point.
#include <cstdio>

int main() {
    return 0;
}

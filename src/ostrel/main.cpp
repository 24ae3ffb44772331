// Ostrel: instrument panel of an A330 fixed-base flight-training device.
#include "foundation/ConfigControl.h"

#include <cstdio>

int main()
{
    std::printf("Ostrel instrument panel\n");
    std::printf("  GenericSim interface:%s\n", GenericSimVersionText());
    std::printf("  Trainer interface:%s\n", TrnShmVersionText());
    std::printf("Foundation library only: the cockpit window is not built yet.\n");
    return 0;
}

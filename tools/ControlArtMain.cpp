// Draws the bitmaps of the cockpit controls into the cockpit-bitmap folder.
//
//   control_art <folder> [<contact-sheet.png>]
#include "ControlArt.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <folder> [<contact-sheet.png>]\n", argv[0]);
        return 2;
    }
    std::string error;
    if (!WriteControlArt(argv[1], error) || (argc == 3 && !WriteContactSheet(argv[2], error))) {
        std::fprintf(stderr, "control_art: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

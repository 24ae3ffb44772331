// Ostrel: instrument panel of an A330 fixed-base flight-training device.
#include "ostrel/COstrelApp.h"

int main()
{
    COstrelApp app;
    app.InitInstance();
    return app.ExitCode();
}

// The one entry on every machine: the machine's driver runs the loop.
#include "platform/platform.h"
#include "shell/loop.h"
#include "shell/startup.h"

int main() {
    startUp();
    runLoop({runPassGoingOn, tickDue, shutDown});
    return 0;  // only when there is no launcher to become
}

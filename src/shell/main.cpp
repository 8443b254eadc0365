#include "shell/loop.h"
#include "shell/startup.h"

int main() {
    startUp();
    runMainLoop();
    shutDown();
    return 0;  // only when there is no launcher to become
}

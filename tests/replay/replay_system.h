// The harness plays the real start-up and shutdown, which on a handheld build
// tune the machine: the harness's build installs fakes for those calls first.
#pragma once

void useTestSystemCalls();

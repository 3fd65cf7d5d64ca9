// Keeping a waiting user-interface thread responsive.
#pragma once

// Dispatches one message waiting for the calling thread, if there is one;
// never waits.
void PumpMessages();

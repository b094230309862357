#pragma once

// Ending a run from the terminal: SIGINT (Ctrl-C) and SIGTERM end it as the script's `quit` does,
// at the next frame, so the quit save is written. A second signal while that is under way ends
// the process at once, as an unhandled signal would.
//
// Installed before SDL starts: SDL leaves handlers it finds in place instead of turning the
// signals into a window-close event, which a headless run would never read.
void InstallQuitSignals();

// Whether a signal asked the run to end; the front ends ask before each frame. Logs the signal.
bool QuitSignalEndsTheRun();
// The signal that asked the run to end (SIGINT or SIGTERM), or 0.
int QuitSignal();
// "SIGINT", "SIGTERM", or "" when no signal came.
const char* QuitSignalName();
// Forgets a signal received (tests that run several front ends in one process).
void ResetQuitSignal();

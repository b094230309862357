#pragma once

// Ending a run from the terminal: SIGINT (Ctrl-C), SIGTERM and SIGHUP (the terminal closed) end it
// as the script's `quit` does, at the next frame, so the quit save is written. A second signal
// while that is under way is let go: an impatient second Ctrl-C must not kill the save half way
// (the file would keep the previous save, and what was played since is lost). A third ends the
// process at once, as an unhandled signal would, for a quit save that hangs.
//
// Installed before SDL starts: SDL leaves handlers it finds in place instead of turning the
// signals into a window-close event, which a headless run would never read.
void InstallQuitSignals();

// Whether a signal asked the run to end; the front ends ask before each frame. Logs the signal.
bool QuitSignalEndsTheRun();
// The signal that asked the run to end (SIGINT, SIGTERM or SIGHUP), or 0.
int QuitSignal();
// How many quit signals came in all (the first included).
int QuitSignalCount();
// "SIGINT", "SIGTERM", "SIGHUP", or "" when no signal came.
const char* QuitSignalName();
// After the quit save: logs the signals that came while it was written and were let wait.
void NoteQuitSignalsDuringSave();
// Forgets the signals received (tests that run several front ends in one process).
void ResetQuitSignal();

#include "app/QuitSignal.h"

#include <csignal>

#include <signal.h>

#include <string>

#include "engine/core/Log.h"

namespace {

volatile std::sig_atomic_t received = 0;

void OnQuitSignal(int signal) { received = signal; }

}  // namespace

void InstallQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // The first signal is ours; the handler then gives way to the default, so a second one ends a
    // quit save that hangs.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool QuitSignalEndsTheRun() {
    if (!received) return false;
    engine::Log::Info(std::string("[App] ") + QuitSignalName() + ": ending the run as quit does");
    return true;
}

int QuitSignal() { return received; }

const char* QuitSignalName() {
    switch (received) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        default: return "";
    }
}

void ResetQuitSignal() { received = 0; }

#include "app/QuitSignal.h"

#include <csignal>

#include <signal.h>

#include <string>

#include "engine/core/Log.h"

namespace {

constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t received = 0;
volatile std::sig_atomic_t count = 0;

void OnQuitSignal(int signal) {
    if (count < 3) count = count + 1;
    if (!received) received = signal;
    if (count < 3) return;
    // The third: the default action, now. Only async-signal-safe calls here.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}

}  // namespace

void InstallQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // One handler at a time: a burst of signals is counted one by one.
    for (int s : kQuitSignals) sigaddset(&action.sa_mask, s);
    // The save's writes and fsyncs go on through a signal.
    action.sa_flags = SA_RESTART;
    for (int s : kQuitSignals) sigaction(s, &action, nullptr);
}

bool QuitSignalEndsTheRun() {
    if (!received) return false;
    engine::Log::Info(std::string("[App] ") + QuitSignalName() + ": ending the run as quit does");
    return true;
}

int QuitSignal() { return received; }

int QuitSignalCount() { return count; }

const char* QuitSignalName() {
    switch (received) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        case SIGHUP: return "SIGHUP";
        default: return "";
    }
}

void NoteQuitSignalsDuringSave() {
    if (count < 2) return;
    engine::Log::Info("[App] a second signal came while the game was ending; the quit save was written first");
}

void ResetQuitSignal() {
    received = 0;
    count = 0;
}

/*
 * Runs a restore step's work and turns an exception from it into a failed load reported to the
 * save system.
 */
#include "game/shell/save/LoadRestoreStep.h"

#include <exception>

#include "game/shell/save/SaveSystem.h"

void RunLoadRestoreStep(std::string_view source, const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        if (SaveSystem* saves = SaveSystem::Instance()) saves->FailLoadRestoreOperation(source, e);
    } catch (...) {
        // A thrown value that is no std::exception offers no message, so a fixed text is passed.
        if (SaveSystem* saves = SaveSystem::Instance())
            saves->FailLoadRestoreOperation(source, std::string_view("unknown exception"));
    }
}

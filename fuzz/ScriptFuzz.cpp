// The headless script parser on any bytes: a script is checked whole before it runs, so a bad
// line must come back as an error naming it, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/ScriptRunner.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ScriptRunner runner;
    std::string error;
    (void)runner.Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.kvs", error);
    return 0;
}

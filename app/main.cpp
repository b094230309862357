#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/Bootstrap.h"
#include "app/Options.h"
#include "app/QuitSignal.h"
#include "app/ScriptRunner.h"
#include "app/WindowFrontEnd.h"
#include "engine/core/World.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/LogFile.h"
#include "game/shell/SingletonInstances.h"

int main(int argc, char** argv) {
    InstallQuitSignals();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ParseOptions(args, error);
    if (!options) {
        std::cerr << "kelvaro: " << error << "\n\n" << UsageText();
        return 2;
    }
    if (options->help) {
        std::cout << UsageText();
        return 0;
    }

    ScriptRunner script;
    if (options->script) {
        RegisterScriptHandlers(script);
        if (!script.Load(*options->script, error)) {
            std::cerr << "kelvaro: " << error << "\n";
            return 2;
        }
        // Nothing but the game's own writers replaces what it keeps: a dump over the save would be
        // read as the save on the next start.
        std::filesystem::path dataDir;
        try {
            dataDir = engine::DataDirectory::Resolve(options->dataDir);
        } catch (const std::exception&) {
            // The start-up below reports it.
        }
        const auto refusal = [&](const std::string& path) { return DataFolderRefusal(path, dataDir); };
        if (!dataDir.empty() && !script.CheckOutputPaths(refusal, error)) {
            std::cerr << "kelvaro: " << error << "\n";
            return 2;
        }
    }

    engine::World world;
    if (!BootstrapGame(*options, world, error)) {
        std::cerr << "kelvaro: " << error << "\n";
        return 1;
    }
    ScriptRunner* runner = options->script ? &script : nullptr;
    int code = options->headless ? RunHeadless(*options, world, runner) : RunWindowed(*options, world, runner);
    // Registrations keep their objects alive: release them while the World still exists.
    SingletonInstances::ClearAll();
    engine::LogFile::Close();
    return code;
}

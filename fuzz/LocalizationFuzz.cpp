// The localisation table on any bytes, then lookups of the keys and languages it names.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/text/Localization.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view tsv(reinterpret_cast<const char*>(data), size);
    engine::Localization table;
    if (!table.LoadFromText(tsv)) return 0;
    // Keys and languages taken from the input itself reach the lookups that matter.
    const std::size_t tab = tsv.find('\t');
    const std::string first(tsv.substr(0, tab == std::string_view::npos ? tsv.size() : tab));
    (void)table.Get(first);
    if (table.HasLanguage(first)) {
        table.SetLanguage(first);
        (void)table.Get(first, first);
    }
    (void)table.Get("Menu_TapToContinue");
    return 0;
}

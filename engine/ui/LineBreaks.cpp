/*
 * Computes one byte per UTF-32 character of a paragraph, saying whether a line may end after it.
 * libunibreak fills the result first; its codes are then rewritten in place as 0 or 1, with breaks
 * inside Korean words removed, and a last pass adds the word boundaries libthai finds in runs of
 * Thai. The libunibreak tables and the Thai dictionary are set up on first use and shared by later
 * calls.
 */
#include "engine/ui/LineBreaks.h"

#include <linebreak.h>
#include <thai/thbrk.h>
#include <thai/thwbrk.h>

#include <cwchar>
#include <memory>

#include "engine/core/Log.h"

namespace engine {

static_assert(sizeof(thwchar_t) == sizeof(std::uint32_t), "libthai's wide characters are UCS-4 here");

bool IsThai(std::uint32_t c) { return c >= 0x0E01 && c <= 0x0E7F; }

bool IsHangul(std::uint32_t c) {
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
           (c >= 0xA960 && c <= 0xA97F) || (c >= 0xD7B0 && c <= 0xD7FF);
}

namespace {

struct ThaiBreaker {
    ThBrk* brk = nullptr;
    ThaiBreaker() {
        brk = th_brk_new(nullptr);
        if (!brk) Log::Warning("[Text] libthai's word dictionary is missing: Thai lines break only at spaces");
    }
    ~ThaiBreaker() {
        if (brk) th_brk_delete(brk);
    }
};

ThBrk* Thai() {
    static ThaiBreaker breaker;
    return breaker.brk;
}

void InitOnce() {
    static const bool done = [] {
        init_linebreak();
        return true;
    }();
    (void)done;
}

// Marks the word boundaries libthai finds inside the Thai run [start, end).
void AddThaiBreaks(const std::vector<std::uint32_t>& text, size_t start, size_t end, std::vector<char>& out) {
    ThBrk* brk = Thai();
    if (!brk || end - start < 2) return;
    std::vector<thwchar_t> run(text.begin() + static_cast<long>(start), text.begin() + static_cast<long>(end));
    // libthai reads the run up to a terminating zero; the zero is not counted in the size of pos.
    run.push_back(0);
    std::vector<int> pos(end - start);
    int n = th_brk_wc_find_breaks(brk, run.data(), pos.data(), pos.size());
    for (int k = 0; k < n; ++k) {
        size_t at = start + static_cast<size_t>(pos[static_cast<size_t>(k)]);  // a word starts here
        // The flag belongs to the character before the word: for a run starting at 10, position 3
        // gives 13 and sets out[12].
        if (at > start && at < end) out[at - 1] = 1;
    }
}

}  // namespace

std::vector<char> FindLineBreaks(const std::vector<std::uint32_t>& text) {
    std::vector<char> out(text.size(), 0);
    if (text.empty()) return out;
    InitOnce();
    // libunibreak's answers, turned into ours in place.
    set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(text.data()), text.size(), nullptr, out.data());
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        bool allowed = out[i] == LINEBREAK_ALLOWBREAK || out[i] == LINEBREAK_MUSTBREAK;
        // A space is not Hangul, so the break after it survives.
        if (allowed && IsHangul(text[i]) && IsHangul(text[i + 1])) allowed = false;
        out[i] = allowed;
    }
    // The loop above stops one short, so the last entry still holds a library code.
    out.back() = 0;
    for (size_t i = 0; i < text.size();) {
        if (!IsThai(text[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && IsThai(text[end])) ++end;
        AddThaiBreaks(text, i, end, out);
        i = end;
    }
    return out;
}

}  // namespace engine

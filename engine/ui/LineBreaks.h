#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// Where a line may end inside one paragraph (text without '\n'): result[i] is true when a line may
// end after text[i] (the last entry is always false; the paragraph's end needs no permission).
//
// Unicode's line-breaking rules come from libunibreak: no line starts with closing punctuation
// such as "。" or "」", and Chinese and Japanese break between characters. Two changes on top:
// Thai, which has no spaces and which the rules leave to a dictionary, breaks between words found
// by libthai; Korean breaks between words only (at spaces), as Korean text is set, not between
// syllables as the rules would allow.
// (Bytes rather than bits: layout reads one per cluster, and bits cost more to write and read.)
std::vector<char> FindLineBreaks(const std::vector<std::uint32_t>& text);

bool IsThai(std::uint32_t c);
bool IsHangul(std::uint32_t c);

}  // namespace engine

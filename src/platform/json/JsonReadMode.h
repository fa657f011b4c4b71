// ReadMode: how the JSON reader goes through a text (for callers that do not include simdjson).
#pragma once

namespace platform::json
{

// Fast parses the whole text into simdjson's tree first (SIMD code picked for the processor at
// run time); a number that the tree cannot give exactly (one beyond the double range, or a
// double exactly halfway between two floats) makes the reader start again in Exact mode, which
// reads the number texts itself on simdjson's on-demand parser.
enum class ReadMode
{
    Fast,
    Exact,
};

} // namespace platform::json

// libFuzzer target: any bytes given to the save reader give a clean failure or a record, the
// same in both reading modes, and a record writes a text that reads back as itself.
#include "state/SaveFormat.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto fast = game::ParsePlayerInfo(text, platform::json::ReadMode::Fast);
    auto exact = game::ParsePlayerInfo(text, platform::json::ReadMode::Exact);
    if (fast.ok() != exact.ok() || fast.isNull != exact.isNull ||
        fast.record.has_value() != exact.record.has_value())
        std::abort();
    if (!fast.ok() && fast.error.empty())
        std::abort();
    if (fast.record)
    {
        std::string again = game::ToJson(*fast.record);
        if (game::ToJson(*exact.record) != again)
            std::abort();
        auto reread = game::ParsePlayerInfo(again);
        if (!reread.record || game::ToJson(*reread.record) != again)
            std::abort();
    }
    return 0;
}

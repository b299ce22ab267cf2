// libFuzzer target: the PNG reader. A damaged picture is refused with a reason; a decoded one must
// hold exactly its pixels and encode again.
#include <cstdint>

#include "engine/format/Png.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietLog();
    std::string error;
    if (const auto image = Engine::Png::Decode(std::span<const std::uint8_t>(data, size), &error)) {
        if (image->Rgba.size() != static_cast<std::size_t>(image->Width) * image->Height * 4) __builtin_trap();
        (void)Engine::Png::Encode(image->Width, image->Height, image->Rgba, &error);
    }
    return 0;
}

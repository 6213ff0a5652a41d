// Feeds arbitrary bytes to the bitmap-font reader as a ".fnt" file, then lays out text in it
// the way a label does when its page image loads.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/nodes/BMFontConfiguration.h"
#include "engine/nodes/Label.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    // Fonts whose page is "page.png" reach the layout.
    static const bool page = (fuzz::putImage("fonts/page.png"), true);
    (void)page;
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::BMFontConfiguration font;
    if (font.parse(text, "fuzz.fnt")) {
        for (unsigned char c : text.substr(0, 64))
            (void)font.getKerning(c, font.getGlyph(c) != nullptr ? c + 1u : 0u);
    }
    fuzz::putResource("fonts/fuzz.fnt", data, size);
    if (engine::Label* label = engine::Label::createWithBMFont("fonts/fuzz.fnt", "0123456789\n+-x/ ABCabc"))
        (void)label->getContentSize();
    fuzz::drain();
    return 0;
}

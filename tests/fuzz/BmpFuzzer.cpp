// The bitmap reader, from memory and from a file: a picture it accepts has
// the size its header gives, and every pixel of it can be read.
#include "FuzzSupport.h"

#include "platform/BmpFile.h"
#include "platform/Image.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    Image image;
    std::string error;
    if (DecodeBmp(data, size, image, error)) {
        FUZZ_CHECK(!image.Empty() && image.Width() > 0 && image.Height() > 0, "an accepted bitmap without pixels");
        const int32_t width = static_cast<int32_t>(data[18] | data[19] << 8 | data[20] << 16 |
                                                   static_cast<uint32_t>(data[21]) << 24);
        const bool core = data[14] == 12 && data[15] == 0 && data[16] == 0 && data[17] == 0;
        if (!core)
            FUZZ_CHECK(image.Width() == width, "a width other than the header's");
        uint32_t sum = 0;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                sum += image.GetPixel(x, y);
        (void)sum;
    } else {
        FUZZ_CHECK(image.Empty() && !error.empty(), "a refused bitmap without a reason");
    }

    const std::string path = WriteScratch("picture.bmp", data, size);
    Image loaded;
    std::string loadError;
    FUZZ_CHECK(LoadBmpFile(path, loaded, loadError) == !image.Empty(), "file and memory readers disagree");
    FUZZ_CHECK(loaded.Width() == image.Width() && loaded.Height() == image.Height(),
               "file and memory readers disagree on the size");
    return 0;
}

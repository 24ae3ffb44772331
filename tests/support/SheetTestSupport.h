// An 800 x 800 picture drawn through a drawing context with the Cairo device
// context (keeping its text boxes), fonts created with the sizes the settings
// normally give.
#pragma once

#include "support/DrawingTestSupport.h"
#include "support/InkOverlapCheck.h"
#include "support/PictureCheck.h"

#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"

struct Sheet {
    Sheet() : image(800, 800), dc(&image)
    {
        ctx.SetDC(&dc, nullptr);
        ctx.UseArialForFont200();
        ctx.CreateFonts(kFontLarge, kFontSmall, kFontEcam, kFontTitle, kFontFmcLarge, kFontFmcSmall, kFontLargeDigits);
    }
    // Fonts as a unit of this scale makes them on the panel.
    explicit Sheet(double fontScale) : image(800, 800), dc(&image)
    {
        ctx.SetDC(&dc, nullptr);
        ctx.UseArialForFont200();
        ctx.SetFontScale(fontScale);
    }
    ItemPlacement Place(double width, double height, double x, double y, double scale = 1.0)
    {
        return PlaceItem(&ctx, width, height, x, y, scale);
    }
    Image image;
    InkCheckDeviceContext dc;  // keeps the texts and any that spoil another
    CBaseDisplay ctx;
};

/*
 * Draws the map's extra symbols, their links to waypoints and the extra lines, mostly in blue.
 * Fields are read from raw payloads by byte offset, and positions go through Project before
 * anything is drawn. Symbols come first, each followed by its links; the lines with their labelled
 * diamonds come after all symbols.
 */
#include "nd/MapDisplay.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"

// A const at namespace scope has internal linkage by default; this extern declaration makes the
// definition below visible to other translation units.
extern const char* const kDrawExtrasRevision;
const char* const kDrawExtrasRevision = "%Z% MapDisplay QN6111 DrawExtras.cpp $Revision: 1.1 $";

void MapDisplay::DrawExtras()
{
    for (int slot = 0; slot < NdExtraRecord::kSymbolSlots; ++slot) {
        const ExtraSymbolPayload& extra = GetExtraSymbol(slot);
        if (!extra.raw[ExtraSymbolPayload::kShown]) {
            continue;
        }
        int x = 0;
        int y = 0;
        // Without a screen point neither the symbol nor its links can be drawn, so the whole slot
        // is skipped.
        if (!Project(ReadAt<float>(extra.raw, ExtraSymbolPayload::kLatitude),
                     ReadAt<float>(extra.raw, ExtraSymbolPayload::kLongitude), x, y)) {
            continue;
        }
        // The clip test covers only symbol and label. A symbol outside the clip still gets its
        // link lines, which may cross the visible map.
        if (InClip(x, y)) {
            switch (extra.raw[ExtraSymbolPayload::kSymbolKind]) {
            case 1:
            case 20: DrawTriangleSymbol(x, y, kBlue); break;
            case 2:
            case 8: DrawStar(x, y, kBlue); break;
            case 3: DrawCrossCircleSymbol(x, y, kBlue); break;
            // An unlisted kind draws no symbol but keeps its label.
            default: break;
            }
            if (context_) {
                const auto label = ReadTextAt<ExtraSymbolPayload::kLabelSize>(extra.raw, ExtraSymbolPayload::kLabel);
                context_->DrawTextAt({SaturatingAdd(x, Scale(5)), SaturatingAdd(y, Scale(8))}, label.data(), kBlack,
                                     kCyan, kFontSmall);
            }
        }
        const int count = GetWaypointCount();
        for (int link = 0; link < ExtraSymbolPayload::kLinkCount; ++link) {
            // Links are two-byte waypoint ids stored one after another; 0 marks an unused link.
            const unsigned id = ReadAt<unsigned short>(extra.raw, ExtraSymbolPayload::kLinks + 2 * link);
            if (id == 0) {
                continue;
            }
            HsiWaypoint record;
            // The search does not stop at the first match: each waypoint carrying the id gets a
            // line from the symbol.
            for (int i = 0; i < count; ++i) {
                if (!GetWaypoint(i, record) || ReadAt<unsigned short>(record.raw, HsiWaypoint::kUniqueId) != id) {
                    continue;
                }
                int wx = 0;
                int wy = 0;
                if (context_ && Project(ReadAt<float>(record.raw, HsiWaypoint::kLatitude),
                                        ReadAt<float>(record.raw, HsiWaypoint::kLongitude), wx, wy)) {
                    context_->DrawLineColour({x, y, wx, wy}, 1, kBlue);
                }
            }
        }
    }

    for (int slot = 0; slot < kExtraLinesDrawn; ++slot) {
        const ExtraLinePayload& line = GetExtraLine(slot);
        if (!line.raw[ExtraLinePayload::kShown]) {
            continue;
        }
        int x1 = 0;
        int y1 = 0;
        int x2 = 0;
        int y2 = 0;
        // Both ends must project; a line with one bad end is dropped along with its label.
        if (!Project(ReadAt<float>(line.raw, ExtraLinePayload::kFirstLatitude),
                     ReadAt<float>(line.raw, ExtraLinePayload::kFirstLongitude), x1, y1) ||
            !Project(ReadAt<float>(line.raw, ExtraLinePayload::kSecondLatitude),
                     ReadAt<float>(line.raw, ExtraLinePayload::kSecondLongitude), x2, y2)) {
            continue;
        }
        if (context_) {
            context_->DrawLineColour({x1, y1, x2, y2}, 1, kBlue);
        }
        const auto label = ReadTextAt<ExtraLinePayload::kLabelSize>(line.raw, ExtraLinePayload::kLabel);
        // The label and diamond belong to the line's first end.
        DrawWaypointDiamond(label.data(), kBlue, x1, y1);
    }
}

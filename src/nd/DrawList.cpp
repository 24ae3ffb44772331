/*
 * Draws map labels with their symbols by two separate routes. DrawLabelList sorts the labels in
 * labels_ into buckets by first letter and draws bucket after bucket until the list, the letters
 * or the map's label allowance runs out. The buffered route collects labels through
 * AddBufferedLabel, which alternates between two lists, and DrawBufferedLabels draws from both and
 * empties them. CheckMapPartially is asked on both routes whether to stop.
 */
#include "nd/MapDisplay.h"

#include "display/CBaseDisplay.h"
#include "foundation/Limit.h"
#include "foundation/TextFunctions.h"

#include <cstring>

extern const char* const kDrawListRevision;
const char* const kDrawListRevision = "%Z% MapDisplay QN6111 DrawList.cpp $Revision: 1.1 $";

namespace {

// Labels are drawn in passes by first letter: when a dense area holds more
// labels than the map shows, those early in the alphabet win.
constexpr char kPassOrder[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ*!";
constexpr int kPassLetters = 28;
static_assert(sizeof kPassOrder == kPassLetters + 1);

} // namespace

void MapDisplay::DrawLabelList(int count, int kind)
{
    count = LimitInt(0, count, kLayerLabels);
    // The labels of each pass letter in list order, found once instead of
    // scanning the whole list on every pass.
    int bucketStart[kPassLetters + 1] = {};
    for (int l = 0; l < count; ++l) {
        // strchr also finds the terminator, so an empty label would match the end of the string;
        // the test of *at rejects it. 'C' gives pass 2, and a character outside the string gives
        // -1 and is not drawn.
        const char* at = std::strchr(kPassOrder, labels_[l].firstLetter);
        const int pass = at && *at ? static_cast<int>(at - kPassOrder) : -1;
        labelPass_[l] = static_cast<signed char>(pass);
        if (pass >= 0) {
            ++bucketStart[pass + 1];
        }
    }
    // Turns counts into start positions. With two A labels, no B and three C, the starts become 0,
    // 2, 2, 5: A owns 0 to 1, B is empty and C owns 2 to 4.
    for (int p = 0; p < kPassLetters; ++p) {
        bucketStart[p + 1] += bucketStart[p];
    }
    int fill[kPassLetters];
    // Filling advances the positions, so it works on a copy; the drawing loop still needs the
    // original starts.
    std::memcpy(fill, bucketStart, sizeof fill);
    for (int l = 0; l < count; ++l) {
        if (labelPass_[l] >= 0) {
            passOrder_[fill[labelPass_[l]]++] = l;
        }
    }

    int drawn = 0;
    int letter = 0;
    int passes = 0;
    bool limitReached = false;
    bool lettersDone = false;
    bool tooManyPasses = false;
    bool allDrawn = false;
    while (!limitReached && !lettersDone && !tooManyPasses && !allDrawn) {
        ++passes;
        // Becomes true on the 28th pass, whose bucket is still drawn below before the loop ends.
        tooManyPasses = passes > 27;
        for (int b = bucketStart[letter]; b < bucketStart[letter + 1]; ++b) {
            // This leaves only the current bucket; the same question after the loop ends the
            // passes.
            if (CheckMapPartially(drawn)) {
                break;
            }
            MapLabel& entry = labels_[passOrder_[b]];
            if (entry.drawn) {
                continue;
            }
            ProjectPendingLabel(passOrder_[b]);
            if (kind == kLabelAirport) {
                // The star goes at the label point: no symbol point is kept.
                entry.symbolX = 0;
                entry.symbolY = 0;
            }
            if (kind == kLabelAirport) {
                if (context_) {
                    context_->DrawTextAt({entry.labelX, entry.labelY}, entry.text, kBlack, kMagenta, kFontSmall);
                }
                DrawStar(entry.labelX, entry.labelY, kMagenta);
            } else if (kind == kLabelNdb || kind == kLabelVor || kind == kLabelWaypoint) {
                DrawLabel(kind, {entry.labelX, entry.labelY}, entry.symbolX, entry.symbolY, entry.text);
            }
            // Set for a kind that matches no branch too, so the entry counts as handled and is not
            // visited again.
            entry.drawn = 1;
            ++drawn;
        }
        if (letter < kPassLetters - 1) {
            ++letter;
        } else {
            lettersDone = true;
        }
        limitReached = CheckMapPartially(drawn);
        // count includes labels without a pass letter. A list holding one cannot end here and runs
        // on until another condition stops it.
        allDrawn = drawn == count;
    }
}

// The text is optional, the symbol depends on kind alone. Airport labels from DrawLabelList do not
// come through here and so do not add to labelCount_.
void MapDisplay::DrawLabel(int kind, DisplayPoint label, int symbolX, int symbolY, const char* text)
{
    if (context_ && text) {
        context_->DrawTextAt(label, text, kBlack, kMagenta, kFontSmall);
    }
    if (kind == kLabelNdb || kind == kLabelWaypoint) {
        DrawTriangleSymbol(symbolX, symbolY, kMagenta);
    } else if (kind == kLabelVor) {
        DrawCrossCircleSymbol(symbolX, symbolY, kMagenta);
    }
    ++labelCount_;
    CheckMapPartially(labelCount_);
}

void MapDisplay::AddBufferedLabel(int labelX, int labelY, int symbolX, int symbolY, const char* text)
{
    // The switch comes before the store: after a clear, the first label goes to list 1 and the
    // second to list 0.
    currentBuffered_ = currentBuffered_ ? 0 : 1;
    StoreBufferedLabel(labelX, labelY, symbolX, symbolY, text, currentBuffered_, bufferedCount_[currentBuffered_]);
    // A full list keeps its count, and StoreBufferedLabel refuses that index, so further labels
    // for it are dropped.
    if (bufferedCount_[currentBuffered_] < kBufferedLabels) {
        ++bufferedCount_[currentBuffered_];
    }
}

void MapDisplay::StoreBufferedLabel(int labelX, int labelY, int symbolX, int symbolY, const char* text, int list,
                                    int index)
{
    list = LimitInt(0, list, 1);
    if (index < 0 || index >= kBufferedLabels) {
        return;
    }
    MapLabel& entry = buffered_[list][index];
    entry.labelX = labelX;
    entry.labelY = labelY;
    entry.symbolX = symbolX;
    entry.symbolY = symbolY;
    // Cleared first, so a null text leaves an empty label with a zero first letter rather than the
    // text of the slot's earlier user.
    std::memset(entry.text, 0, sizeof entry.text);
    if (text) {
        SafeStrCopy(entry.text, text, sizeof entry.text);
    }
    entry.firstLetter = entry.text[0];
    entry.drawn = 0;
}

// On an index outside the list out is left untouched.
bool MapDisplay::GetBufferedLabel(int index, int list, MapLabel& out) const
{
    list = LimitInt(0, list, 1);
    if (index < 0 || index >= bufferedCount_[list]) {
        return false;
    }
    out = buffered_[list][index];
    return true;
}

int MapDisplay::GetBufferedLabelCount(int list) const
{
    return bufferedCount_[LimitInt(0, list, 1)];
}

void MapDisplay::DrawBufferedLabel(const MapLabel& entry, int kind)
{
    if (context_) {
        context_->DrawTextAt({entry.labelX, entry.labelY}, entry.text, kBlack, kMagenta, kFontSmall);
    }
    if (kind == kLabelNdb || kind == kLabelWaypoint) {
        DrawTriangleSymbol(entry.symbolX, entry.symbolY, kMagenta);
    } else if (kind == kLabelVor) {
        DrawCrossCircleSymbol(entry.symbolX, entry.symbolY, kMagenta);
    }
}

void MapDisplay::DrawBufferedLabels(int kind)
{
    // List 0 is walked forwards and list 1 backwards, in turns. With two labels in each, the order
    // is list 0 first, list 1 second, list 0 second, list 1 first.
    for (int i = 0; i < bufferedCount_[0]; ++i) {
        DrawBufferedLabel(buffered_[0][i], kind);
        const int j = bufferedCount_[1] - 1 - i;
        if (j >= 0 && j < bufferedCount_[1]) {
            DrawBufferedLabel(buffered_[1][j], kind);
        }
        if (CheckMapPartially(i + 1)) {
            break;
        }
    }
    // Also reached after an early stop, so labels not drawn by then are discarded, not carried
    // over.
    ClearBufferedLabels();
}

// Only the counts are reset; old entries stay in memory but GetBufferedLabel no longer hands them
// out.
void MapDisplay::ClearBufferedLabels()
{
    bufferedCount_[0] = 0;
    bufferedCount_[1] = 0;
    currentBuffered_ = 0;
}

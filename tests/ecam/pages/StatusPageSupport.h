// The STATUS page over a recording context, with the host's two records
// written by field and the left column read back row by row.
#pragma once

#include "support/SdPageFixture.h"

#include "ecam/pages/DisplayStatus.h"
#include "shm/SdStatusRecords.h"

// Each Send method starts a zeroed record, fills in its fields and draws the page once; the row
// readers then work from the recorded text calls. Rows are found by comparing text positions with
// the page's own layout, so the tests need no pixel numbers.
class StatusPageTest : public SdPageTestOf<DisplayStatus> {
protected:
    unsigned char* Record() { return Sd() + SdStatusFields::kRecord; }

    // Starts a record of the given kind, zeroed, for the next update.
    unsigned char* Begin(int selector)
    {
        // The selector lies inside the cleared block, so it must be written after the clearing.
        // Fields a Send method leaves alone then read as zero, with nothing carried over from the
        // record before.
        std::memset(Sd(), 0, kGsSdDataBlockSize);
        WriteAt<int>(Sd(), SdStatusFields::kSelector, selector);
        return Record();
    }

    struct Inop {
        int count = 0;
        int shownPage = 0;
        int lastPage = 0;
        const char* topLine = nullptr; // set: the record has a top line
        int topLineColour = 0;
        // The index picks the entry's slot, so a test can leave gaps: indices 0 and 2 leave slot 1
        // zeroed and not shown.
        std::vector<std::pair<int, const char*>> entries = {}; // shown entries by index
    };
    void SendInop(const Inop& in)
    {
        unsigned char* r = Begin(SdStatusFields::kInopSelector);
        // The count and page numbers are 16 bits wide in the record, so a larger number keeps just
        // its low 16 bits: 65537 would be sent as 1.
        WriteAt<uint16_t>(r, StatusInopRecord::kCount, static_cast<uint16_t>(in.count));
        WriteAt<uint16_t>(r, StatusInopRecord::kShownPage, static_cast<uint16_t>(in.shownPage));
        WriteAt<uint16_t>(r, StatusInopRecord::kLastPage, static_cast<uint16_t>(in.lastPage));
        // Without a top line the flag, text and colour all stay zero, and topLineColour has no
        // effect.
        if (in.topLine) {
            WriteAt<int>(r, StatusInopRecord::kTopLineFlag, 1);
            // strncpy fills the rest of the field with zeros, but a text as long as the field or
            // longer is cut there and gets no terminator.
            std::strncpy(TextAt(r, StatusInopRecord::kTopLineText), in.topLine, StatusInopRecord::kTextSize);
            WriteAt<int>(r, StatusInopRecord::kTopLineColour, in.topLineColour);
        }
        for (const auto& [i, text] : in.entries) {
            const std::size_t entry = StatusInopRecord::kEntryStride * static_cast<std::size_t>(i);
            WriteAt<int>(r, StatusInopRecord::kEntryShown + entry, 1);
            std::strncpy(TextAt(r, StatusInopRecord::kEntryText + entry), text, StatusInopRecord::kTextSize);
        }
        Draw();
    }

    // The defaults describe a zeroed record, so a test names just the fields it is about.
    struct Content {
        int limitation = 0;
        int procedure = 0;
        int information = 0;
        int approach = 0;
        bool alternateLaw = false;
        bool protectionLost = false;
        int selectionCase = 0;
        bool selectionValid = false;
        std::vector<int> procedureShown = {};
        std::vector<int> infoShown = {};
        std::vector<const char*> cancelled = {};
    };
    void SendContent(const Content& in)
    {
        unsigned char* r = Begin(SdStatusFields::kContentSelector);
        WriteAt<int>(r, StatusContentRecord::kLimitationCase, in.limitation);
        WriteAt<int>(r, StatusContentRecord::kProcedureCase, in.procedure);
        WriteAt<int>(r, StatusContentRecord::kInformationCase, in.information);
        WriteAt<int>(r, StatusContentRecord::kApproachCase, in.approach);
        r[StatusContentRecord::kAlternateLaw] = in.alternateLaw;
        r[StatusContentRecord::kProtectionLost] = in.protectionLost;
        WriteAt<int>(r, StatusContentRecord::kSelectionCase, in.selectionCase);
        r[StatusContentRecord::kSelectionValid] = in.selectionValid;
        // Each number is a byte offset from the first flag and is not checked, so it must stay
        // within the record's flags.
        for (int j : in.procedureShown) {
            r[StatusContentRecord::kProcedureShown + j] = 1;
        }
        for (int j : in.infoShown) {
            r[StatusContentRecord::kInfoShown + j] = 1;
        }
        for (std::size_t k = 0; k < in.cancelled.size(); ++k) {
            // Cancelled texts are packed by field size: the third one, k = 2, starts two sizes
            // after the first.
            std::strncpy(TextAt(r, StatusContentRecord::kCancelledText + StatusContentRecord::kCancelledTextSize * k),
                         in.cancelled[k], StatusContentRecord::kCancelledTextSize);
        }
        Draw();
    }


    // The row of the left column a text was drawn on, -1 for none.
    int RowOfY(int y) const
    {
        for (int r = 0; r < DisplayStatus::kRows; ++r) {
            // The match is exact, so a text even one pixel off its row's height belongs to no row.
            if (page.GetLineItem(r).GetCell(0).y == y) {
                return r;
            }
        }
        return -1;
    }
    // The column border is 20 pixels left of where the INOP SYS rows start; a text at or beyond it
    // is not in the left column.
    bool InLeftColumn(const DcRecord* t) const { return t->points.at(0).x < page.GetInopRow(0).x - 20; }

    // The left column's row as drawn: its pieces in order, the dots left out.
    std::string Row(int row) const
    {
        std::string out;
        // Pieces are joined in the order they were drawn, not from left to right, and with no
        // space put between them.
        for (const DcRecord* t : rec.Of(DcOp::TextOut)) {
            if (InLeftColumn(t) && RowOfY(t->points.at(0).y) == row && t->text != ".") {
                out += t->text;
            }
        }
        return out;
    }
    COLORREF RowColour(int row) const
    {
        // The first text on the row decides, and unlike in Row a dot counts too.
        for (const DcRecord* t : rec.Of(DcOp::TextOut)) {
            if (InLeftColumn(t) && RowOfY(t->points.at(0).y) == row) {
                return t->textColour;
            }
        }
        // Stands for a row without text; returning 0 would look the same as black.
        return 0xDEAD;
    }
    // Every left-column row, empty ones as "".
    std::vector<std::string> LeftRows() const
    {
        std::vector<std::string> out;
        for (int r = 0; r < DisplayStatus::kRows; ++r) {
            out.push_back(Row(r));
        }
        return out;
    }
    // The INOP SYS column: the row a text is on, -1 for none.
    int InopRowOf(const std::string& text) const
    {
        for (const DcRecord* t : rec.Of(DcOp::TextOut)) {
            if (t->text != text || InLeftColumn(t)) {
                continue;
            }
            for (int r = 0; r < DisplayStatus::kInopRows; ++r) {
                // Both x and y must agree with the row's start. An equal text drawn elsewhere is
                // passed over and the search goes on.
                if (page.GetInopRow(r) == t->points.at(0)) {
                    return r;
                }
            }
        }
        return -1;
    }
};

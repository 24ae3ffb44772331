// The whole flight plan as the crew reads it on F-PLN of MCDU 1: from the
// FROM waypoint, scrolled a line at a time to the end of the plan.
#pragma once

#include "FmgcHarness.h"

#include <string>
#include <vector>

// Each line as its text, the trailing blanks cut; with labels, the leg label
// row under it follows after " | ". F-PLN is left shown.
inline std::vector<std::string> FplnListing(FmgcHarness& h, bool withLabels = false)
{
    const auto trimmed = [](std::string s) {
        const std::size_t end = s.find_last_not_of(' ');
        return end == std::string::npos ? std::string{} : s.substr(0, end + 1);
    };
    // From another page F-PLN opens at the FROM waypoint.
    h.Press(0, "PROG");
    h.Step(2);
    h.Press(0, "F-PLN");
    h.Step(4);
    std::vector<std::string> lines;
    for (int i = 0; i < 60; ++i) {
        const std::string row = trimmed(h.DataLine(0, 0));
        if (row.empty() || row.find("END OF F-PLN") != std::string::npos)
            break;
        // The ident, or the whole text of a marker line.
        std::string line = row[0] == '-' ? row : row.substr(0, row.find(' '));
        if (withLabels)
            line += " | " + trimmed(h.LabelLine(0, 1));
        lines.push_back(line);
        h.Press(0, "SLEW-FORWARD");
        h.Step(4);
    }
    return lines;
}

// The listing as one text for a failure message.
inline std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

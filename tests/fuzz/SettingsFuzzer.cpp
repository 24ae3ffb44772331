// The settings file: read by the start-up reader (paths, fonts, layout,
// iteration rate, options), by the ini reader's getters, and line by line by
// the settings and input file readers with buffers of exact size. Every value
// the ini reader finds must stand on a line of the file that names the item:
// a value read out of the middle of a longer line stops the run.
#include "FuzzSupport.h"

#include "foundation/IniFileReader.h"
#include "foundation/InputFileClass.h"
#include "foundation/SettingsFileClass.h"
#include "ostrel/CIniRead.h"
#include "shm/SharedBlocks.h"
#include "support/GenericSimBuilder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kMaxItems = 12;
constexpr std::size_t kMaxSections = 4;

std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string Squeezed(std::string_view line)
{
    std::string out;
    for (char c : line)
        if (c != ' ' && c != '\t')
            out.push_back(c);
    return out;
}

// Whether a line of the file names the item and its value begins with the
// value found (a found value may be cut where the reader's buffers end).
bool OnItsOwnLine(const std::vector<std::string_view>& lines, const std::string& item, const std::string& value,
                  bool compact)
{
    for (std::string_view line : lines) {
        const std::string squeezed = Squeezed(line);
        const std::size_t eq = squeezed.find('=');
        if (eq == std::string::npos || squeezed.compare(0, eq, item) != 0)
            continue;
        std::string given;
        if (compact) {
            given = squeezed.substr(eq + 1);
        } else {
            std::string spaced(line);
            std::replace(spaced.begin(), spaced.end(), '\t', ' ');
            given = spaced.substr(spaced.find('=') + 1);
            given.erase(0, std::min(given.find_first_not_of(' '), given.size()));
        }
        if (given.compare(0, value.size(), value) == 0)
            return true;
    }
    return false;
}

// The item names and section names the file itself uses (as C strings, so
// cut at a NUL), and the ones the program asks for most.
void NamesIn(const std::vector<std::string_view>& lines, std::vector<std::string>& items,
             std::vector<std::string>& sections)
{
    items = {"IterationRate"};
    sections = {"OPTIONS"};
    for (std::string_view line : lines) {
        const std::size_t open = line.find('[');
        const std::size_t close = open == std::string_view::npos ? open : line.find(']', open);
        if (close != std::string_view::npos && sections.size() < kMaxSections)
            sections.emplace_back(std::string(line.substr(open + 1, close - open - 1)).c_str());
        const std::string squeezed = Squeezed(line);
        const std::size_t eq = squeezed.find('=');
        if (eq != std::string::npos && items.size() < kMaxItems)
            items.emplace_back(squeezed.substr(0, eq).c_str());
    }
}

void IniGetters(const std::string& path, const std::vector<std::string_view>& lines)
{
    std::vector<std::string> items;
    std::vector<std::string> sections;
    NamesIn(lines, items, sections);
    Ini_File_Reader reader;
    if (!reader.OpenFile(path))
        return;
    int turn = 0;
    for (const std::string& section : sections) {
        for (const std::string& item : items) {
            const int size = 1 + (turn * 37) % 1100;
            auto out = ExactBuffer(static_cast<std::size_t>(size));
            for (bool compact : {false, true}) {
                const bool found = compact ? reader.GetStringNoSpaces(section.c_str(), item.c_str(), out.get(), size)
                                           : reader.GetString(section.c_str(), item.c_str(), out.get(), size);
                const bool given = !found || OnItsOwnLine(lines, item, out.get(), compact);
                if (!given)
                    std::fprintf(stderr, "[%s] %s = >%.80s<\n", section.c_str(), item.c_str(), out.get());
                FUZZ_CHECK(given, "a value that no line of the file gives");
            }
            int i = 0;
            int32_t l = 0;
            int16_t s = 0;
            float f = 0;
            double d = 0;
            bool b = false;
            switch (turn++ % 7) {
            case 0: reader.GetInt(section.c_str(), item.c_str(), i); break;
            case 1: reader.GetLong(section.c_str(), item.c_str(), l); break;
            case 2: reader.GetShort(section.c_str(), item.c_str(), s); break;
            case 3: reader.GetFloat(section.c_str(), item.c_str(), f); break;
            case 4: reader.GetDouble(section.c_str(), item.c_str(), d); break;
            case 5: reader.GetBool(section.c_str(), item.c_str(), b); break;
            default: reader.HasItem(section.c_str(), item.c_str()); break;
            }
        }
    }
}

void StartUpReader(const std::string& path, std::size_t inputSize)
{
    static GenericSimBlock* const block = GenericSimBuilder::NewBlock().release();
    std::fill(std::begin(block->raw), std::end(block->raw), 0);
    {
        CIniRead settings(block, path);
        settings.ReadIniFile(0, 4, 1 + static_cast<int>(inputSize % 3));
        settings.ReadOptionFile();
        const int size = 1 + static_cast<int>(inputSize % 97);
        auto text = ExactBuffer(static_cast<std::size_t>(size));
        settings.GetViewerErrors(text.get(), size);
    }
    CIniRead logPath(block, path);
    const int size = 1 + static_cast<int>(inputSize % 300);
    auto folder = ExactBuffer(static_cast<std::size_t>(size));
    logPath.ReadIniFile(folder.get(), size, 1);
}

// Each form of the line readers in turn, with buffers of exact size.
void LineReaders(const std::string& path, std::size_t lineCount)
{
    SettingsFileClass settings(path, SettingsFileClass::Read);
    using Line16 = char[16];
    for (std::size_t turn = 0;; ++turn) {
        const int size = 1 + static_cast<int>((turn * 53) % 1200);
        auto out = ExactBuffer(static_cast<std::size_t>(size));
        bool more = false;
        switch (turn % 4) {
        case 0: more = settings.ReadFromSettingsFile(out.get(), size); break;
        case 1: more = settings.ReadFromSettingsFile(out.get(), static_cast<long>(size)); break;
        case 2: {
            std::unique_ptr<Line16[]> line(new Line16[1]);
            more = settings.ReadFromSettingsFile(line[0]);
            break;
        }
        default: {
            std::string line;
            more = settings.ReadFromSettingsFile(line);
            break;
        }
        }
        // A one-byte buffer reads nothing; past the end nothing more comes.
        if (!more && (size > 1 || turn > 4 * lineCount + 8))
            break;
    }

    InputFileClass input(path);
    const int lines = input.GetNumberOfLines();
    FUZZ_CHECK(lines >= 1, "a line count below one");
    for (int turn = 0;; ++turn) {
        const int size = 2 + (turn * 29) % 1100;
        auto out = ExactBuffer(static_cast<std::size_t>(size));
        if (!input.ReadFromInputFile(out.get(), size))
            break;
    }
    input.Rewind();
    std::string line;
    while (input.ReadFromInputFile(line)) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string path = WriteScratch("Ostrel.ini", text);
    const std::vector<std::string_view> lines = Lines(text);
    IniGetters(path, lines);
    StartUpReader(path, size);
    LineReaders(path, lines.size());
    return 0;
}

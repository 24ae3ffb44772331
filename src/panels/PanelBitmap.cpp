#include "panels/PanelBitmap.h"

#include "platform/BmpFile.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// Walks the path one component at a time, taking the entry that matches
// exactly or, failing that, the first that matches ignoring case.
std::string FindIgnoringCase(const fs::path& path)
{
    fs::path found = path.root_path();
    std::error_code ec;
    for (const fs::path& part : path.relative_path()) {
        const std::string name = part.string();
        const fs::path exact = found / part;
        if (name == "." || name == ".." || fs::exists(exact, ec)) {
            found = exact;
            continue;
        }
        const fs::path folder = found.empty() ? fs::path(".") : found;
        bool matched = false;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string candidate = it->path().filename().string();
            if (SameIgnoringCase(candidate, name)) {
                found /= candidate;
                matched = true;
                break;
            }
        }
        if (!matched)
            return {};
    }
    return found.string();
}

}  // namespace

std::string ResolvePanelPath(const char* path)
{
    std::string turned = path ? path : "";
    std::replace(turned.begin(), turned.end(), '\\', '/');
    std::error_code ec;
    if (turned.empty() || fs::exists(turned, ec))
        return turned;
    const std::string found = FindIgnoringCase(fs::path(turned));
    return found.empty() ? turned : found;
}

bool LoadPanelBitmap(const char* path, Image& image)
{
    Image loaded;
    std::string error;
    if (!LoadBmpFile(ResolvePanelPath(path), loaded, error)) {
        image.Reset();
        return false;
    }
    image = std::move(loaded);
    return true;
}

// What the fuzz targets share: scratch files for the readers that take a
// path, exact-size copies that let the sanitizer see a one-byte overrun, and
// a cursor that draws choices from the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

// A folder of this process's own (fuzzing runs several targets side by
// side), removed at exit; the name outlives every static destructor.
inline const std::string& ScratchFolder()
{
    static const std::string* const folder = [] {
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("ostrel_fuzz_" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchFolder(), ignored);
        });
        return new std::string(path.string());
    }();
    return *folder;
}

// Writes the bytes to name inside the scratch folder; returns the full path.
inline std::string WriteScratch(const std::string& name, const void* data, std::size_t size)
{
    const std::string path = ScratchFolder() + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::perror(path.c_str());
        std::abort();
    }
    if (size > 0 && std::fwrite(data, 1, size, file) != size) {
        std::perror(path.c_str());
        std::abort();
    }
    std::fclose(file);
    return path;
}

inline std::string WriteScratch(const std::string& name, std::string_view text)
{
    return WriteScratch(name, text.data(), text.size());
}

// A heap block of exactly size bytes (at least one, so that a zero size still
// has an address): writing one byte past it is a sanitizer report.
inline std::unique_ptr<char[]> ExactBuffer(std::size_t size)
{
    return std::unique_ptr<char[]>(new char[size == 0 ? 1 : size]());
}

// The text in a block of exactly its length + 1.
inline std::unique_ptr<char[]> ExactText(std::string_view text)
{
    auto copy = ExactBuffer(text.size() + 1);
    std::memcpy(copy.get(), text.data(), text.size());
    copy[text.size()] = 0;
    return copy;
}

// A fault the sanitizers cannot see: stop with a message, so that the input
// becomes a finding.
#define FUZZ_CHECK(condition, what)                                                                    \
    do {                                                                                               \
        if (!(condition)) {                                                                            \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, __FILE__, __LINE__);         \
            std::abort();                                                                              \
        }                                                                                              \
    } while (0)

// Draws values from the front of the input; past its end every value is 0.
class FuzzCursor {
public:
    FuzzCursor(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::size_t Left() const { return size_ - at_; }

    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }

    bool Flag() { return (Byte() & 1) != 0; }

    // low..high, both included (high >= low).
    int Int(int low, int high)
    {
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1;
        uint64_t raw = 0;
        for (uint64_t reach = 1; reach < span && reach != 0; reach <<= 8)
            raw = (raw << 8) | Byte();
        return static_cast<int>(low + static_cast<int64_t>(raw % span));
    }

    template <typename T>
    T Raw()
    {
        T value{};
        unsigned char bytes[sizeof(T)] = {};
        for (unsigned char& b : bytes)
            b = Byte();
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }

    // Up to max bytes, ending before a NUL (which is used up).
    std::string Text(std::size_t max)
    {
        std::string text;
        while (text.size() < max && at_ < size_) {
            const char c = static_cast<char>(data_[at_++]);
            if (c == 0)
                break;
            text.push_back(c);
        }
        return text;
    }

    std::string_view Rest()
    {
        std::string_view rest(reinterpret_cast<const char*>(data_) + at_, size_ - at_);
        at_ = size_;
        return rest;
    }

private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// PRINT FUNCTION over the small cruise plan, with a log folder and a fake
// print spooler in a fresh temporary folder. The spooler is a script that
// writes each argument it gets on a line of "args" and exits with the
// number in "exit" (0 when the file is missing).
#pragma once

#include "fmgs/mcdu/pages/PerfPageFixture.h"
#include "fmgs/mcdu/pages/PrintPage.h"
#include "shm/GenericSimLayout.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

struct PrintPageFixture : PerfPageFixture {
    CPrintPage print;
    std::filesystem::path folder;
    std::filesystem::path logFolder;
    std::filesystem::path spooler;

    // 18 Dec 2026 09:05:00 UTC.
    static std::time_t FixedClock() { return 1797584700; }

    void SetUp() override
    {
        PerfPageFixture::SetUp();
        // A renewed case starts in a folder of its own.
        if (!folder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
        char pattern[] = "/tmp/ostrel-print-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        logFolder = folder / "log";
        std::filesystem::create_directory(logFolder);
        spooler = folder / "spooler.sh";
        std::ofstream(spooler) << "#!/bin/sh\n"
                               << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << (folder / "args").string()
                               << "'\n"
                               << "exit $(cat '" << (folder / "exit").string() << "' 2>/dev/null || echo 0)\n";
        std::filesystem::permissions(spooler, std::filesystem::perms::owner_all);
        SetSlot(kGsLogFilePath, logFolder.string());
        SetSlot(kGsPrintCommand, spooler.string());
        ASSERT_TRUE(print.Initialise(shm.get(), Links()));
        print.SetPlanManagers(route.get(), manager.get());
        print.SetClock(FixedClock);
    }

    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    void SetSlot(std::size_t offset, const std::string& text)
    {
        std::memset(shm->raw + offset, 0, kGsSettingsSlotSize);
        std::memcpy(shm->raw + offset, text.data(), text.size());
    }
    void SpoolerExits(int code) { std::ofstream(folder / "exit") << code << "\n"; }
    // The spooler's arguments, one a line; empty when it never ran.
    std::string SpoolerArguments() const { return ReadFile(folder / "args"); }
    bool SpoolerRan() const { return std::filesystem::exists(folder / "args"); }
    std::string FltReport() const { return ReadFile(logFolder / "FltReport.txt"); }
    std::string EndFltReport() const { return ReadFile(logFolder / "EndFltReport.txt"); }

    static std::string ReadFile(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // A key press on the page: a frame without a key, then the key; then the
    // print it started is awaited (polled, no frame run).
    int PressKey(int key)
    {
        const int next = Press(print, key, "", McduPageId::kPrint);
        AwaitPrint();
        return next;
    }
    void AwaitPrint()
    {
        for (int i = 0; i < 4000 && print.IsPrinting(); ++i) {
            usleep(2000);
            print.CheckPrintJob();
        }
    }
};

// Reads the settings file at start-up and stores every path, file name and
// option in the GenericSim block, reporting each step to the start-up viewer.
#pragma once

#include "foundation/IniFileReader.h"
#include "foundation/ViewInitialise.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class CIniRead : public Ini_File_Reader {
public:
    // One request to GetInitData.
    struct Lookup {
        Ini_File_Reader* reader;
        const char* section;
        const char* item;
        char* destination;
        int size;
    };

    CIniRead();
    explicit CIniRead(const char* fileName);
    CIniRead(void* genericSim, const char* fileName);
    CIniRead(void* genericSim, const std::string& fileName);
    ~CIniRead();
    CIniRead(const CIniRead&) = delete;
    CIniRead& operator=(const CIniRead&) = delete;

    // Sets the same state as the (block, file name) constructor.
    void Initialise(void* genericSim, const char* fileName);

    // mask (16 bits): bit n set makes the items of bit n required. True on success.
    bool ReadIniFile(int mask);
    // readDepth 0 stops after the layout options, 1 after the iteration rate.
    bool ReadIniFile(int mask, int readDepth);
    // parentLevels is taken only above 1.
    bool ReadIniFile(int mask, int readDepth, int parentLevels);
    // Reads only the log-file path into the caller's buffer.
    bool ReadIniFile(char* buffer, int size, int parentLevels);
    bool ReadOptionFile();

    bool GetInitData(Lookup& lookup, bool report);

    const char* GetMainPicturePath() const { return mainPicture_; }
    const char* GetFoMainPicturePath() const { return foMainPicture_; }
    const char* GetMessage() const { return message_; }
    const std::string& GetDetail() const { return detail_; }
    bool GetLayoutFlag() const { return layout_; }
    bool GetAskFlag() const { return !dontAsk_; }
    // "first second" of the viewer's first two error texts; false (buffer
    // untouched) when no error was posted.
    bool GetViewerErrors(char* buffer, int size) const;

    // Where a "..\" value is resolved from: the program's folder, taken from
    // /proc/self/exe unless a folder is given here (empty restores that).
    static void SetProgramFolder(const std::string& folder);

private:
    bool ReadPathsAndFiles(int mask);
    void ReadFontSizes();
    void ReadLayoutOptions();
    void ReadIterationRate(const char* missingHeadline);
    bool Fail(const char* text, bool keepMessage);
    void DeleteReader();
    bool ProgramFolder(std::string& folder) const;
    bool LookupValue(const char* section, const char* item, char* out, int size);
    std::string OptionText(const char* section, const char* item, bool& found);

    std::string fileName_ = "No Name";
    char mainPicture_[1000] = {};
    char foMainPicture_[1000] = {};
    char message_[1024] = {};
    int readDepth_ = 4;
    bool layout_ = false;
    bool dontAsk_ = false;
    Lookup lookup_ = {};
    ViewInitialise viewer_;
    std::unique_ptr<Ini_File_Reader> reader_;
    bool attached_ = false;
    unsigned char* block_ = nullptr;
    std::string detail_;
    int parentLevels_ = 1;
};

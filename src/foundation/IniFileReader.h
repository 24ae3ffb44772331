// Reads "[KEY]" sections and "Item = value" lines of a settings file.
#pragma once

#include "foundation/QN_ErrorReport.h"
#include "foundation/SettingsFileClass.h"

#include <cstdint>
#include <memory>
#include <string>

class Ini_File_Reader : public QN_ErrorReport {
public:
    Ini_File_Reader();
    ~Ini_File_Reader();

    static void RegisterRevisions();

    bool OpenFile(const std::string& fileName);
    bool OpenFile(const char* fileName);

    // The string getters copy at most size - 1 characters into out.
    bool GetString(const char* key, const char* item, char* out, int size);
    bool GetStringNoSpaces(const char* key, const char* item, char* out, int size);
    bool GetInt(const char* key, const char* item, int& out);
    bool GetLong(const char* key, const char* item, int32_t& out);
    bool GetShort(const char* key, const char* item, int16_t& out);
    bool GetFloat(const char* key, const char* item, float& out);
    bool GetDouble(const char* key, const char* item, double& out);
    bool GetBool(const char* key, const char* item, bool& out);
    bool HasItem(const char* key, const char* item);

private:
    bool ReadLine();
    bool FindKey(const char* key);
    bool FindItem(const char* item, bool compact);
    bool FindBareItem(const char* item);
    bool MatchItemLine(const char* item, bool compact);
    // Runs the key and item search of a getter; the value is left in the
    // value buffer.
    bool LookForValue(const char* key, const char* item, bool compact);
    std::string ReaderFileName();

    std::string fileName_;
    char valueBuffer_[1024] = {};
    char lineBuffer_[1024] = {};
    std::string currentKey_;
    std::unique_ptr<SettingsFileClass> reader_;
};

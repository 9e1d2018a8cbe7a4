#pragma once

#include <unzip.h>
#include <zip.h>

class QString;

namespace ornivel {

// The minizip functions the archives call. minizip comes with a module of its own (minizip/),
// loaded with the first archive read or written rather than with the program, which seldom
// needs one.
struct MinizipFunctions {
    decltype(&::zipOpen64) zipOpen64;
    decltype(&::zipOpenNewFileInZip4_64) zipOpenNewFileInZip4_64;
    decltype(&::zipWriteInFileInZip) zipWriteInFileInZip;
    decltype(&::zipCloseFileInZip) zipCloseFileInZip;
    decltype(&::zipClose) zipClose;
    decltype(&::unzOpen64) unzOpen64;
    decltype(&::unzOpen2_64) unzOpen2_64;
    decltype(&::unzGetGlobalInfo64) unzGetGlobalInfo64;
    decltype(&::unzGoToFirstFile) unzGoToFirstFile;
    decltype(&::unzGoToNextFile) unzGoToNextFile;
    decltype(&::unzGetCurrentFileInfo64) unzGetCurrentFileInfo64;
    decltype(&::unzGetFilePos64) unzGetFilePos64;
    decltype(&::unzGoToFilePos64) unzGoToFilePos64;
    decltype(&::unzOpenCurrentFile) unzOpenCurrentFile;
    decltype(&::unzReadCurrentFile) unzReadCurrentFile;
    decltype(&::unzCloseCurrentFile) unzCloseCurrentFile;
    decltype(&::unzClose) unzClose;

    static constexpr const char* moduleName = "ornivel_archive_minizip";
    static constexpr const char* tableSymbol = "ornivel_minizip_functions";

    // The functions, or null with why in error when the module cannot be loaded.
    static const MinizipFunctions* load(QString* error);
};

} // namespace ornivel
